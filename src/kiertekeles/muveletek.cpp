#include "muveletek.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>

#include "fejlec_algebra.h"
#include "feltetel.h"
#include "memoria.h"
#include "sorhalmaz.h"
#include "uzenetek.h"

namespace relalg {

namespace {

// Number of encoded bytes taken by the first `k` values of a row (all of it
// when the row has fewer).
std::size_t elso_ertekek_hossza(sor_h s, std::size_t k) {
  ertek_bejaro b(s);
  for (std::size_t i = 0; i < k && b.atugrik(); ++i) {
  }
  return static_cast<std::size_t>(b.hely() - sor_adat(s));
}

constexpr std::string_view ures_ertek{"\0", 1};

}  // namespace

namespace {

// Merging costs the size of both operands, appending only that of the
// second: a long chain of unions that each add a few rows must not pay for
// the whole inner result at every level, so merging is kept for operands of
// comparable size.
bool osszefesulheto(const tabla& elso, const tabla& masodik) {
  const std::size_t kisebb_db = std::min(elso.sorok().size(), masodik.sorok().size());
  const std::size_t nagyobb_db = std::max(elso.sorok().size(), masodik.sorok().size());
  return elso.rendezett() && masodik.rendezett() && elso.taroloja() == masodik.taroloja() &&
         kisebb_db != 0 && kisebb_db * 8 >= nagyobb_db;
}

// Both sorted: merges them, dropping the rows they share, and the result is
// sorted too. Repeats and order inside a result are never seen: printing
// sorts and drops repeats anyway.
sorlista osszefesul(const sorlista& as, const sorlista& bs) {
  sorlista r;
  r.reserve(as.size() + bs.size());
  constexpr std::size_t elore = 16;
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < as.size() && j < bs.size()) {
    if (i + elore < as.size()) elore_olvas(as[i + elore]);
    if (j + elore < bs.size()) elore_olvas(bs[j + elore]);
    const int c = sor_hasonlit(as[i], bs[j]);
    if (c < 0) {
      r.push_back(as[i++]);
    } else if (c > 0) {
      r.push_back(bs[j++]);
    } else {
      r.push_back(as[i++]);
      ++j;
    }
  }
  r.insert(r.end(), as.begin() + static_cast<std::ptrdiff_t>(i), as.end());
  r.insert(r.end(), bs.begin() + static_cast<std::ptrdiff_t>(j), bs.end());
  return r;
}

}  // namespace

tabla exec_union(tabla elso, const tabla& masodik) {
  if (!osszefesulheto(elso, masodik)) {
    elso.sorokat_hozzaad(masodik);
    return elso;
  }
  elso.sorokat_allit(osszefesul(elso.sorok(), masodik.sorok()), sorrend::rendezett_egyedi);
  return elso;
}

tabla exec_union_megtartva(const tabla& elso, const tabla& masodik) {
  if (!osszefesulheto(elso, masodik)) return exec_union(tabla(elso), masodik);
  tabla r = elso.ures_masolat();
  r.sorokat_allit(osszefesul(elso.sorok(), masodik.sorok()), sorrend::rendezett_egyedi);
  return r;
}

tabla exec_minu(tabla elso, const tabla& masodik) {
  if (masodik.get_size() == 0) return elso;
  if (elso.rendezett() && masodik.rendezett()) {
    // Both sorted: one merging walk finds the common rows.
    const sorlista& sorok = elso.sorok();
    const sorlista& bs = masodik.sorok();
    constexpr std::size_t elore = 16;
    std::size_t j = 0;
    elso.sorokat_megtart([&](std::size_t i, sor_h a) {
      if (i + elore < sorok.size()) elore_olvas(sorok[i + elore]);
      int r = 1;
      while (j < bs.size()) {
        if (j + elore < bs.size()) elore_olvas(bs[j + elore]);
        r = sor_hasonlit(bs[j], a);
        if (r >= 0) break;
        ++j;
      }
      return r != 0;
    });
    return elso;
  }
  sorhalmaz h(masodik.sorok().size());
  for (const sor_h s : masodik.sorok()) h.betesz(s);
  elso.sorokat_megtart([&h](std::size_t, sor_h s) { return !h.benne(s); });
  return elso;
}

