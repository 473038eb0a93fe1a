#include "kiirasra.h"

#include <cstddef>

#include "kiertekeles.h"
#include "kiertekelo.h"
#include "muveletek.h"

namespace relalg {

namespace {

// The value of the whole expression: a loaded table is not copied.
kiertekelt eredmeny(kiertekelo& e) {
  kiertekelt r;
  operandus& o = e.ertekek().back();
  if (o.kolcsonzott != nullptr) {
    r.betoltott = o.kolcsonzott;
  } else {
    r.t = std::move(*o.sajat);
  }
  return r;
}

// The top product's operands, sorted and without repeats, when every row
// of both has its full width and neither is empty; the same checks as
// computing it are made first, so that a product too large fails alike.
std::optional<szorzat_tenyezok> kifejtetlen_szorzat(kiertekelo& e) {
  std::vector<operandus>& ertekek = e.ertekek();
  operandus& masodik = ertekek.back();
  operandus& elso = ertekek[ertekek.size() - 2];
  const tabla& a = elso.get();
  const tabla& b = masodik.get();
  if (a.sorok().empty() || b.sorok().empty() || a.oszlopok().empty() || b.oszlopok().empty() ||
      !teljes_szelessegu(a) || !teljes_szelessegu(b)) {
    return std::nullopt;
  }
  e.lanc().hozzaad(a, b);
  szorzat_ellenoriz(a, b, e.korlat());
  szorzat_tenyezok tenyezok{elso.atvesz(), masodik.atvesz()};
  tenyezok.elso.rendez(e.szalak());
  tenyezok.masodik.rendez(e.szalak());
  return tenyezok;
}

// The top product or selection `m`, its operands evaluated, left
// unexpanded when it can be: a selection from a loaded table, or a product
// whose operands' rows all have their full width and neither is empty.
std::optional<kiertekelt> kifejtetlen(kiertekelo& e, muvelet m) {
  kiertekelt r;
  if (m == muvelet::kivalasztas) {
    if (e.ertekek().back().kolcsonzott == nullptr) return std::nullopt;
    r.betoltott = e.ertekek().back().kolcsonzott;
    r.kivalasztott = std::move(e.feltetelek().back());
    return r;
  }
  r.szorzat = kifejtetlen_szorzat(e);
  if (!r.szorzat) return std::nullopt;
  r.t = szorzat_fejlec(r.szorzat->elso, r.szorzat->masodik);
  return r;
}

}  // namespace

kiertekelt kiertekel_kiirasra(const kifejezes_fa& fa, const kornyezet& k, const beallitasok& b,
                              nyomkovetes* nyom, figyelmeztetesek* f) {
  // A trace records every step as printing would show it: nothing is left
  // unexpanded.
  if (nyom != nullptr) {
    kiertekelt r;
    r.t = kiertekel(fa, k, b, nyom, f);
    return r;
  }
  kiertekelo e(fa, k, b, nullptr, f);
  const std::size_t n = fa.kesz_sorrend.size();
  const csomopont* gyoker = n == 0 || fa.hiba ? nullptr : &fa.csomopontok[fa.kesz_sorrend.back()];
  if (gyoker == nullptr || gyoker->fajta != csomopont_fajta::muvelet ||
      (gyoker->mint_muvelet() != muvelet::szorzat &&
       gyoker->mint_muvelet() != muvelet::kivalasztas)) {
    e.lepesek(n);
    return eredmeny(e);
  }
  e.lepesek(n - 1);
  if (std::optional<kiertekelt> r = kifejtetlen(e, gyoker->mint_muvelet())) return std::move(*r);
  e.lep(fa.kesz_sorrend.back());
  return eredmeny(e);
}

}  // namespace relalg
