#include "kiertekeles.h"

#include <memory>
#include <string>
#include <vector>

#include "feltetel.h"
#include "memoria.h"
#include "muveletek.h"
#include "uzenetek.h"

namespace relalg {

namespace {

// An operand: a loaded table, used in place, or a computed relation.
struct operandus {
  const tabla* kolcsonzott = nullptr;
  std::unique_ptr<tabla> sajat;

  const tabla& get() const { return kolcsonzott != nullptr ? *kolcsonzott : *sajat; }
  // The relation to build a result from: the computed one itself, or a copy
  // of the loaded one (which evaluation never changes).
  tabla atvesz() { return kolcsonzott != nullptr ? *kolcsonzott : std::move(*sajat); }
};

class kiertekelo {
 public:
  kiertekelo(const kifejezes_fa& fa, const kornyezet& k, const beallitasok& b, nyomkovetes* ny)
      : fa_(fa), k_(k), korlat_(memoria_korlat(b.memoria_korlat)), ny_(ny) {
    if (ny_ != nullptr) {
      ny_->lepesek.assign(fa.csomopontok.size(), {});
      ny_->tar = k.tar;
    }
  }

  tabla futtat() {
    for (const std::uint32_t i : fa_.kesz_sorrend) {
      try {
        lep(i);
      } catch (...) {
        if (ny_ != nullptr) ny_->lepesek[i].allapot = lepes_allapot::hibas;
        throw;
      }
    }
    if (fa_.hiba) throw kifejezes_hiba(fa_.hiba->uzenet, fa_.hiba->pozicio);
    return ertekek_.back().atvesz();
  }

 private:
  void lep(std::uint32_t i) {
    const csomopont& c = fa_.csomopontok[i];
    switch (c.fajta) {
      case csomopont_fajta::tabla:
        ertekek_.push_back(operandus{&k_.tablak_list[c.arg], nullptr});
        feljegyez(i, ertekek_.back());
        return;
      case csomopont_fajta::hasonlitas: {
        const tabla& t = ertekek_.back().get();
        feltetelek_.push_back(
            logikai_eredmeny(c.szo(), fa_.ertekek[c.arg], fa_.ertekek[c.arg + 1], t));
        feljegyez(i, feltetelek_.back(), t);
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
        feljegyez(i, feltetelek_.back(), t);
        return;
      }
      case csomopont_fajta::muvelet:
        muveletet_vegez(c);
        feljegyez(i, ertekek_.back());
        return;
    }
  }

  void muveletet_vegez(const csomopont& c) {
    const muvelet m = c.mint_muvelet();
    switch (m) {
      case muvelet::unio:
      case muvelet::kulonbseg:
      case muvelet::szorzat: {
        operandus masodik = std::move(ertekek_.back());
        ertekek_.pop_back();
        operandus& elso = ertekek_.back();
        elso = kesz(ketoperandusu(m, elso, masodik.get()));
        return;
      }
      case muvelet::vetites: {
        const std::vector<std::string_view> nevek(fa_.ertekek.begin() + c.arg,
                                                  fa_.ertekek.begin() + c.arg + c.arg_db);
        ertekek_.back() = kesz(exec_proj(ertekek_.back().atvesz(), nevek));
        return;
      }
      case muvelet::atnevezes: {
        std::string uj_nev(fa_.ertekek[c.arg]);
        uj_nev += ')';
        ertekek_.back() = kesz(exec_ren(ertekek_.back().atvesz(), uj_nev));
        return;
      }
      case muvelet::kivalasztas: {
        const sorhalmaz_bitek sorok = std::move(feltetelek_.back());
        feltetelek_.pop_back();
        ertekek_.back() = kesz(exec_sel(ertekek_.back().atvesz(), sorok));
        return;
      }
    }
  }

  static operandus kesz(tabla t) {
    return operandus{nullptr, std::make_unique<tabla>(std::move(t))};
  }

  tabla ketoperandusu(muvelet m, operandus& elso, const tabla& masodik) {
    switch (m) {
      case muvelet::unio:
        return exec_union(elso.atvesz(), masodik);
      case muvelet::kulonbseg:
        return exec_minu(elso.atvesz(), masodik);
      case muvelet::szorzat:
        szorzat_szelesseg(elso.get(), masodik);
        return exec_prod(elso.get(), masodik, korlat_);
      case muvelet::vetites:
      case muvelet::atnevezes:
      case muvelet::kivalasztas:
        break;
    }
    return elso.atvesz();
  }

  // Every product builds its result's columns anew, so a chain of nested
  // products costs the sum of their widths even when no row is made. That
  // sum is held to the memory limit beside the rows the run holds, or a deep
  // chain would run for hours.
  void szorzat_szelesseg(const tabla& elso, const tabla& masodik) {
    szorzat_oszlopok_ += elso.oszlopok().size() + masodik.oszlopok().size();
    const double bajtok = static_cast<double>(szorzat_oszlopok_) * sizeof(tabla::tipus) +
                          static_cast<double>(k_.tar->foglalt_bajtok());
    if (bajtok >= static_cast<double>(korlat_)) throw szorzat_memoria_hiba();
  }

  // The trace of a relation step: its result as printing would show it.
  void feljegyez(std::uint32_t i, operandus& o) {
    if (ny_ == nullptr) return;
    if (o.sajat) o.sajat->rendez();
    const tabla& t = o.get();
    lepes& l = ny_->lepesek[i];
    l.allapot = lepes_allapot::kesz;
    l.nev = t.nev();
    l.oszlopok = t.oszlopok();
    l.sorszam = t.sorok().size();
    const std::size_t n =
        ny_->sorok_legfeljebb == 0 ? l.sorszam : std::min(l.sorszam, ny_->sorok_legfeljebb);
    l.mutatott.assign(t.sorok().begin(), t.sorok().begin() + static_cast<std::ptrdiff_t>(n));
  }

  // The trace of a condition step.
  void feljegyez(std::uint32_t i, const sorhalmaz_bitek& s, const tabla& t) {
    if (ny_ == nullptr) return;
    lepes& l = ny_->lepesek[i];
    l.allapot = lepes_allapot::kesz;
    l.teljesul = elemszam(s);
    l.osszes = t.sorok().size();
  }

  const kifejezes_fa& fa_;
  const kornyezet& k_;
  const std::size_t korlat_;
  nyomkovetes* ny_;
  // Completed operands not yet used, and condition values likewise.
  std::vector<operandus> ertekek_;
  std::vector<sorhalmaz_bitek> feltetelek_;
  std::size_t szorzat_oszlopok_ = 0;
};

}  // namespace

tabla kiertekel(const kifejezes_fa& fa, const kornyezet& k, const beallitasok& b, nyomkovetes* ny) {
  return kiertekelo(fa, k, b, ny).futtat();
}

}  // namespace relalg