tabla szorzat_fejlec(const tabla& elso, const tabla& masodik) {
  tabla r(elso.taroloja());
  r.set_nev(elso.get_nev());
  r.oszlopokat_allit(szorzat_oszlopai(elso.oszlopok(), masodik.oszlopok()));
  r.set_meret(static_cast<std::int32_t>(r.oszlopok().size()));
  return r;
}

void szorzat_ellenoriz(const tabla& elso, const tabla& masodik, std::size_t korlat) {
  const sorlista& as = elso.sorok();
  const sorlista& bs = masodik.sorok();
  if (as.empty() || bs.empty()) return;
  // Decide from the operand sizes, and the rows the run already holds,
  // whether the result can be held at all.
  std::size_t a_bajt = 0;
  std::size_t b_bajt = 0;
  for (const sor_h s : as) a_bajt += sor_hossz(s);
  for (const sor_h s : bs) b_bajt += sor_hossz(s);
  if (!szorzat_elfer(as.size(), bs.size(), a_bajt, b_bajt,
                     elso.oszlopok().size() + masodik.oszlopok().size(),
                     elso.taroloja()->foglalt_bajtok(), korlat)) {
    throw szorzat_memoria_hiba();
  }
}

bool teljes_szelessegu(const tabla& t) {
  const std::size_t n = t.oszlopok().size();
  return std::all_of(t.sorok().begin(), t.sorok().end(),
                     [n](sor_h s) { return ertekszam(s) == n; });
}

tabla exec_prod(const tabla& elso, const tabla& masodik, std::size_t korlat) {
  tabla r = szorzat_fejlec(elso, masodik);
  const sorlista& as = elso.sorok();
  const sorlista& bs = masodik.sorok();
  if (as.empty() || bs.empty()) return r;
  szorzat_ellenoriz(elso, masodik, korlat);

  const std::size_t osszes = r.oszlopok().size();
  const std::size_t a_oszlop = elso.oszlopok().size();
  const std::size_t b_oszlop = masodik.oszlopok().size();
  std::vector<std::size_t> b_szam(bs.size());
  bool b_szabalyos = true;
  for (std::size_t j = 0; j < bs.size(); ++j) {
    b_szam[j] = ertekszam(bs[j]);
    b_szabalyos = b_szabalyos && b_szam[j] == b_oszlop;
  }

  tarolo& tar = *r.taroloja();
  sorlista sorok;
  sorok.reserve(as.size() * bs.size());
  std::string munka;
  // Sorted operands of full-width rows give a sorted product.
  bool rendezett = elso.rendezett() && masodik.rendezett() && b_szabalyos;
  for (const sor_h a : as) {
    const std::size_t a_szam = ertekszam(a);
    rendezett = rendezett && a_szam == a_oszlop;
    if (b_szabalyos && a_szam == a_oszlop) {
      const std::string_view a_bajtok = sor_bajtok(a);
      for (const sor_h b : bs) sorok.push_back(tar.tarol(a_bajtok, sor_bajtok(b)));
      continue;
    }
    for (std::size_t j = 0; j < bs.size(); ++j) {
      const sor_h b = bs[j];
      munka.clear();
      if (a_szam >= osszes) {
        munka.append(sor_bajtok(a).substr(0, elso_ertekek_hossza(a, osszes)));
      } else {
        munka.append(sor_bajtok(a));
        const std::size_t marad = osszes - a_szam;
        munka.append(sor_bajtok(b).substr(0, elso_ertekek_hossza(b, marad)));
        for (std::size_t k = std::min(marad, b_szam[j]); k < marad; ++k) munka.append(ures_ertek);
      }
      sorok.push_back(tar.tarol(munka));
    }
  }
  r.sorokat_allit(std::move(sorok), rendezett ? sorrend::rendezett_egyedi : sorrend::rendezetlen);
  return r;
}

