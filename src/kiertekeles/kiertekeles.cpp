#include "kiertekeles.h"

#include <algorithm>
#include <cstddef>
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
  kiertekelo(const kifejezes_fa& fa, const kornyezet& k, const beallitasok& b, nyomkovetes* ny,
             figyelmeztetesek* f)
      : fa_(fa),
        k_(k),
        korlat_(memoria_korlat(b.memoria_korlat)),
        szalak_(b.szalak),
        ny_(ny),
        f_(f) {
    if (ny_ != nullptr) {
      ny_->lepesek.assign(fa.csomopontok.size(), {});
      ny_->tar = k.tar;
    }
  }

  tabla futtat() {
    szorzatlanc_ellenoriz();
    lepesek(fa_.kesz_sorrend.size());
    return ertekek_.back().atvesz();
  }

  // As futtat, but a product or a selection at the top is left unexpanded
  // when it can be.
  kiertekelt futtat_kiirasra() {
    szorzatlanc_ellenoriz();
    const std::size_t n = fa_.kesz_sorrend.size();
    const csomopont* gyoker =
        n == 0 || fa_.hiba ? nullptr : &fa_.csomopontok[fa_.kesz_sorrend.back()];
    if (gyoker == nullptr || gyoker->fajta != csomopont_fajta::muvelet ||
        (gyoker->mint_muvelet() != muvelet::szorzat &&
         gyoker->mint_muvelet() != muvelet::kivalasztas)) {
      lepesek(n);
      return eredmeny();
    }
    lepesek(n - 1);
    if (std::optional<kiertekelt> e = kifejtetlen(gyoker->mint_muvelet())) return std::move(*e);
    lep(fa_.kesz_sorrend.back());
    return eredmeny();
  }

 private:
  // The value of the whole expression: a loaded table is not copied.
  kiertekelt eredmeny() {
    kiertekelt e;
    operandus& o = ertekek_.back();
    if (o.kolcsonzott != nullptr) {
      e.betoltott = o.kolcsonzott;
    } else {
      e.t = std::move(*o.sajat);
    }
    return e;
  }

  // The first `n` steps in completion order; then, when that was all of
  // them, the error that stopped the reading, if any.
  void lepesek(std::size_t n) {
    for (std::size_t j = 0; j < n; ++j) {
      const std::uint32_t i = fa_.kesz_sorrend[j];
      try {
        lep(i);
      } catch (...) {
        if (ny_ != nullptr) ny_->lepesek[i].allapot = lepes_allapot::hibas;
        throw;
      }
    }
    if (n == fa_.kesz_sorrend.size() && fa_.hiba) {
      throw kifejezes_hiba(fa_.hiba->uzenet, fa_.hiba->pozicio);
    }
  }

  // The top product or selection `m`, its operands evaluated, left
  // unexpanded when it can be: a selection from a loaded table, or a product
  // whose operands' rows all have their full width and neither is empty.
  std::optional<kiertekelt> kifejtetlen(muvelet m) {
    kiertekelt e;
    if (m == muvelet::kivalasztas) {
      if (ertekek_.back().kolcsonzott == nullptr) return std::nullopt;
      e.betoltott = ertekek_.back().kolcsonzott;
      e.kivalasztott = std::move(feltetelek_.back());
      return e;
    }
    e.szorzat = kifejtetlen_szorzat();
    if (!e.szorzat) return std::nullopt;
    e.t = szorzat_fejlec(e.szorzat->elso, e.szorzat->masodik);
    return e;
  }

  // The top product's operands, sorted and without repeats, when every row
  // of both has its full width and neither is empty; the same checks as
  // computing it are made first, so that a product too large fails alike.
  std::optional<szorzat_tenyezok> kifejtetlen_szorzat() {
    operandus& masodik = ertekek_.back();
    operandus& elso = ertekek_[ertekek_.size() - 2];
    const tabla& a = elso.get();
    const tabla& b = masodik.get();
    if (a.sorok().empty() || b.sorok().empty() || a.oszlopok().empty() || b.oszlopok().empty() ||
        !teljes_szelessegu(a) || !teljes_szelessegu(b)) {
      return std::nullopt;
    }
    szorzat_szelesseg(a, b);
    szorzat_ellenoriz(a, b, korlat_);
    szorzat_tenyezok sz{elso.atvesz(), masodik.atvesz()};
    sz.elso.rendez(szalak_);
    sz.masodik.rendez(szalak_);
    return sz;
  }

  void lep(std::uint32_t i) {
    const csomopont& c = fa_.csomopontok[i];
    switch (c.fajta) {
      case csomopont_fajta::tabla:
        ertekek_.push_back(operandus{&k_.tablak_list[c.arg], nullptr});
        feljegyez(i, ertekek_.back());
        return;
      case csomopont_fajta::hasonlitas: {
        const tabla& t = ertekek_.back().get();
        if (f_ != nullptr) hasonlitas_ellenoriz(c, t);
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
        // Explicit offsets: where size_t is 32 bits wide, the node's indices
        // do not widen into the iterator's signed difference.
        const auto eleje = fa_.ertekek.begin() + static_cast<std::ptrdiff_t>(c.arg);
        const std::vector<std::string_view> nevek(eleje,
                                                  eleje + static_cast<std::ptrdiff_t>(c.arg_db));
        if (f_ != nullptr) vetites_ellenoriz(c, nevek, ertekek_.back().get());
        const std::vector<char> marad = megmarado_oszlopok(ertekek_.back().get(), nevek);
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

  static operandus kesz(tabla t) {
    return operandus{nullptr, std::make_unique<tabla>(std::move(t))};
  }

  tabla ketoperandusu(muvelet m, operandus& elso, const tabla& masodik) {
    switch (m) {
      case muvelet::unio:
        return elso.kolcsonzott != nullptr ? exec_union_megtartva(*elso.kolcsonzott, masodik)
                                           : exec_union(std::move(*elso.sajat), masodik);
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

  // A chain of products nested deep builds every level's columns anew: the
  // sum of their widths, bounded from the tree before anything is computed,
  // must fit in memory, or the run stops at once (instead of after hours).
  void szorzatlanc_ellenoriz() const {
    if (fa_.szorzatok == 0) return;
    std::vector<std::size_t> szelesseg(fa_.csomopontok.size(), 0);
    double osszes = static_cast<double>(k_.tar->foglalt_bajtok());
    for (const std::uint32_t i : fa_.kesz_sorrend) {
      const csomopont& c = fa_.csomopontok[i];
      switch (c.fajta) {
        case csomopont_fajta::tabla:
          szelesseg[i] = k_.tablak_list[c.arg].oszlopok().size();
          break;
        case csomopont_fajta::hasonlitas:
        case csomopont_fajta::osszekoto:
          break;
        case csomopont_fajta::muvelet: {
          const std::size_t elso = szelesseg[c.gyerekek[0]];
          switch (c.mint_muvelet()) {
            case muvelet::szorzat:
              szelesseg[i] = elso + szelesseg[c.gyerekek[1]];
              osszes += static_cast<double>(szelesseg[i]) * sizeof(tabla::tipus);
              if (osszes >= static_cast<double>(korlat_)) {
                // Named by its outermost product: where the chain starts.
                std::uint32_t lanc = i;
                while (fa_.csomopontok[lanc].szulo != nincs_csomopont) {
                  const csomopont& sz = fa_.csomopontok[fa_.csomopontok[lanc].szulo];
                  if (sz.mint_muvelet() != muvelet::szorzat) break;
                  lanc = fa_.csomopontok[lanc].szulo;
                }
                const std::size_t hely = fa_.csomopontok[lanc].eleje + 1;
                throw kifejezes_hiba(
                    uzenet::tul_hosszu_szorzatlanc(karakter_pozicio(fa_.kifejezes, hely)), hely);
              }
              break;
            case muvelet::vetites:
              szelesseg[i] = std::min<std::size_t>(elso, c.arg_db);
              break;
            case muvelet::unio:
            case muvelet::kulonbseg:
            case muvelet::atnevezes:
            case muvelet::kivalasztas:
              szelesseg[i] = elso;
              break;
          }
          break;
        }
      }
    }
  }

  void figyelmeztet(std::string_view hol, std::string szoveg) {
    f_->hozzaad(static_cast<std::size_t>(hol.data() - fa_.kifejezes.data()) + 1, 0,
                std::move(szoveg));
  }

  static std::vector<std::string_view> oszlopnevek(const tabla& t) {
    std::vector<std::string_view> r;
    for (const tabla::tipus& o : t.oszlopok()) r.push_back(o.nev);
    return r;
  }

  static std::string talan(std::string_view javaslat) {
    return javaslat.empty() ? std::string() : " - talan " + uzenet::idezve(javaslat) + "?";
  }

  // A value that reads as a number: digits, perhaps a sign and a fraction.
  static bool szamszeru(std::string_view kodolt) {
    std::string_view s = kodolt.substr(0, kodolt.size() - 1);
    if (!s.empty() && (s[0] == '-' || s[0] == '+')) s.remove_prefix(1);
    const std::size_t pont = s.find('.');
    const std::string_view egesz = s.substr(0, pont);
    if (egesz.empty()) return false;
    for (const char ch : s) {
      if ((ch < '0' || ch > '9') && ch != '.') return false;
    }
    return pont == std::string_view::npos || s.find('.', pont + 1) == std::string_view::npos;
  }
  static std::size_t egeszresz_hossza(std::string_view kodolt) {
    const std::string_view s = kodolt.substr(0, kodolt.size() - 1);
    return std::min(s.find('.'), s.size());
  }

  void hasonlitas_ellenoriz(const csomopont& c, const tabla& t) {
    const kulcsszo* kw = c.szo();
    if (kw == nullptr) return;
    const std::string_view elso = fa_.ertekek[c.arg];
    const std::string_view masodik = fa_.ertekek[c.arg + 1];
    const std::size_t oszlopszam = t.oszlopok().size();
    const std::size_t bal = t.adat_oszlop(elso);
    if (bal == oszlopszam) {
      figyelmeztet(elso, uzenet::idezve(elso) +
                             " nem oszlopnev, ezert minden sor az \"error\" szoveget hasonlitja" +
                             talan(legkozelebbi(elso, oszlopnevek(t))));
    }
    const std::size_t jobb = t.adat_oszlop(masodik);
    if (jobb == oszlopszam) {
      const std::string egyszeru = egyszerusitett(masodik);
      bool oszlopszeru = false;
      for (const tabla::tipus& o : t.oszlopok()) {
        if (egyszerusitett(o.nev) == egyszeru) {
          figyelmeztet(masodik, uzenet::idezve(masodik) +
                                    " konstanskent hasonlit, nem oszlopkent (az oszlopnevnek "
                                    "betu szerint egyeznie kell)" +
                                    talan(o.nev));
          oszlopszeru = true;
          break;
        }
      }
      const bool idezett = masodik.size() >= 2 && masodik.front() == masodik.back() &&
                           (masodik.front() == '\'' || masodik.front() == '"');
      if (!oszlopszeru && idezett) {
        figyelmeztet(masodik, "az idezojelek a konstans reszei: " + uzenet::idezve(masodik) +
                                  talan(masodik.substr(1, masodik.size() - 2)));
      }
    }
    const hasonlitas h = kw->mint_hasonlitas();
    if (h == hasonlitas::eq || h == hasonlitas::neq || bal == oszlopszam) return;
    // Numbers compare as text: 10 before 9. Judged on the first rows.
    constexpr std::size_t minta = 1024;
    std::string konstans;
    if (jobb == oszlopszam) ertek_kodol(masodik, konstans);
    std::string_view rovid;
    std::string_view hosszu;
    const sorlista& sorok = t.sorok();
    for (std::size_t i = 0; i < sorok.size() && i < minta; ++i) {
      const std::string_view a = kodolt_adat(sorok[i], bal);
      const std::string_view b =
          jobb == oszlopszam ? std::string_view(konstans) : kodolt_adat(sorok[i], jobb);
      for (const std::string_view e : {a, b}) {
        if (!szamszeru(e)) return;
        if (rovid.empty() || egeszresz_hossza(e) < egeszresz_hossza(rovid)) rovid = e;
        if (hosszu.empty() || egeszresz_hossza(e) > egeszresz_hossza(hosszu)) hosszu = e;
      }
    }
    if (rovid.empty() || egeszresz_hossza(rovid) == egeszresz_hossza(hosszu)) return;
    std::string r;
    std::string h_;
    ertek_dekodol(rovid, r);
    ertek_dekodol(hosszu, h_);
    figyelmeztet(fa_.kifejezes.substr(c.eleje, c.vege - c.eleje),
                 "a(z) " + std::string(kw->szo) +
                     " szovegkent hasonlit, bajtrol bajtra: a szamnak latszo, de kulonbozo "
                     "hosszu ertekek (pl. " +
                     uzenet::idezve(h_) + " es " + uzenet::idezve(r) +
                     ") nem a szamok sorrendjeben allnak");
  }

  void vetites_ellenoriz(const csomopont& c, const std::vector<std::string_view>& nevek,
                         const tabla& t) {
    bool marad = false;
    for (const std::string_view nev : nevek) {
      if (t.adat_oszlop(nev) < t.oszlopok().size()) {
        marad = true;
      } else if (nev.empty()) {
        figyelmeztet(nev,
                     "ures nev all a project listajaban (ket vesszo kozott, vagy egy "
                     "\")\" utan), kimarad");
      } else {
        figyelmeztet(nev, uzenet::idezve(nev) + " nem oszlopa az operandusnak, kimarad" +
                              talan(legkozelebbi(nev, oszlopnevek(t))));
      }
    }
    if (!marad && !t.oszlopok().empty()) {
      figyelmeztet(fa_.kifejezes.substr(c.eleje, c.vege - c.eleje),
                   "a project egyetlen oszlopot sem tart meg: minden sor ures lesz");
    }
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
  const unsigned szalak_;
  nyomkovetes* ny_;
  figyelmeztetesek* f_;
  // Completed operands not yet used, and condition values likewise.
  std::vector<operandus> ertekek_;
  std::vector<sorhalmaz_bitek> feltetelek_;
  std::size_t szorzat_oszlopok_ = 0;
};

}  // namespace

tabla kiertekel(const kifejezes_fa& fa, const kornyezet& k, const beallitasok& b, nyomkovetes* ny,
                figyelmeztetesek* f) {
  return kiertekelo(fa, k, b, ny, f).futtat();
}

kiertekelt kiertekel_kiirasra(const kifejezes_fa& fa, const kornyezet& k, const beallitasok& b,
                              figyelmeztetesek* f) {
  return kiertekelo(fa, k, b, nullptr, f).futtat_kiirasra();
}

}  // namespace relalg
