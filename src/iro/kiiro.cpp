#include "kiiro.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "feltetel.h"
#include "parhuzamos.h"

namespace relalg {

void kifejezes_kiir(kimenet& ki, std::string_view kifejezes) {
  ki.ir(kifejezes);
  ki.sorvege();
  ki.sorvege();
}

void fejlec_kiir(kimenet& ki, std::string_view nev, const std::vector<tabla::tipus>& oszlopok) {
  // Once per table: the text is built first, in the store's one format.
  std::string fejlec;
  fejlec_hozzafuz(fejlec, nev, oszlopok, ures_fejlec::nyitva);
  ki.ir(fejlec);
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

std::string sor_szovege(sor_h s) {
  std::string r;
  {
    kimenet ki(r);
    sor_kiir(ki, s);
    ki.kiurit();
  }
  if (!r.empty() && r.back() == '\n') r.pop_back();
  return r;
}

namespace {

// Rows formatted by one task of parallel printing: about half a megabyte of
// text, so that the buffers waiting to be written (two per thread) add
// little to the run's peak memory.
constexpr std::size_t darab_sorai = std::size_t{1} << 14;
// The text of one task in parallel printing: a buffer reused from block to
// block, so that it is mapped and faulted in once.
class szoveg_puffer {
 public:
  szoveg_puffer() = default;
  szoveg_puffer(const szoveg_puffer&) = delete;
  szoveg_puffer& operator=(const szoveg_puffer&) = delete;
  ~szoveg_puffer() { nagy_felszabadit(p_, kapacitas_); }

  // Room for `kell` more bytes after the first `hossz`, which are kept.
  char* hely(std::size_t hossz, std::size_t kell) {
    if (kapacitas_ - hossz < kell) {
      constexpr std::size_t kezdo = std::size_t{1} << 19;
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

// True when the row's bit is set, or there are no bits (every row).
inline bool kell(const std::uint64_t* bitek, std::size_t i) {
  return bitek == nullptr || benne_van(bitek, i);
}

// The text of rows [eleje, vege) into `ki`; with `bitek`, of those whose
// bit is set.
template <bool Szurt>
void sorok_formaz(const sorlista& sorok, std::size_t eleje, std::size_t vege, bool crlf,
                  const std::uint64_t* bitek, szoveg_puffer& ki) {
  constexpr std::size_t elore = 16;
  std::size_t hossz = 0;
  for (std::size_t i = eleje; i < vege; ++i) {
    if constexpr (Szurt) {
      if (!kell(bitek, i)) continue;
    }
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

// The text of `darabok` blocks on `szal_db` threads, each block formatted by
// `formaz(j, puffer)` into a buffer of its own and written, in order, as
// soon as it is ready, while the next blocks are being formatted: two
// buffers per thread.
template <class F>
void darabok_kiir_parhuzamosan(kimenet& ki, std::size_t darabok, unsigned szal_db, F formaz) {
  std::vector<szoveg_puffer> pufferek(2 * std::size_t{szal_db});
  sorrendben(
      darabok, szal_db, pufferek.size(),
      [&](std::size_t j, std::size_t h) { formaz(j, pufferek[h]); },
      [&](std::size_t, std::size_t h) { ki.ir(pufferek[h].szoveg()); });
}

void sorok_kiir_parhuzamosan(kimenet& ki, const sorlista& sorok, const std::uint64_t* bitek,
                             unsigned szal_db) {
  const std::size_t m = sorok.size();
  darabok_kiir_parhuzamosan(ki, (m + darab_sorai - 1) / darab_sorai, szal_db,
                            [&](std::size_t j, szoveg_puffer& p) {
                              const std::size_t eleje = j * darab_sorai;
                              const std::size_t vege = std::min(m, eleje + darab_sorai);
                              if (bitek == nullptr) {
                                sorok_formaz<false>(sorok, eleje, vege, ki.crlf(), bitek, p);
                              } else {
                                sorok_formaz<true>(sorok, eleje, vege, ki.crlf(), bitek, p);
                              }
                            });
}

// The rows of a product: for each row of the first operand its values,
// each followed by ",", then the text of each row of the second, line end
// included, formatted once beforehand.
class szorzat_formazo {
 public:
  szorzat_formazo(const sorlista& elso, const sorlista& masodik, bool crlf) : elso_(elso) {
    vegek_.reserve(masodik.size());
    for (const sor_h b : masodik) {
      const std::string_view bajtok = sor_bajtok(b);
      const std::size_t regi = masodik_.size();
      masodik_.resize(regi + bajtok.size() + 2);
      char* const p = masodik_.data() + regi;
      char* v = dekodol_ide(bajtok, p, ',');
      if (v != p) --v;
      if (crlf) *v++ = '\r';
      *v++ = '\n';
      masodik_.resize(regi + static_cast<std::size_t>(v - p));
      vegek_.push_back(masodik_.size());
    }
  }

  // Rows of the first operand [eleje, vege) with every row of the second.
  void formaz(std::size_t eleje, std::size_t vege, szoveg_puffer& ki) const {
    std::size_t hossz = 0;
    for (std::size_t i = eleje; i < vege; ++i) {
      const std::string_view a = sor_bajtok(elso_[i]);
      // The values of `a`, each followed by ",", then at most the longest
      // row of the second operand, for each of its rows.
      const std::size_t kell = vegek_.size() * a.size() + masodik_.size();
      char* const p = ki.hely(hossz, kell);
      char* const elotag_vege = dekodol_ide(a, p, ',');
      const std::size_t elotag = static_cast<std::size_t>(elotag_vege - p);
      char* v = elotag_vege;
      std::size_t b_eleje = 0;
      for (std::size_t j = 0; j < vegek_.size(); ++j) {
        if (j != 0) {
          std::memcpy(v, p, elotag);
          v += elotag;
        }
        const std::size_t b_hossz = vegek_[j] - b_eleje;
        std::memcpy(v, masodik_.data() + b_eleje, b_hossz);
        v += b_hossz;
        b_eleje = vegek_[j];
      }
      hossz += static_cast<std::size_t>(v - p);
    }
    ki.hossz_ = hossz;
  }

  // The same, straight into the output.
  void kiir(kimenet& ki) const {
    std::string elotag;
    for (const sor_h s : elso_) {
      const std::string_view a = sor_bajtok(s);
      elotag.resize(a.size());
      elotag.resize(static_cast<std::size_t>(dekodol_ide(a, elotag.data(), ',') - elotag.data()));
      std::size_t b_eleje = 0;
      for (const std::size_t b_vege : vegek_) {
        ki.ir(elotag);
        ki.ir(std::string_view(masodik_.data() + b_eleje, b_vege - b_eleje));
        b_eleje = b_vege;
      }
    }
  }

  std::size_t elso_sorai() const { return elso_.size(); }
  std::size_t masodik_sorai() const { return vegek_.size(); }

 private:
  const sorlista& elso_;
  std::string masodik_;
  std::vector<std::size_t> vegek_;
};

// The rows of a relation already sorted and without repeats; with `bitek`,
// those whose bit is set.
void sorok_kiir(kimenet& ki, const sorlista& sorok, const std::uint64_t* bitek, unsigned szal_db) {
  if (szal_db > 1) {
    sorok_kiir_parhuzamosan(ki, sorok, bitek, szal_db);
  } else if (bitek == nullptr) {
    elore_olvasva(sorok, [&ki](sor_h s) { sor_kiir_ide(ki, s); });
  } else {
    constexpr std::size_t elore = 16;
    const std::size_t n = sorok.size();
    for (std::size_t i = 0; i < n; ++i) {
      if (!kell(bitek, i)) continue;
      if (i + elore < n) elore_olvas(sorok[i + elore]);
      sor_kiir_ide(ki, sorok[i]);
    }
  }
}

}  // namespace

kiirt_sorok tabla_kiir(kimenet& ki, tabla& t, unsigned szalak) {
  fejlec_kiir(ki, t.nev(), t.oszlopok());
  const unsigned szal_db = szalak_sorokhoz(t.sorok().size(), szalak);
  t.rendez(szal_db);
  const std::uint64_t eleje = ki.pozicio();
  sorok_kiir(ki, t.sorok(), nullptr, szal_db);
  return {eleje, ki.pozicio() - eleje};
}

void rendezett_kiir(kimenet& ki, const tabla& t, unsigned szalak) {
  fejlec_kiir(ki, t.nev(), t.oszlopok());
  sorok_kiir(ki, t.sorok(), nullptr, szalak_sorokhoz(t.sorok().size(), szalak));
}

void kivalasztva_kiir(kimenet& ki, const tabla& t, const std::vector<std::uint64_t>& bitek,
                      unsigned szalak) {
  fejlec_kiir(ki, t.nev(), t.oszlopok());
  sorok_kiir(ki, t.sorok(), bitek.data(), szalak_sorokhoz(t.sorok().size(), szalak));
}

void szorzat_kiir(kimenet& ki, const tabla& fej, const tabla& elso, const tabla& masodik,
                  unsigned szalak) {
  fejlec_kiir(ki, fej.nev(), fej.oszlopok());
  const szorzat_formazo f(elso.sorok(), masodik.sorok(), ki.crlf());
  const std::size_t a = f.elso_sorai();
  const std::size_t b = f.masodik_sorai();
  const unsigned szal_db = szalak_sorokhoz(a * b, szalak);
  if (szal_db <= 1 || a < 2) {
    f.kiir(ki);
    return;
  }
  // Blocks of rows of the first operand, each making about darab_sorai rows.
  const std::size_t darab = std::max<std::size_t>(1, darab_sorai / b);
  darabok_kiir_parhuzamosan(ki, (a + darab - 1) / darab, szal_db,
                            [&](std::size_t j, szoveg_puffer& p) {
                              const std::size_t eleje = j * darab;
                              f.formaz(eleje, std::min(a, eleje + darab), p);
                            });
}

void eredmeny_kiir(kimenet& ki, kiertekelt& e, unsigned szalak,
                   const kiirt_sorok* betoltott_sorai) {
  if (e.szorzat) {
    szorzat_kiir(ki, e.t, e.szorzat->elso, e.szorzat->masodik, szalak);
  } else if (e.kivalasztott) {
    kivalasztva_kiir(ki, *e.betoltott, *e.kivalasztott, szalak);
  } else if (e.betoltott != nullptr) {
    // A loaded table as the result: its rows' text, once written, is
    // copied rather than made again.
    if (betoltott_sorai != nullptr) {
      fejlec_kiir(ki, e.betoltott->nev(), e.betoltott->oszlopok());
      if (ki.ismetel(betoltott_sorai->eleje, betoltott_sorai->hossz)) return;
      sorok_kiir(ki, e.betoltott->sorok(), nullptr,
                 szalak_sorokhoz(e.betoltott->sorok().size(), szalak));
      return;
    }
    rendezett_kiir(ki, *e.betoltott, szalak);
  } else {
    tabla_kiir(ki, e.t, szalak);
  }
}

// The relation's own printing (declared with its interface in tabla.h) is
// defined here, with the writers, so that the store does not depend on them.
void tabla::kiir(kimenet& f) { tabla_kiir(f, *this); }

}  // namespace relalg
