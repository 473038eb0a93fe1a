#include "fejlec_algebra.h"

#include <algorithm>
#include <unordered_map>

namespace relalg {

fejlec fejlece(const tabla& t) { return {t.nev(), t.oszlopok()}; }

std::size_t oszlop_helye(const oszloplista& oszlopok, std::string_view nev) {
  std::size_t i = 0;
  while (i < oszlopok.size() && oszlopok[i].nev != nev) ++i;
  return i;
}

oszloplista szorzat_oszlopai(const oszloplista& elso, const oszloplista& masodik) {
  oszloplista r;
  r.reserve(elso.size() + masodik.size());
  r = elso;
  r.insert(r.end(), masodik.begin(), masodik.end());
  return r;
}

std::vector<char> megmarado_oszlopok(const oszloplista& oszlopok,
                                     const std::vector<std::string_view>& nevek) {
  const std::size_t oszlopszam = oszlopok.size();
  std::vector<char> marad(oszlopszam, 0);
  if (oszlopszam * nevek.size() <= 4096) {
    for (const std::string_view nev : nevek) {
      const std::size_t i = oszlop_helye(oszlopok, nev);
      if (i < oszlopszam) marad[i] = 1;
    }
  } else {
    // Many names over many columns: look each up in an index of first
    // occurrences instead of scanning the schema for every name.
    std::unordered_map<std::string_view, std::size_t> elso_helye;
    elso_helye.reserve(oszlopszam);
    for (std::size_t i = 0; i < oszlopszam; ++i) elso_helye.try_emplace(oszlopok[i].nev, i);
    for (const std::string_view nev : nevek) {
      const auto it = elso_helye.find(nev);
      if (it != elso_helye.end()) marad[it->second] = 1;
    }
  }
  return marad;
}

oszloplista vetitett_oszlopok(const oszloplista& oszlopok, const std::vector<char>& marad) {
  oszloplista uj_def;
  for (std::size_t i = 0; i < oszlopok.size(); ++i) {
    if (marad[i] != 0) uj_def.push_back(oszlopok[i]);
  }
  return uj_def;
}

fejlec atnevezett(fejlec regi, std::string_view uj_nev) {
  const std::size_t zarojel = uj_nev.find('(');
  if (zarojel == std::string_view::npos) {
    // No column list: the whole text before the ")" is the new name.
    regi.nev = std::string(uj_nev.substr(0, uj_nev.size() - 1));
    return regi;
  }
  regi.nev = std::string(uj_nev.substr(0, zarojel));
  const std::size_t n = uj_nev.size();
  std::size_t p = zarojel + 1;
  std::size_t hanyadikat = 0;
  while (p < n) {
    const std::size_t eleje = p;
    while (p < n && uj_nev[p] != ',' && uj_nev[p] != ')') ++p;
    const std::string_view attr = uj_nev.substr(eleje, p - eleje);
    if (p < n) ++p;
    if ((p >= n || uj_nev[p] != ')') && hanyadikat < regi.oszlopok.size()) {
      regi.oszlopok[hanyadikat].nev = std::string(attr);
    }
    ++hanyadikat;
    if (p < n && uj_nev[p] == ' ') ++p;
    if (p < n && uj_nev[p] == ')') ++p;
  }
  return regi;
}

std::size_t eredmeny_szelessege(muvelet m, std::size_t elso, std::size_t masodik,
                                std::size_t nevek) {
  switch (m) {
    case muvelet::szorzat:
      return elso + masodik;
    case muvelet::vetites:
      return std::min(elso, nevek);
    case muvelet::unio:
    case muvelet::kulonbseg:
    case muvelet::atnevezes:
    case muvelet::kivalasztas:
      return elso;
  }
  return elso;
}

}  // namespace relalg
