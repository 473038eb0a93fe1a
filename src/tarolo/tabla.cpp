// The relation: its definition line, data lines, columns by name, copies
// and appended rows. Sorting is in rendezes.cpp, merging in osszefesules.cpp.
#include "tabla.h"

#include <utility>

namespace relalg {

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

namespace {

// sor_kodol, inlined into add_sor, the hottest loop of loading.
RELALG_MINDIG_INLINE sor_h sor_kodol_ide(std::string_view sor, std::int32_t meret,
                                         std::string& munka, tarolo& t) {
  // Encoded straight into the scratch buffer: at most two bytes per input
  // byte and one terminator per value.
  const std::size_t legfeljebb = 2 * sor.size() + static_cast<std::size_t>(meret);
  if (munka.size() < legfeljebb) munka.resize(legfeljebb);
  char* const eleje = munka.data();
  char* ki = eleje;
  std::size_t p = 0;
  for (std::int32_t i = 0; i < meret; ++i) {
    ki = ertek_kodol_elvalasztoig(sor, p, ',', ki);
    while (p < sor.size() && (sor[p] == ' ' || sor[p] == ',')) ++p;
  }
  return t.tarol(std::string_view(eleje, static_cast<std::size_t>(ki - eleje)));
}

}  // namespace

sor_h sor_kodol(std::string_view sor, std::int32_t meret, std::string& munka, tarolo& t) {
  return sor_kodol_ide(sor, meret, munka, t);
}

void tabla::add_sor(std::string_view sor) {
  _tabla.push_back(sor_kodol_ide(sor, meret, _munka, *_tarolo));
  _rendezett = false;
}

void tabla::set_attributum(int hanyadik, std::string mire) {
  if (hanyadik < 0 || hanyadik >= get_def_size()) return;
  _def[static_cast<std::size_t>(hanyadik)].nev = std::move(mire);
}

std::size_t oszlop_helye(const std::vector<tabla::tipus>& oszlopok, std::string_view nev) {
  std::size_t i = 0;
  while (i < oszlopok.size() && oszlopok[i].nev != nev) ++i;
  return i;
}

std::size_t tabla::adat_oszlop(std::string_view oszlop_nev) const {
  return oszlop_helye(_def, oszlop_nev);
}

tabla tabla::ures_masolat() const {
  tabla r(_tarolo);
  r._tabla_nev = _tabla_nev;
  r._def = _def;
  r.meret = meret;
  return r;
}

void tabla::sorokat_hozzaad(const tabla& masik) {
  if (_tabla.empty()) {
    _rendezett = masik._rendezett;
  } else if (!masik._tabla.empty()) {
    _rendezett = false;
  }
  if (masik._tarolo == _tarolo) {
    _tabla.insert(_tabla.end(), masik._tabla.begin(), masik._tabla.end());
    rendet_ellenoriz();
    return;
  }
  _tabla.reserve(_tabla.size() + masik._tabla.size());
  for (const sor_h s : masik._tabla) _tabla.push_back(_tarolo->tarol(sor_bajtok(s)));
  rendet_ellenoriz();
}

}  // namespace relalg
