/*
 * Works out the name and columns an operator's result will have from its operands' headers alone,
 * without touching a row. Most functions here take column lists and return new ones. Common
 * columns are found by name in kozos_oszlopai, and illesztes_oszlopai, hanyados_marad and
 * hianyzo_oszlop read its answer, whose positions and flags hold only for the two lists it was
 * made from. fejlecet_ellenoriz ties these together: it walks a parsed expression in its
 * completion order with a stack of headers, and lets the errors of the common-column check
 * through.
 */
#include "fejlec_algebra.h"

#include <algorithm>
#include <unordered_map>

#include "diagnosztika.h"
#include "uzenetek.h"

namespace relalg {

fejlec fejlece(const tabla& t) { return {t.nev(), t.oszlopok()}; }

// Names are not compared, so duplicates stay: (a, b) and (b) give (a, b, b).
oszloplista szorzat_oszlopai(const oszloplista& elso, const oszloplista& masodik) {
  oszloplista r;
  r.reserve(elso.size() + masodik.size());
  // Assigned after the reserve so that the copy reuses the room already made for both lists and
  // the insert need not reallocate.
  r = elso;
  r.insert(r.end(), masodik.begin(), masodik.end());
  return r;
}

std::vector<char> megmarado_oszlopok(const oszloplista& oszlopok,
                                     const std::vector<std::string_view>& nevek) {
  const std::size_t oszlopszam = oszlopok.size();
  std::vector<char> marad(oszlopszam, 0);
  // 64 names over 64 columns make 4096 and are still scanned; one more name makes 4160 and takes
  // the index. Both ways must pick the same column for a name, or the result would depend on the
  // size.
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
    // try_emplace leaves an existing entry alone, so a repeated name keeps its first position, as
    // in the scan above. The keys are views into `oszlopok`, which must stay unchanged while the
    // map is in use.
    for (std::size_t i = 0; i < oszlopszam; ++i) elso_helye.try_emplace(oszlopok[i].nev, i);
    for (const std::string_view nev : nevek) {
      const auto it = elso_helye.find(nev);
      if (it != elso_helye.end()) marad[it->second] = 1;
    }
  }
  return marad;
}

// The order comes from the schema, not from the projection's list: keeping b and a of (a, b, c)
// gives (a, b). `marad` needs a flag for every column.
oszloplista vetitett_oszlopok(const oszloplista& oszlopok, const std::vector<char>& marad) {
  oszloplista uj_def;
  for (std::size_t i = 0; i < oszlopok.size(); ++i) {
    if (marad[i] != 0) uj_def.push_back(oszlopok[i]);
  }
  return uj_def;
}

// For "B(p, q)" the name is B; the first round reads p and steps past the comma and the space, the
// second reads q and steps past the parenthesis to the end.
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
    // One space after a comma is skipped; a second one would become part of the next name.
    if (p < n && uj_nev[p] == ' ') ++p;
    if (p < n && uj_nev[p] == ')') ++p;
  }
  return regi;
}

// Counts every name of both lists in one map, then makes the pairs from the counts, so the cost
// grows with the sum of the widths, not their product. For (a, b) and (b, c) the pair is 1 and 0,
// and the flags of the second are 0, 1.
kozos_oszlopok kozos_oszlopai(const oszloplista& elso, const oszloplista& masodik) {
  // How often each name occurs in each operand.
  struct szamlalo {
    std::size_t elso = 0;
    std::size_t masodik = 0;
    std::size_t elso_helye = 0;
  };
  std::unordered_map<std::string_view, szamlalo> nevek;
  nevek.reserve(elso.size() + masodik.size());
  for (std::size_t i = 0; i < elso.size(); ++i) {
    szamlalo& elofordulas = nevek[elso[i].nev];
    if (elofordulas.elso++ == 0) elofordulas.elso_helye = i;
  }
  for (const tabla::tipus& o : masodik) ++nevek[o.nev].masodik;
  kozos_oszlopok k;
  k.masodik_sajat.assign(masodik.size(), 1);
  for (const tabla::tipus& o : elso) {
    const szamlalo& elofordulas = nevek[o.nev];
    // Repetition matters only for a name both operands have. This loop runs before the one over
    // the second operand, so a repeat in the first is the one reported when both have one.
    if (elofordulas.masodik != 0 && elofordulas.elso > 1 && k.ketertelmu.empty())
      k.ketertelmu = o.nev;
  }
  for (std::size_t j = 0; j < masodik.size(); ++j) {
    const szamlalo& elofordulas = nevek[masodik[j].nev];
    if (elofordulas.elso == 0) continue;
    if (elofordulas.masodik > 1 && k.ketertelmu.empty()) {
      k.ketertelmu = masodik[j].nev;
      k.ketertelmu_masodikban = true;
    }
    // A pair is recorded even for an ambiguous name, so a caller has to look at `ketertelmu`
    // before relying on the pairs.
    k.elso.push_back(elofordulas.elso_helye);
    k.masodik.push_back(j);
    k.masodik_sajat[j] = 0;
  }
  return k;
}

