#include "kiertekeles.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "fejlec_algebra.h"
#include "kiertekelo.h"
#include "memoria.h"
#include "muveletek.h"
#include "uzenetek.h"

namespace relalg {

kiertekelo::kiertekelo(const kifejezes_fa& fa, const kornyezet& k, const beallitasok& b,
                       nyomkovetes* ny, figyelmeztetesek* f)
    : fa_(fa),
      k_(k),
      korlat_(memoria_korlat(b.memoria_korlat)),
      szalak_(b.szalak),
      ny_(ny),
      lanc_(fa, k, korlat_) {
  if (f != nullptr) figyelo_.emplace(fa, *f);
  if (ny_ != nullptr) nyomkovetes_kezd(*ny_, fa.csomopontok.size(), k.tar);
  lanc_.fabol_ellenoriz();
}

void kiertekelo::lepesek(std::size_t n) {
  for (std::size_t j = 0; j < n; ++j) {
    const std::uint32_t i = fa_.kesz_sorrend[j];
    try {
      lep(i);
    } catch (...) {
      if (ny_ != nullptr) hibat_feljegyez(*ny_, i);
      throw;
    }
  }
  if (n == fa_.kesz_sorrend.size() && fa_.hiba) {
    throw kifejezes_hiba(fa_.hiba->uzenet, fa_.hiba->pozicio);
  }
}

void kiertekelo::lep(std::uint32_t i) {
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
      feltetelek_.push_back(logikai_eredmeny(c.szo(), bal, jobb, fa_.ertekek[c.arg + 1], t));
      if (ny_ != nullptr)
        feltetelt_feljegyez(*ny_, i, elemszam(feltetelek_.back()), t.sorok().size());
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
      if (ny_ != nullptr)
        feltetelt_feljegyez(*ny_, i, elemszam(feltetelek_.back()), t.sorok().size());
      return;
    }
    case csomopont_fajta::muvelet:
      oszlopok_.elfelejt();
      muveletet_vegez(c);
      break;
  }
  // A relation step: the trace keeps it as printing would show it.
  if (ny_ == nullptr) return;
  operandus& o = ertekek_.back();
  if (o.sajat) o.sajat->rendez();
  relaciot_feljegyez(*ny_, i, o.get());
}

// Each operator's evaluation. A loaded operand is not changed: the operators
// that can read it in place do (the *_megtartva forms), the others take a
// copy (atvesz).
void kiertekelo::muveletet_vegez(const csomopont& c) {
  switch (c.mint_muvelet()) {
    case muvelet::unio: {
      operandus masodik = std::move(ertekek_.back());
      ertekek_.pop_back();
      operandus& elso = ertekek_.back();
      if (figyelo_) figyelo_->szelesseget_nez(c, elso.get(), masodik.get());
      elso =
          kesz(elso.kolcsonzott != nullptr ? exec_union_megtartva(*elso.kolcsonzott, masodik.get())
                                           : exec_union(std::move(*elso.sajat), masodik.get()));
      return;
    }
    case muvelet::kulonbseg: {
      operandus masodik = std::move(ertekek_.back());
      ertekek_.pop_back();
      operandus& elso = ertekek_.back();
      if (figyelo_) figyelo_->szelesseget_nez(c, elso.get(), masodik.get());
      elso = kesz(exec_minu(elso.atvesz(), masodik.get()));
      return;
    }
    case muvelet::szorzat: {
      operandus masodik = std::move(ertekek_.back());
      ertekek_.pop_back();
      operandus& elso = ertekek_.back();
      lanc_.hozzaad(elso.get(), masodik.get());
      elso = kesz(exec_prod(elso.get(), masodik.get(), korlat_));
      return;
    }
    case muvelet::vetites: {
      // Explicit offsets: where size_t is 32 bits wide, the node's indices
      // do not widen into the iterator's signed difference.
      const auto eleje = fa_.ertekek.begin() + static_cast<std::ptrdiff_t>(c.arg);
      const std::vector<std::string_view> nevek(eleje,
                                                eleje + static_cast<std::ptrdiff_t>(c.arg_db));
      if (figyelo_) figyelo_->vetitest_nez(c, nevek, ertekek_.back().get(), oszlopok_);
      const std::vector<char> marad = megmarado_oszlopok(ertekek_.back().get().oszlopok(), nevek);
      // Keeping every column changes nothing: a loaded table stays in
      // place rather than being copied.
      if (mind_megmarad(marad)) return;
      operandus& o = ertekek_.back();
      o = kesz(o.kolcsonzott != nullptr ? exec_proj_megtartva(*o.kolcsonzott, marad)
                                        : exec_proj(std::move(*o.sajat), marad));
      return;
    }
    case muvelet::atnevezes: {
      std::string uj_nev(fa_.ertekek[c.arg]);
      uj_nev += ')';
      if (figyelo_) figyelo_->atnevezest_nez(c, ertekek_.back().get());
      ertekek_.back() = kesz(exec_ren(ertekek_.back().atvesz(), uj_nev));
      return;
    }
    case muvelet::kivalasztas: {
      const sorhalmaz_bitek sorok = std::move(feltetelek_.back());
      feltetelek_.pop_back();
      operandus& o = ertekek_.back();
      o = kesz(o.kolcsonzott != nullptr ? exec_sel_megtartva(*o.kolcsonzott, sorok)
                                        : exec_sel(std::move(*o.sajat), sorok));
      return;
    }
  }
}

tabla kiertekel(const kifejezes_fa& fa, const kornyezet& k, const beallitasok& b, nyomkovetes* ny,
                figyelmeztetesek* f) {
  kiertekelo e(fa, k, b, ny, f);
  e.lepesek(fa.kesz_sorrend.size());
  return e.ertekek().back().atvesz();
}

}  // namespace relalg
