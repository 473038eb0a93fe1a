#include "kiiro.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "parhuzamos.h"

namespace relalg {

void kifejezes_kiir(kimenet& ki, std::string_view kifejezes) {
  ki.ir(kifejezes);
  ki.sorvege();
  ki.sorvege();
}

void fejlec_kiir(kimenet& ki, std::string_view nev, const std::vector<tabla::tipus>& oszlopok) {
  ki.ir(nev);
  ki.ir('(');
  for (std::size_t i = 0; i < oszlopok.size(); ++i) {
    ki.ir(oszlopok[i].nev);
    ki.ir(' ');
    ki.ir(oszlopok[i].t);
    ki.ir(i + 1 == oszlopok.size() ? ")" : ", ");
  }
  ki.sorvege();
}

namespace {

// Inlined into the loop of tabla_kiir, the hottest of printing.
RELALG_MINDIG_INLINE void sor_kiir_ide(kimenet& ki, sor_h s) {
  // The text is never longer than the encoding: each terminator becomes ","
  // and each two-byte escape one byte.
  const std::string_view bajtok = sor_bajtok(s);
  char* const eleje = ki.hely(bajtok.size());
  char* vege = dekodol_ide(bajtok, eleje, ',');
  // The last value's terminator wrote a "," that does not belong.
  if (vege != eleje) --vege;
  ki.lezar(vege);
  ki.sorvege();
}

}  // namespace

void sor_kiir(kimenet& ki, sor_h s) { sor_kiir_ide(ki, s); }

namespace {

// Rows formatted by one task of parallel printing.
constexpr std::size_t darab_sorai = std::size_t{1} << 15;
// Below this many rows printing stays on the calling thread.
constexpr std::size_t parhuzamos_kuszob = std::size_t{1} << 16;

// One thread's text in parallel printing: a buffer backed by huge pages,
// reused from round to round, so that it is mapped and faulted in once.
class szoveg_puffer {
 public:
  szoveg_puffer() = default;
  szoveg_puffer(const szoveg_puffer&) = delete;
  szoveg_puffer& operator=(const szoveg_puffer&) = delete;
  ~szoveg_puffer() { nagy_felszabadit(p_, kapacitas_); }

  // Room for `kell` more bytes after the first `hossz`, which are kept.
  char* hely(std::size_t hossz, std::size_t kell) {
    if (kapacitas_ - hossz < kell) {
      constexpr std::size_t kezdo = std::size_t{2} << 20;
      const std::size_t uj = std::max({2 * kapacitas_, hossz + kell, kezdo});
      auto* q = static_cast<char*>(nagy_foglal(uj));
      if (hossz != 0) std::memcpy(q, p_, hossz);
      nagy_felszabadit(p_, kapacitas_);
      p_ = q;
      kapacitas_ = uj;
    }
    return p_ + hossz;
  }
  std::string_view szoveg() const { return {p_, hossz_}; }
  std::size_t hossz_ = 0;

 private:
  char* p_ = nullptr;
  std::size_t kapacitas_ = 0;
};

// The text of rows [eleje, vege) into `ki`.
void sorok_formaz(const sorlista& sorok, std::size_t eleje, std::size_t vege, bool crlf,
                  szoveg_puffer& ki) {
  constexpr std::size_t elore = 16;
  std::size_t hossz = 0;
  for (std::size_t i = eleje; i < vege; ++i) {
    if (i + elore < vege) elore_olvas(sorok[i + elore]);
    const std::string_view bajtok = sor_bajtok(sorok[i]);
    char* const p = ki.hely(hossz, bajtok.size() + 2);
    char* v = dekodol_ide(bajtok, p, ',');
    if (v != p) --v;
    if (crlf) *v++ = '\r';
    *v++ = '\n';
    hossz += static_cast<std::size_t>(v - p);
  }
  ki.hossz_ = hossz;
}

// The rows on `sz` threads: rounds of one block of rows per thread, each
// formatted into a buffer of its own, then written in order.
void sorok_kiir_parhuzamosan(kimenet& ki, const sorlista& sorok, unsigned sz) {
  const std::size_t m = sorok.size();
  std::vector<szoveg_puffer> pufferek(sz);
  const std::size_t kor = sz * darab_sorai;
  for (std::size_t kezdet = 0; kezdet < m; kezdet += kor) {
    const std::size_t db = std::min<std::size_t>(sz, (m - kezdet + darab_sorai - 1) / darab_sorai);
    parhuzamosan(db, sz, [&](std::size_t j) {
      const std::size_t eleje = kezdet + j * darab_sorai;
      sorok_formaz(sorok, eleje, std::min(m, eleje + darab_sorai), ki.crlf(), pufferek[j]);
    });
    for (std::size_t j = 0; j < db; ++j) ki.ir(pufferek[j].szoveg());
  }
}

}  // namespace

void tabla_kiir(kimenet& ki, tabla& t, unsigned szalak) {
  fejlec_kiir(ki, t.nev(), t.oszlopok());
  const std::size_t n = t.sorok().size();
  const unsigned sz = n < parhuzamos_kuszob ? 1 : szalszam(szalak);
  t.rendez(sz);
  if (sz <= 1) {
    elore_olvasva(t.sorok(), [&ki](sor_h s) { sor_kiir_ide(ki, s); });
  } else {
    sorok_kiir_parhuzamosan(ki, t.sorok(), sz);
  }
}

}  // namespace relalg
