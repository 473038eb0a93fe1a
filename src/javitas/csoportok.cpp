#include "csoportok.h"

#include <algorithm>
#include <string_view>

#include "elemzo.h"
#include "generalas.h"
#include "sorkod.h"
#include "uzenetek.h"

namespace relalg {

namespace {

// 64-bit FNV-1a, each text behind its length, so that no two sequences of
// texts run together into one.
class lenyomatolo {
 public:
  void szam(std::uint64_t n) {
    for (int i = 0; i < 8; ++i) bajt(static_cast<unsigned char>(n >> (8 * i)));
  }
  void szoveg(std::string_view s) {
    szam(s.size());
    for (const char c : s) bajt(static_cast<unsigned char>(c));
  }
  std::uint64_t ertek() const { return h_; }

 private:
  void bajt(unsigned char c) {
    h_ ^= c;
    h_ *= 0x100000001b3ULL;
  }
  std::uint64_t h_ = 0xcbf29ce484222325ULL;
};

// A 64-bit finaliser: every bit of `x` moves about half the bits of the
// result, so that sums of mixed values keep apart what the values kept apart.
std::uint64_t kever(std::uint64_t x) {
  x ^= x >> 30;
  x *= 0xbf58476d1ce4e5b9ULL;
  x ^= x >> 27;
  x *= 0x94d049bb133111ebULL;
  return x ^ (x >> 31);
}

enum : unsigned char { helyes_fajta, hibas_fajta, hiba_fajta };

}  // namespace

std::uint64_t eredmeny_ujjlenyomata(const tabla& vart, const tabla& kapott, oszlop_egyeztetes mod) {
  const std::vector<tabla::tipus>& k = kapott.oszlopok();
  bool egyeznek = false;
  std::vector<std::size_t> hely = oszlop_helyek(vart.oszlopok(), k, mod, egyeznek);
  // Of another width: its own columns, in its own order.
  if (hely.size() != k.size()) {
    hely.resize(k.size());
    for (std::size_t i = 0; i < hely.size(); ++i) hely[i] = i;
  }
  lenyomatolo fej;
  fej.szam(hely.size());
  for (const std::size_t j : hely) fej.szoveg(k[j].nev);
  // The rows are a set (no repeats): the sum of each row's mixed
  // fingerprint does not depend on their order, so another column order
  // needs neither a copy nor a sort, whatever the result's size.
  std::uint64_t sorok = 0;
  std::vector<std::string_view> ertekek;
  for (const sor_h s : kapott.sorok()) {
    ertekek.clear();
    for (ertek_bejaro b(s); !b.vege();) ertekek.push_back(b.kovetkezo());
    lenyomatolo l;
    for (const std::size_t j : hely) l.szoveg(j < ertekek.size() ? ertekek[j] : std::string_view());
    sorok += kever(l.ertek());
  }
  fej.szam(kapott.sorok().size());
  fej.szam(sorok);
  return fej.ertek();
}

csoportosito::csoportosito(const feladat& f) : f_(f) {
  const adathalmaz& elso = f.halmazok.front();
  minta_ = elso.rejtett ? csak_fejlecek(elso.k) : elso.k;
}

csoportosito::~csoportosito() = default;

std::vector<csoportosito::lenyomat> csoportosito::lenyomatai(const valasz_eredmeny& v) const {
  std::vector<lenyomat> r;
  for (const halmaz_eredmeny& h : v.halmazok) {
    // The generated line is searched apart for each answer: two answers'
    // lines are not results on the same databases.
    if (h.generalt) continue;
    switch (h.it) {
      case itelet::helyes:
        r.push_back({helyes_fajta, 0});
        break;
      case itelet::hibas:
        r.push_back({hibas_fajta, h.ujjlenyomat});
        break;
      case itelet::hiba:
      case itelet::idotullepes:
      case itelet::olvashatatlan: {
        // The same failure at another place of another expression is the
        // same failure: the message without its position.
        std::string uzenet = h.uzenet;
        if (h.pozicio) {
          const std::string hely = " (pozicio: " + std::to_string(*h.pozicio) + ")";
          if (const std::size_t i = uzenet.find(hely); i != std::string::npos) {
            uzenet.erase(i, hely.size());
          }
        }
        lenyomatolo l;
        l.szoveg(uzenet);
        r.push_back({hiba_fajta, l.ertek()});
        break;
      }
    }
  }
  return r;
}

bool csoportosito::kulonbozik(const kifejezes_fa& a, const kifejezes_fa& b) const {
  try {
    return generalt_ellenpelda(minta_, a, b, f_).pelda.has_value();
  } catch (...) {
    // A search cut short found no difference.
    kivetel_kudarca();
    return false;
  }
}

unsigned csoportosito::besorol(const valasz_eredmeny& v) {
  bool mind_helyes = true;
  for (const halmaz_eredmeny& h : v.halmazok) {
    if (h.it == itelet::olvashatatlan) {
      if (olvashatatlan_ == 0) olvashatatlan_ = kovetkezo_++;
      return olvashatatlan_;
    }
    mind_helyes = mind_helyes && h.it == itelet::helyes;
  }
  auto kifejezes = std::make_unique<std::string>(v.kifejezes);
  std::optional<kifejezes_fa> fa;
  const auto olvasott = [&]() -> const kifejezes_fa* {
    if (!fa) fa.emplace(kifejezes_elemez(*kifejezes, minta_));
    return fa->hiba ? nullptr : &*fa;
  };
  if (mind_helyes) {
    const bool van_generalt = std::any_of(v.halmazok.begin(), v.halmazok.end(),
                                          [](const halmaz_eredmeny& h) { return h.generalt; });
    if (!f_.b.generalt || van_generalt || olvasott() == nullptr) return megoldas_csoportja;
    if (!megoldas_) megoldas_.emplace(kifejezes_elemez(f_.megoldas, minta_));
    if (!kulonbozik(*megoldas_, *olvasott())) return megoldas_csoportja;
  }

  std::vector<lenyomat> lenyomatok = lenyomatai(v);
  for (const csoport& cs : csoportok_) {
    if (cs.lenyomatok != lenyomatok) continue;
    if (!f_.b.generalt || !cs.fa || olvasott() == nullptr) return cs.szam;
    if (!kulonbozik(*cs.fa, *olvasott())) return cs.szam;
  }
  csoport uj;
  uj.szam = kovetkezo_++;
  uj.lenyomatok = std::move(lenyomatok);
  if (olvasott() != nullptr) {
    uj.fa = std::move(fa);
    uj.kifejezes = std::move(kifejezes);
  }
  csoportok_.push_back(std::move(uj));
  return csoportok_.back().szam;
}

}  // namespace relalg
