#include "kiertekeles.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "fejlec_algebra.h"
#include "kiertekelo.h"
#include "memoria.h"
#include "muveletek.h"
#include "uzenetek.h"

namespace relalg {

kiertekelo::kiertekelo(const kifejezes_fa& fa, const kornyezet& k, const beallitasok& b,
                       nyomkovetes* nyom, figyelmeztetesek* f)
    : fa_(fa),
      k_(k),
      korlat_(memoria_korlat(b.memoria_korlat)),
      keret_(korlat_, b.hatarido),
      szalak_(b.szalak),
      nyom_(nyom),
      lanc_(fa, k, korlat_) {
  if (f != nullptr) figyelo_.emplace(fa, *f);
  if (nyom_ != nullptr) nyomkovetes_kezd(*nyom_, fa.csomopontok.size(), k.tar);
  lanc_.fabol_ellenoriz();
}

void kiertekelo::lepesek(std::size_t n) {
  for (std::size_t j = 0; j < n; ++j) {
    const std::uint32_t i = fa_.kesz_sorrend[j];
    try {
      lep(i);
    } catch (...) {
      if (nyom_ != nullptr) hibat_feljegyez(*nyom_, i);
      throw;
    }
  }
  if (n == fa_.kesz_sorrend.size() && fa_.hiba) {
    throw kifejezes_hiba(fa_.hiba->uzenet, fa_.hiba->pozicio);
  }
}

void kiertekelo::lep(std::uint32_t i) {
  // Once per step: a step that makes no buffer (a condition over many
  // rows, a selection) is bounded in time here.
  hatarido_ellenoriz();
  const csomopont& c = fa_.csomopontok[i];
  switch (c.fajta) {
    case csomopont_fajta::tabla:
      ertekek_.push_back(operandus{&k_.tablak_list[c.arg], nullptr});
      break;
    case csomopont_fajta::hasonlitas: {
      const tabla& t = ertekek_.back().get();
      const std::size_t bal = oszlopok_.helye(t, fa_.ertekek[c.arg]);
      const std::size_t jobb = oszlopok_.helye(t, fa_.ertekek[c.arg + 1]);
      if (figyelo_) figyelo_->hasonlitast_nez(c, t, bal, jobb, oszlopok_);
      if (!kulcs_egyenlosegek_.empty() &&
          std::find(kulcs_egyenlosegek_.begin(), kulcs_egyenlosegek_.end(), i) !=
              kulcs_egyenlosegek_.end()) {
        feltetelek_.push_back(minden_sor(t.sorok().size()));
      } else {
        feltetelek_.push_back(logikai_eredmeny(c.szo(), bal, jobb, fa_.ertekek[c.arg + 1], t));
        if (figyelo_ && c.szo() != nullptr && bal < jobb && jobb == t.oszlopok().size()) {
          figyelo_->konstans_eredmenyt_nez(c, t, bal, elemszam(feltetelek_.back()));
        }
      }
      if (nyom_ != nullptr)
        feltetelt_feljegyez(*nyom_, i, elemszam(feltetelek_.back()), t.sorok().size());
      return;
    }
    case csomopont_fajta::osszekoto: {
      const tabla& t = ertekek_.back().get();
      const osszekoto o = c.szo()->mint_osszekoto();
      if (o == osszekoto::nem) {
        logikait_vegrehajt(o, feltetelek_.back(), feltetelek_.back(), t.sorok().size());
      } else {
        sorhalmaz_bitek masodik = std::move(feltetelek_.back());
        feltetelek_.pop_back();
        logikait_vegrehajt(o, feltetelek_.back(), masodik, t.sorok().size());
      }
      if (nyom_ != nullptr)
        feltetelt_feljegyez(*nyom_, i, elemszam(feltetelek_.back()), t.sorok().size());
      return;
    }
    case csomopont_fajta::muvelet:
      oszlopok_.elfelejt();
      muveletet_vegez(c);
      break;
  }
  // A relation step: the trace keeps it as printing would show it.
  if (nyom_ != nullptr) {
    operandus& o = ertekek_.back();
    if (o.sajat) o.sajat->rendez();
    relaciot_feljegyez(*nyom_, i, o.get());
  }
  // The second operand of a theta join: its condition is evaluated next, on
  // the rows it may keep.
  if (c.szulo != nincs_csomopont) {
    const csomopont& szulo_cs = fa_.csomopontok[c.szulo];
    if (szulo_cs.fajta == csomopont_fajta::muvelet &&
        szulo_cs.mint_muvelet() == muvelet::illesztes && szulo_cs.gyerekszam == 3 &&
        szulo_cs.gyerekek[1] == i) {
      jelolteket_keszit(szulo_cs);
    }
  }
}

// join(A, B, CONDITION) is select(product(A, B), CONDITION). Every EQ between
// a column of A and a column of B that the condition requires (at its top or
// under AND) holds on every row it keeps, so only the product's rows that
// satisfy those are made, through a hash index; the condition itself is then
// evaluated on them as on the product.
void kiertekelo::jelolteket_keszit(const csomopont& illesztes) {
  operandus masodik = std::move(ertekek_.back());
  ertekek_.pop_back();
  operandus& elso = ertekek_.back();
  const tabla& a = elso.get();
  const tabla& b = masodik.get();
  const oszloplista oszlopok = szorzat_oszlopai(a.oszlopok(), b.oszlopok());
  const std::size_t n = a.oszlopok().size();
  std::vector<std::size_t> a_kulcs;
  std::vector<std::size_t> b_kulcs;
  std::vector<std::uint32_t> egyenlosegek;
  std::vector<std::uint32_t> verem{illesztes.gyerekek[2]};
  while (!verem.empty()) {
    const std::uint32_t fi = verem.back();
    const csomopont& f = fa_.csomopontok[fi];
    verem.pop_back();
    if (f.fajta == csomopont_fajta::osszekoto && f.szo()->mint_osszekoto() == osszekoto::es) {
      for (std::uint8_t k = 0; k < f.gyerekszam; ++k) verem.push_back(f.gyerekek[k]);
      continue;
    }
    if (f.fajta != csomopont_fajta::hasonlitas || !f.kesz || f.szo() == nullptr ||
        f.szo()->mint_hasonlitas() != hasonlitas::eq) {
      continue;
    }
    std::size_t bal = oszlop_helye(oszlopok, fa_.ertekek[f.arg]);
    std::size_t jobb = oszlop_helye(oszlopok, fa_.ertekek[f.arg + 1]);
    if (bal > jobb) std::swap(bal, jobb);
    if (bal < n && jobb >= n && jobb < oszlopok.size()) {
      a_kulcs.push_back(bal);
      b_kulcs.push_back(jobb - n);
      egyenlosegek.push_back(fi);
    }
  }
  // The index matches whole values, so it needs every row to have them all.
  if (!a_kulcs.empty() && (!teljes_szelessegu(a) || !teljes_szelessegu(b))) a_kulcs.clear();
  if (nyom_ != nullptr && !a_kulcs.empty()) {
    // A trace counts the condition's rows as select(product(A, B), ...)
    // would: over the whole product, when it can be held.
    try {
      szorzat_ellenoriz(a, b, korlat_);
      a_kulcs.clear();
      b_kulcs.clear();
    } catch (const szorzat_memoria_hiba&) {
    }
  }
  if (a_kulcs.empty()) {
    lanc_.hozzaad(a, b);
  } else {
    // Each of these holds on every row made: not evaluated again.
    kulcs_egyenlosegek_.insert(kulcs_egyenlosegek_.end(), egyenlosegek.begin(), egyenlosegek.end());
  }
  elso = kesz(illesztes_jeloltjei(a, b, a_kulcs, b_kulcs, korlat_));
}

// Each operator's evaluation, one function each. A loaded operand is not
// changed: the operators that can read it in place do (the *_megtartva
// forms), the others take a copy (atvesz).
void kiertekelo::muveletet_vegez(const csomopont& c) {
  switch (c.mint_muvelet()) {
    case muvelet::unio:
      return unio_vegez(c);
    case muvelet::kulonbseg:
      return kulonbseg_vegez(c);
    case muvelet::szorzat:
      return szorzat_vegez();
    case muvelet::vetites:
      return vetites_vegez(c);
    case muvelet::atnevezes:
      return atnevezes_vegez(c);
    case muvelet::illesztes:
      // A theta join's condition is the third child.
      return c.gyerekszam == 3 ? theta_illesztes_vegez() : illesztes_vegez(c);
    case muvelet::felig_illesztes:
    case muvelet::anti_illesztes:
      return felig_illesztes_vegez(c);
    case muvelet::osztas:
      return osztas_vegez(c);
    case muvelet::metszet:
      return metszet_vegez(c);
    case muvelet::kivalasztas:
      return kivalasztas_vegez();
  }
}

operandus kiertekelo::masodikat_levesz() {
  operandus masodik = std::move(ertekek_.back());
  ertekek_.pop_back();
  return masodik;
}

void kiertekelo::unio_vegez(const csomopont& c) {
  const operandus masodik = masodikat_levesz();
  operandus& elso = ertekek_.back();
  if (figyelo_) figyelo_->szelesseget_nez(c, elso.get(), masodik.get());
  elso = kesz(elso.kolcsonzott != nullptr
                  ? exec_union_megtartva(*elso.kolcsonzott, masodik.get(), szalak_)
                  : exec_union(std::move(*elso.sajat), masodik.get(), szalak_));
}

void kiertekelo::kulonbseg_vegez(const csomopont& c) {
  const operandus masodik = masodikat_levesz();
  operandus& elso = ertekek_.back();
  if (figyelo_) figyelo_->szelesseget_nez(c, elso.get(), masodik.get());
  elso = kesz(exec_minu(elso.atvesz(), masodik.get(), szalak_));
}

void kiertekelo::szorzat_vegez() {
  const operandus masodik = masodikat_levesz();
  operandus& elso = ertekek_.back();
  lanc_.hozzaad(elso.get(), masodik.get());
  elso = kesz(exec_prod(elso.get(), masodik.get(), korlat_));
}

void kiertekelo::vetites_vegez(const csomopont& c) {
  // Explicit offsets: where size_t is 32 bits wide, the node's indices do
  // not widen into the iterator's signed difference.
  const auto eleje = fa_.ertekek.begin() + static_cast<std::ptrdiff_t>(c.arg);
  const std::vector<std::string_view> nevek(eleje, eleje + static_cast<std::ptrdiff_t>(c.arg_db));
  if (figyelo_) figyelo_->vetitest_nez(c, nevek, ertekek_.back().get(), oszlopok_);
  const std::vector<char> marad = megmarado_oszlopok(ertekek_.back().get().oszlopok(), nevek);
  // Keeping every column changes nothing: a loaded table stays in place
  // rather than being copied.
  if (mind_megmarad(marad)) return;
  operandus& o = ertekek_.back();
  o = kesz(o.kolcsonzott != nullptr ? exec_proj_megtartva(*o.kolcsonzott, marad)
                                    : exec_proj(std::move(*o.sajat), marad));
}

void kiertekelo::atnevezes_vegez(const csomopont& c) {
  std::string uj_nev(fa_.ertekek[c.arg]);
  uj_nev += ')';
  if (figyelo_) figyelo_->atnevezest_nez(c, ertekek_.back().get());
  ertekek_.back() = kesz(exec_ren(ertekek_.back().atvesz(), uj_nev));
}

void kiertekelo::theta_illesztes_vegez() {
  // Its operands were replaced by the rows the condition was evaluated on
  // (jelolteket_keszit), kept as a selection keeps them.
  const sorhalmaz_bitek sorok = std::move(feltetelek_.back());
  feltetelek_.pop_back();
  operandus& o = ertekek_.back();
  o = kesz(exec_sel(o.atvesz(), sorok));
}

kozos_oszlopok kiertekelo::kozos_oszlopai_nezve(const csomopont& c, const tabla& elso,
                                                const tabla& masodik) {
  kozos_oszlopok k = kozos_oszlopai(fa_, c, elso.oszlopok(), masodik.oszlopok());
  if (figyelo_ && k.elso.empty()) figyelo_->illesztest_nez(c);
  return k;
}

void kiertekelo::illesztes_vegez(const csomopont& c) {
  const operandus masodik = masodikat_levesz();
  operandus& elso = ertekek_.back();
  const kozos_oszlopok k = kozos_oszlopai_nezve(c, elso.get(), masodik.get());
  elso = kesz(exec_join(elso.get(), masodik.get(), k, korlat_));
}

void kiertekelo::felig_illesztes_vegez(const csomopont& c) {
  const operandus masodik = masodikat_levesz();
  operandus& elso = ertekek_.back();
  const kozos_oszlopok k = kozos_oszlopai_nezve(c, elso.get(), masodik.get());
  const bool anti = c.mint_muvelet() == muvelet::anti_illesztes;
  elso = kesz(exec_semi(elso.atvesz(), masodik.get(), k, anti));
}

void kiertekelo::osztas_vegez(const csomopont& c) {
  const operandus masodik = masodikat_levesz();
  operandus& elso = ertekek_.back();
  // Division has no warning for operands without common columns: it refuses
  // a column of the second that the first lacks (kozos_oszlopai).
  const kozos_oszlopok k = kozos_oszlopai(fa_, c, elso.get().oszlopok(), masodik.get().oszlopok());
  elso = kesz(exec_div(elso.get(), masodik.get(), k));
}

void kiertekelo::metszet_vegez(const csomopont& c) {
  const operandus masodik = masodikat_levesz();
  operandus& elso = ertekek_.back();
  if (figyelo_) figyelo_->szelesseget_nez(c, elso.get(), masodik.get());
  elso = kesz(exec_inter(elso.atvesz(), masodik.get()));
}

void kiertekelo::kivalasztas_vegez() {
  const sorhalmaz_bitek sorok = std::move(feltetelek_.back());
  feltetelek_.pop_back();
  operandus& o = ertekek_.back();
  o = kesz(o.kolcsonzott != nullptr ? exec_sel_megtartva(*o.kolcsonzott, sorok)
                                    : exec_sel(std::move(*o.sajat), sorok));
}

tabla kiertekel(const kifejezes_fa& fa, const kornyezet& k, const beallitasok& b, nyomkovetes* nyom,
                figyelmeztetesek* f) {
  kiertekelo e(fa, k, b, nyom, f);
  e.lepesek(fa.kesz_sorrend.size());
  return e.ertekek().back().atvesz();
}

}  // namespace relalg