bool mind_megmarad(const std::vector<char>& marad) {
  return std::find(marad.begin(), marad.end(), 0) == marad.end();
}

tabla exec_proj(tabla t, const std::vector<std::string_view>& nevek) {
  const std::vector<char> marad = megmarado_oszlopok(t.oszlopok(), nevek);
  return exec_proj(std::move(t), marad);
}

namespace {

// Each row of `sorok` cut to the kept columns, handed to `ir` unless an
// equal one was: values past the last column (rows longer than the schema)
// are kept. Rows that become equal are stored once: repeats are never seen,
// since printing drops them anyway, and few distinct rows are cheap to sort.
template <class F>
void vetit(const sorlista& sorok, std::size_t oszlopszam, const std::vector<char>& marad,
           tarolo& tar, F ir) {
  std::string munka;
  sorhalmaz mar_van;
  for (const sor_h s : sorok) {
    munka.clear();
    ertek_bejaro b(s);
    for (std::size_t i = 0; !b.vege(); ++i) {
      const std::string_view e = b.kovetkezo();
      if (i >= oszlopszam || marad[i] != 0) munka.append(e);
    }
    if (mar_van.keres(munka) != nullptr) continue;
    const sor_h uj = tar.tarol(munka);
    mar_van.betesz(uj);
    ir(uj);
  }
}

}  // namespace

tabla exec_proj(tabla t, const std::vector<char>& marad) {
  if (mind_megmarad(marad)) return t;
  const std::size_t oszlopszam = t.oszlopok().size();
  t.oszlopokat_allit(vetitett_oszlopok(t.oszlopok(), marad));
  // The rows are rewritten in place: the m-th kept row never lies past the
  // row it comes from.
  sorlista sorok = t.sorokat_kivesz();
  std::size_t m = 0;
  vetit(sorok, oszlopszam, marad, *t.taroloja(), [&](sor_h uj) { sorok[m++] = uj; });
  sorok.resize(m);
  t.sorokat_allit(std::move(sorok), sorrend::rendezetlen);
  return t;
}

tabla exec_proj_megtartva(const tabla& t, const std::vector<char>& marad) {
  if (mind_megmarad(marad)) return t;
  tabla r = t.ures_masolat();
  r.oszlopokat_allit(vetitett_oszlopok(t.oszlopok(), marad));
  sorlista ki;
  vetit(t.sorok(), t.oszlopok().size(), marad, *t.taroloja(), [&](sor_h uj) { ki.push_back(uj); });
  r.sorokat_allit(std::move(ki), sorrend::rendezetlen);
  return r;
}

tabla exec_ren(tabla t, std::string_view uj_nev) {
  fejlec uj = atnevezett(fejlece(t), uj_nev);
  t.set_nev(std::move(uj.nev));
  for (std::size_t i = 0; i < uj.oszlopok.size(); ++i) {
    t.set_attributum(static_cast<int>(i), std::move(uj.oszlopok[i].nev));
  }
  return t;
}

tabla exec_sel(tabla t, const std::vector<std::uint64_t>& sorok) {
  t.sorokat_megtart([&sorok](std::size_t i, sor_h) { return benne_van(sorok.data(), i); });
  return t;
}

tabla exec_sel_megtartva(const tabla& t, const std::vector<std::uint64_t>& sorok) {
  std::size_t m = 0;
  for (const std::uint64_t w : sorok) m += static_cast<std::size_t>(std::popcount(w));
  return t.megtartott_sorok([&sorok](std::size_t i, sor_h) { return benne_van(sorok.data(), i); },
                            m);
}

}  // namespace relalg
