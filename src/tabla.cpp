#include "tabla.h"

#include <algorithm>
#include <utility>

#include "kimenet.h"

namespace relalg {

namespace {

constexpr std::string_view hiba_kodolt{"error\0\x01", 7};

int pozicio(std::size_t n) { return static_cast<int>(n); }

// The first eight bytes of a row, big-endian, zero-padded: comparing these
// keys agrees with the row order wherever they differ.
std::uint64_t elotag_kulcs(sor_h s) {
  const std::uint32_t n = sor_hossz(s);
  const unsigned char* p = sor_adat(s);
  std::uint64_t k = 0;
  const std::uint32_t m = n < 8 ? n : 8;
  for (std::uint32_t i = 0; i < m; ++i) k |= std::uint64_t{p[i]} << (8 * (7 - i));
  return k;
}

// Writes the values of a row separated by ",".
void sor_kiir(sor_h s, kimenet& f) {
  const char* p = reinterpret_cast<const char*>(sor_adat(s));
  const char* vege = p + sor_hossz(s);
  while (p != vege) {
    const char* nul =
        static_cast<const char*>(std::memchr(p, 0, static_cast<std::size_t>(vege - p)));
    f.ir(std::string_view(p, static_cast<std::size_t>(nul - p)));
    if (static_cast<unsigned char>(nul[1]) == nul_jel) {
      f.ir('\0');
    } else if (nul + 2 != vege) {
      f.ir(',');
    }
    p = nul + 2;
  }
}

}  // namespace

std::string_view kodolt_adat(sor_h s, std::size_t oszlop) {
  ertek_bejaro b(s);
  for (std::size_t i = 0; i < oszlop; ++i) {
    if (!b.atugrik()) return hiba_kodolt;
  }
  if (b.vege()) return hiba_kodolt;
  return b.kovetkezo();
}

tabla::tabla() : _tarolo(std::make_shared<tarolo>()) {}

tabla::tabla(std::shared_ptr<tarolo> t) : _tarolo(std::move(t)) {}

void tabla::set_def(std::string_view s) {
  const std::size_t n = s.size();
  std::size_t p = 0;
  while (p < n && s[p] != '(') _tabla_nev.push_back(s[p++]);
  if (p < n) ++p;
  // "T()" is a relation without columns.
  if (s.substr(p) == ")") p = n;
  while (p < n) {
    tipus c;
    while (p < n && s[p] != ' ') c.nev.push_back(s[p++]);
    if (p < n) ++p;
    while (p < n && s[p] != ',' && s[p] != ')') c.t.push_back(s[p++]);
    if (p < n && s[p] == ')') {
      if (c.t != "int") c.t.push_back(')');
      ++p;
    }
    _def.push_back(std::move(c));
    if (p < n && s[p] == ',') ++p;
    if (p < n && s[p] == ' ') ++p;
    if (p < n && s[p] == ')') ++p;
  }
  meret = static_cast<std::int32_t>(_def.size());
}

std::string tabla::get_def() const {
  std::string r;
  for (std::size_t i = 0; i < _def.size(); ++i) {
    if (i != 0) r += ", ";
    r += _def[i].nev;
    r += ' ';
    r += _def[i].t;
  }
  return r;
}

void tabla::add_sor(std::string_view sor) {
  _munka.clear();
  const std::size_t n = sor.size();
  std::size_t p = 0;
  for (std::int32_t i = 0; i < meret; ++i) {
    std::size_t q = sor.find(',', p);
    if (q == std::string_view::npos) q = n;
    ertek_kodol(sor.substr(p, q - p), _munka);
    p = q;
    while (p < n && (sor[p] == ' ' || sor[p] == ',')) ++p;
  }
  _tabla.push_back(_tarolo->tarol(_munka));
}

std::string tabla::get_sor_in_string(int hanyadik) const {
  std::string r;
  if (hanyadik < 0 || hanyadik >= get_size()) return r;
  ertek_bejaro b(_tabla[static_cast<std::size_t>(hanyadik)]);
  while (!b.vege()) {
    ertek_dekodol(b.kovetkezo(), r);
    r += ", ";
  }
  return r;
}

void tabla::rendez() {
  const std::size_t n = _tabla.size();
  bool rendezett = true;
  for (std::size_t i = 1; i < n && rendezett; ++i) {
    rendezett = sor_hasonlit(_tabla[i - 1], _tabla[i]) < 0;
  }
  if (rendezett) return;

  std::vector<std::pair<std::uint64_t, sor_h>> kulcsok(n);
  for (std::size_t i = 0; i < n; ++i) kulcsok[i] = {elotag_kulcs(_tabla[i]), _tabla[i]};
  std::sort(kulcsok.begin(), kulcsok.end(), [](const auto& a, const auto& b) {
    if (a.first != b.first) return a.first < b.first;
    return sor_hasonlit(a.second, b.second) < 0;
  });
  std::size_t m = 0;
  for (std::size_t i = 0; i < n; ++i) {
    if (m != 0 && kulcsok[i].first == kulcsok[i - 1].first &&
        sor_egyenlo(kulcsok[i].second, _tabla[m - 1])) {
      continue;
    }
    _tabla[m++] = kulcsok[i].second;
  }
  _tabla.resize(m);
}

void tabla::kiir(kimenet& f) {
  f.ir(_tabla_nev);
  f.ir('(');
  for (std::size_t i = 0; i < _def.size(); ++i) {
    f.ir(_def[i].nev);
    f.ir(' ');
    f.ir(_def[i].t);
    f.ir(i + 1 == _def.size() ? ")" : ", ");
  }
  f.sorvege();
  rendez();
  for (const sor_h s : _tabla) {
    sor_kiir(s, f);
    f.sorvege();
  }
}

void tabla::set_attributum(int hanyadik, std::string mire) {
  if (hanyadik < 0 || hanyadik >= get_def_size()) return;
  _def[static_cast<std::size_t>(hanyadik)].nev = std::move(mire);
}

std::string tabla::get_tipus(int hanyadik) const {
  if (hanyadik < 0 || hanyadik >= get_def_size()) return "!!!!!!";
  return _def[static_cast<std::size_t>(hanyadik)].t;
}

int tabla::get_tipus_sorszam(std::string_view attributum) const {
  const std::size_t i = adat_oszlop(attributum);
  return i == _def.size() ? -1 : pozicio(i);
}

std::size_t tabla::adat_oszlop(std::string_view oszlop_nev) const {
  std::size_t i = 0;
  while (i < _def.size() && _def[i].nev != oszlop_nev) ++i;
  return i;
}

std::string tabla::get_adat(std::string_view oszlop_nev, int sorsz) const {
  if (sorsz < 0 || sorsz >= get_size()) return "error";
  std::string r;
  ertek_dekodol(kodolt_adat(_tabla[static_cast<std::size_t>(sorsz)], adat_oszlop(oszlop_nev)),
                r);
  return r;
}

std::vector<std::string> tabla::get_sor(int hanyadik) const {
  std::vector<std::string> r;
  if (hanyadik < 0 || hanyadik >= get_size()) return r;
  ertek_bejaro b(_tabla[static_cast<std::size_t>(hanyadik)]);
  while (!b.vege()) {
    r.emplace_back();
    ertek_dekodol(b.kovetkezo(), r.back());
  }
  return r;
}

void tabla::delete_sor(int hanyadik) {
  if (hanyadik < 0 || hanyadik >= get_size()) return;
  _tabla.erase(_tabla.begin() + hanyadik);
}

void tabla::delete_oszlop(int sorszam) {
  if (sorszam < 0) return;
  const auto k = static_cast<std::size_t>(sorszam);
  if (k < _def.size()) _def.erase(_def.begin() + sorszam);
  for (sor_h& s : _tabla) {
    ertek_bejaro b(s);
    std::size_t i = 0;
    while (i < k && b.atugrik()) ++i;
    if (i < k || b.vege()) continue;
    const unsigned char* eleje = sor_adat(s);
    const unsigned char* torolt = b.hely();
    b.kovetkezo();
    _munka.assign(reinterpret_cast<const char*>(eleje), static_cast<std::size_t>(torolt - eleje));
    _munka.append(reinterpret_cast<const char*>(b.hely()),
                  static_cast<std::size_t>(sor_adat(s) + sor_hossz(s) - b.hely()));
    s = _tarolo->tarol(_munka);
  }
}

void tabla::add_sor_in_list(const std::vector<std::string>& l) {
  _munka.clear();
  for (const std::string& e : l) ertek_kodol(e, _munka);
  _tabla.push_back(_tarolo->tarol(_munka));
}

void tabla::add_sorok(const tabla& masik) {
  if (masik._tarolo == _tarolo) {
    _tabla.insert(_tabla.end(), masik._tabla.begin(), masik._tabla.end());
    return;
  }
  _tabla.reserve(_tabla.size() + masik._tabla.size());
  for (const sor_h s : masik._tabla) _tabla.push_back(_tarolo->tarol(sor_bajtok(s)));
}

}  // namespace relalg
