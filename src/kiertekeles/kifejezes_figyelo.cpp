#include "kifejezes_figyelo.h"

#include <algorithm>
#include <cstddef>

#include "uzenetek.h"

namespace relalg {

namespace {

std::vector<std::string_view> oszlopnevek(const tabla& t) {
  std::vector<std::string_view> r;
  for (const tabla::tipus& o : t.oszlopok()) r.push_back(o.nev);
  return r;
}

// A value that reads as a number: digits, perhaps a sign and a fraction.
bool szamszeru(std::string_view kodolt) {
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

// Inlined: it is asked several times for each of the sampled values.
RELALG_MINDIG_INLINE std::size_t egeszresz_hossza(std::string_view kodolt) {
  const std::string_view s = kodolt.substr(0, kodolt.size() - 1);
  return std::min(s.find('.'), s.size());
}

}  // namespace

void kifejezes_figyelo::figyelmeztet(std::string_view hol, std::string szoveg) {
  f_.hozzaad(static_cast<std::size_t>(hol.data() - fa_.kifejezes.data()) + 1, 0, std::move(szoveg));
}

void kifejezes_figyelo::hasonlitast_nez(const csomopont& c, const tabla& t) {
  const kulcsszo* kw = c.szo();
  if (kw == nullptr) return;
  const std::string_view elso = fa_.ertekek[c.arg];
  const std::string_view masodik = fa_.ertekek[c.arg + 1];
  const std::size_t oszlopszam = t.oszlopok().size();
  const std::size_t bal = t.adat_oszlop(elso);
  if (bal == oszlopszam) {
    figyelmeztet(elso, uzenet::nem_oszlopnev(elso, legkozelebbi(elso, oszlopnevek(t))));
  }
  const std::size_t jobb = t.adat_oszlop(masodik);
  if (jobb == oszlopszam) {
    const std::string egyszeru = egyszerusitett(masodik);
    bool oszlopszeru = false;
    for (const tabla::tipus& o : t.oszlopok()) {
      if (egyszerusitett(o.nev) == egyszeru) {
        figyelmeztet(masodik, uzenet::konstanskent_hasonlit(masodik, o.nev));
        oszlopszeru = true;
        break;
      }
    }
    const bool idezett = masodik.size() >= 2 && masodik.front() == masodik.back() &&
                         (masodik.front() == '\'' || masodik.front() == '"');
    if (!oszlopszeru && idezett) {
      figyelmeztet(masodik,
                   uzenet::idezojeles_konstans(masodik, masodik.substr(1, masodik.size() - 2)));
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
               uzenet::szovegkent_hasonlit(kw->szo, h_, r));
}

void kifejezes_figyelo::vetitest_nez(const csomopont& c, const std::vector<std::string_view>& nevek,
                                     const tabla& t) {
  bool marad = false;
  for (const std::string_view nev : nevek) {
    if (t.adat_oszlop(nev) < t.oszlopok().size()) {
      marad = true;
    } else if (nev.empty()) {
      figyelmeztet(nev, std::string(uzenet::ures_vetitesi_nev));
    } else {
      figyelmeztet(nev, uzenet::nem_oszlopa(nev, legkozelebbi(nev, oszlopnevek(t))));
    }
  }
  if (!marad && !t.oszlopok().empty()) {
    figyelmeztet(fa_.kifejezes.substr(c.eleje, c.vege - c.eleje),
                 std::string(uzenet::ures_vetites));
  }
}

void kifejezes_figyelo::illesztest_nez(const csomopont& c) {
  figyelmeztet(fa_.kifejezes.substr(c.eleje, c.vege - c.eleje),
               uzenet::nincs_kozos_oszlop(c.szo()->szo));
}

}  // namespace relalg