kozos_oszlopok kozos_oszlopai(const kifejezes_fa& fa, const csomopont& c, const oszloplista& elso,
                              const oszloplista& masodik) {
  kozos_oszlopok k = kozos_oszlopai(elso, masodik);
  const std::string_view szo = c.szo()->szo;
  if (!k.ketertelmu.empty()) {
    const std::size_t hely = fa.csomopontok[c.gyerekek[k.ketertelmu_masodikban ? 1 : 0]].eleje + 1;
    throw kifejezes_hiba(uzenet::ketertelmu_kozos_oszlop(szo, k.ketertelmu, k.ketertelmu_masodikban,
                                                         karakter_pozicio(fa.kifejezes, hely)),
                         hely);
  }
  // Ambiguity has been ruled out by now. Dividing (a, b) by (b, c) gives j = 1 and an error naming
  // c; with nothing missing, j equals the second operand's width.
  if (c.mint_muvelet() == muvelet::osztas) {
    const std::size_t j = hianyzo_oszlop(k);
    if (j < masodik.size()) {
      std::vector<std::string_view> nevek;
      for (const tabla::tipus& o : elso) nevek.push_back(o.nev);
      const std::size_t hely = fa.csomopontok[c.gyerekek[1]].eleje + 1;
      throw kifejezes_hiba(
          uzenet::osztas_idegen_oszlop(masodik[j].nev, karakter_pozicio(fa.kifejezes, hely),
                                       legkozelebbi(masodik[j].nev, nevek)),
          hely);
    }
  }
  return k;
}

// The stack relies on `kesz_sorrend` listing operands before their operator. It holds one header
// for each relation finished but not yet used.
void fejlecet_ellenoriz(const kifejezes_fa& fa, const kornyezet& k) {
  std::vector<fejlec> verem;
  for (const std::uint32_t i : fa.kesz_sorrend) {
    const csomopont& c = fa.csomopontok[i];
    if (c.fajta == csomopont_fajta::tabla) {
      verem.push_back(fejlece(k.tablak_list[c.arg]));
      continue;
    }
    // Conditions have no header and push nothing, which is why a selection finds its operand on
    // top and leaves it as it is.
    if (c.fajta != csomopont_fajta::muvelet) continue;
    const muvelet m = c.mint_muvelet();
    switch (m) {
      case muvelet::vetites: {
        const auto eleje = fa.ertekek.begin() + static_cast<std::ptrdiff_t>(c.arg);
        const std::vector<std::string_view> nevek(eleje,
                                                  eleje + static_cast<std::ptrdiff_t>(c.arg_db));
        oszloplista& o = verem.back().oszlopok;
        o = vetitett_oszlopok(o, megmarado_oszlopok(o, nevek));
        continue;
      }
      case muvelet::atnevezes: {
        // The stored text lacks the closing parenthesis that atnevezett expects and cuts off; the
        // evaluator adds it the same way.
        std::string uj_nev(fa.ertekek[c.arg]);
        uj_nev += ')';
        verem.back() = atnevezett(std::move(verem.back()), uj_nev);
        continue;
      }
      case muvelet::kivalasztas:
        continue;
      case muvelet::unio:
      case muvelet::kulonbseg:
      case muvelet::metszet:
      case muvelet::szorzat:
      case muvelet::illesztes:
      case muvelet::osztas:
      case muvelet::felig_illesztes:
      case muvelet::anti_illesztes:
        break;
    }
    // The second operand was finished last, so it is on top. The first stays on the stack and
    // becomes the result in place, keeping its name; for union, difference and intersection its
    // columns stay too.
    fejlec masodik = std::move(verem.back());
    verem.pop_back();
    oszloplista& elso = verem.back().oszlopok;
    // A join node with three children keeps all columns of both operands, like a product, and is
    // not matched by name.
    if (m == muvelet::szorzat || (m == muvelet::illesztes && c.gyerekszam == 3)) {
      elso = szorzat_oszlopai(elso, masodik.oszlopok);
    } else if (m == muvelet::illesztes) {
      elso =
          illesztes_oszlopai(elso, masodik.oszlopok, kozos_oszlopai(fa, c, elso, masodik.oszlopok));
    } else if (m == muvelet::osztas) {
      elso = vetitett_oszlopok(elso,
                               hanyados_marad(elso, kozos_oszlopai(fa, c, elso, masodik.oszlopok)));
    } else if (m == muvelet::felig_illesztes || m == muvelet::anti_illesztes) {
      // Called only for the errors it may throw; the result's header is the first operand's.
      kozos_oszlopai(fa, c, elso, masodik.oszlopok);
    }
  }
}

oszloplista illesztes_oszlopai(const oszloplista& elso, const oszloplista& masodik,
                               const kozos_oszlopok& k) {
  oszloplista r = elso;
  for (std::size_t j = 0; j < masodik.size(); ++j) {
    if (k.masodik_sajat[j] != 0) r.push_back(masodik[j]);
  }
  return r;
}

// Dividing (a, b, c) by (b) gives k.elso = {1} and the flags 1, 0, 1, so a and c remain.
std::vector<char> hanyados_marad(const oszloplista& elso, const kozos_oszlopok& k) {
  std::vector<char> marad(elso.size(), 1);
  for (const std::size_t i : k.elso) marad[i] = 0;
  return marad;
}

std::size_t hianyzo_oszlop(const kozos_oszlopok& k) {
  const auto it = std::find(k.masodik_sajat.begin(), k.masodik_sajat.end(), 1);
  return static_cast<std::size_t>(it - k.masodik_sajat.begin());
}

std::size_t eredmeny_szelessege(muvelet m, std::size_t elso, std::size_t masodik,
                                std::size_t nevek) {
  switch (m) {
    case muvelet::szorzat:
    case muvelet::illesztes:
      return elso + masodik;
    case muvelet::vetites:
      // A list a, a, x over five columns gives 3, though at most two columns can be kept.
      return std::min(elso, nevek);
    case muvelet::unio:
    case muvelet::kulonbseg:
    case muvelet::atnevezes:
    case muvelet::kivalasztas:
    case muvelet::metszet:
    case muvelet::osztas:
    case muvelet::felig_illesztes:
    case muvelet::anti_illesztes:
      return elso;
  }
  return elso;
}

}  // namespace relalg
