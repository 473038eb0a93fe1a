// The relation's interface by position and by name, kept whole for callers
// outside the engine, and the header text every writer shares.
#include <string>
#include <vector>

#include "tabla.h"
#include "uzenetek.h"

namespace relalg {

namespace {

// "a int, b char(10)": the column list of get_def and of every header.
void oszloplista_hozzafuz(std::string& ki, const std::vector<tabla::tipus>& oszlopok) {
  for (std::size_t i = 0; i < oszlopok.size(); ++i) {
    if (i != 0) ki += ", ";
    ki += oszlopok[i].nev;
    ki += ' ';
    ki += oszlopok[i].t;
  }
}

}  // namespace

void fejlec_hozzafuz(std::string& ki, std::string_view nev,
                     const std::vector<tabla::tipus>& oszlopok, ures_fejlec u) {
  ki += nev;
  ki += '(';
  oszloplista_hozzafuz(ki, oszlopok);
  // With no columns, `nyitva` leaves "T(" and `zarva` gives "T()"; from one column on, both close
  // the parenthesis.
  if (!oszlopok.empty() || u == ures_fejlec::zarva) ki += ')';
}

std::string fejlec_szoveg(const tabla& t) {
  std::string r;
  fejlec_hozzafuz(r, t.nev(), t.oszlopok(), ures_fejlec::zarva);
  return r;
}

std::string tabla::get_def() const {
  std::string r;
  oszloplista_hozzafuz(r, _def);
  return r;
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

std::string tabla::get_tipus(int hanyadik) const {
  if (hanyadik < 0 || hanyadik >= get_def_size()) return "!!!!!!";
  return _def[static_cast<std::size_t>(hanyadik)].t;
}

int tabla::get_tipus_sorszam(std::string_view attributum) const {
  const std::size_t i = adat_oszlop(attributum);
  // adat_oszlop reports a missing name as the number of columns, so with three columns a result of
  // 3 becomes -1 here.
  return i == _def.size() ? -1 : static_cast<int>(i);
}

std::string tabla::get_adat(std::string_view oszlop_nev, int sorsz) const {
  if (sorsz < 0 || sorsz >= get_size()) return std::string(uzenet::hianyzo_oszlop_szovege);
  std::string r;
  ertek_dekodol(kodolt_adat(_tabla[static_cast<std::size_t>(sorsz)], adat_oszlop(oszlop_nev)), r);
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
  // Only the handle goes; the row's bytes stay in the arena, which other relations may share. The
  // remaining rows keep their order, so the flag may stay as it is.
  _tabla.erase(_tabla.begin() + hanyadik);
  rendet_ellenoriz();
}

// Cuts value k out of each row by splicing the encoded bytes before and after it, without
// decoding: for k = 1, a row (x, y, z) becomes x's bytes followed by z's. A position past the
// schema leaves the columns alone but still removes an extra value that rows hold there.
void tabla::delete_oszlop(int sorszam) {
  if (sorszam < 0) return;
  const auto k = static_cast<std::size_t>(sorszam);
  if (k < _def.size()) _def.erase(_def.begin() + sorszam);
  // Losing a value can break the order or create repeats: the sorted rows (1, 2) and (2, 1)
  // without their first value become (2) and (1).
  _rendezett = false;
  for (sor_h& s : _tabla) {
    ertek_bejaro b(s);
    std::size_t i = 0;
    while (i < k && b.atugrik()) ++i;
    // The row has no value k: either the skipping ran out early, or exactly k values were passed
    // and the row ended. It keeps its old handle.
    if (i < k || b.vege()) continue;
    const unsigned char* eleje = sor_adat(s);
    const unsigned char* torolt = b.hely();
    // Moves the walker past the value being removed, so that b.hely() below is where the kept tail
    // starts; the tail is empty when the last value goes.
    b.kovetkezo();
    _munka.assign(reinterpret_cast<const char*>(eleje), static_cast<std::size_t>(torolt - eleje));
    _munka.append(reinterpret_cast<const char*>(b.hely()),
                  static_cast<std::size_t>(sor_adat(s) + sor_hossz(s) - b.hely()));
    // The shortened row is stored anew and only this relation's handle changes; the old bytes are
    // not edited, as other relations may hold handles to them.
    s = _tarolo->tarol(_munka);
  }
}

void tabla::add_sor_in_list(const std::vector<std::string>& l) {
  _munka.clear();
  // The row gets as many values as the list has; neither the schema nor get_meret() is consulted.
  for (const std::string& e : l) ertek_kodol(e, _munka);
  _tabla.push_back(_tarolo->tarol(_munka));
  _rendezett = false;
}

}  // namespace relalg
