#include "muveletek.h"

#include <algorithm>
#include <bit>
#include <optional>
#include <string>
#include <unordered_map>

#include "fejlec_algebra.h"
#include "feltetel.h"
#include "memoria.h"
#include "osszefuzes.h"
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

// A relation without rows named like `elso`, with `oszlopok`, in its arena,
// reading data lines of as many values.
tabla uj_fejlec(const tabla& elso, oszloplista oszlopok) {
  tabla r = elso.ures_masolat();
  r.oszlopokat_allit(std::move(oszlopok));
  r.set_meret(static_cast<std::int32_t>(r.oszlopok().size()));
  return r;
}

// Merging costs the size of both operands, appending only that of the
// second: a long chain of unions that each add a few rows must not pay for
// the whole inner result at every level, so merging is kept for operands of
// comparable size.
bool osszefesulheto(const tabla& elso, const tabla& masodik) {
  const std::size_t kisebb_db = std::min(elso.sorok().size(), masodik.sorok().size());
  const std::size_t nagyobb_db = std::max(elso.sorok().size(), masodik.sorok().size());
  return elso.osszefesulheto(masodik) && kisebb_db != 0 && kisebb_db * 8 >= nagyobb_db;
}

}  // namespace

tabla exec_union(tabla elso, const tabla& masodik, unsigned szalak) {
  if (!osszefesulheto(elso, masodik)) {
    elso.sorokat_hozzaad(masodik);
    return elso;
  }
  elso.osszefesul(masodik, szalak);
  return elso;
}

tabla exec_union_megtartva(const tabla& elso, const tabla& masodik, unsigned szalak) {
  if (!osszefesulheto(elso, masodik)) return exec_union(tabla(elso), masodik, szalak);
  return elso.osszefesulve(masodik, szalak);
}

tabla exec_minu(tabla elso, const tabla& masodik, unsigned szalak) {
  if (masodik.get_size() == 0) return elso;
  elso.masik_szerint_megtart(masodik, false, szalak);
  return elso;
}

tabla szorzat_fejlec(const tabla& elso, const tabla& masodik) {
  return uj_fejlec(elso, szorzat_oszlopai(elso.oszlopok(), masodik.oszlopok()));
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
                     elso.taroloja().foglalt_bajtok(), korlat)) {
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

  osszefuzott_sorok sorok(elso, masodik, r, as.size() * bs.size());
  std::string munka;
  for (std::size_t i = 0; i < as.size(); ++i) {
    const sor_h a = as[i];
    const std::size_t a_szam = ertekszam(a);
    if (b_szabalyos && a_szam == a_oszlop) {
      sorok.mindegyikkel(i);
      continue;
    }
    // Padded or cut to the product's width.
    for (std::size_t j = 0; j < bs.size(); ++j) {
      const sor_h b = bs[j];
      munka.clear();
      if (a_szam >= osszes) {
        munka.append(sor_bajtok(a).substr(0, elso_ertekek_hossza(a, osszes)));
      } else {
        munka.append(sor_bajtok(a));
        const std::size_t marad = osszes - a_szam;
        munka.append(sor_bajtok(b).substr(0, elso_ertekek_hossza(b, marad)));
        for (std::size_t k = std::min(marad, b_szam[j]); k < marad; ++k)
          munka.append(ures_ertek_kodja);
      }
      sorok.mas_sor(munka);
    }
  }
  r.sorokat_allit(std::move(sorok));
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
  vetit(sorok, oszlopszam, marad, t.taroloja(), [&](sor_h uj) { sorok[m++] = uj; });
  sorok.resize(m);
  t.sorokat_allit(std::move(sorok));
  return t;
}

tabla exec_proj_megtartva(const tabla& t, const std::vector<char>& marad) {
  if (mind_megmarad(marad)) return t;
  tabla r = t.ures_masolat();
  r.oszlopokat_allit(vetitett_oszlopok(t.oszlopok(), marad));
  sorlista ki;
  vetit(t.sorok(), t.oszlopok().size(), marad, r.taroloja(), [&](sor_h uj) { ki.push_back(uj); });
  r.sorokat_allit(std::move(ki));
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

namespace {

// The keys of rows on several columns: each row's values at those columns,
// encoded, one after the other, copied into `tar`.
struct kulcsok {
  std::vector<std::string_view> k;
  std::string tar;
};

// The key of one row, built in `munka` when it has several columns.
std::string_view kulcsa(sor_h s, const std::vector<std::size_t>& oszlopok, std::string& munka) {
  if (oszlopok.size() == 1) return kodolt_adat(s, oszlopok[0]);
  munka.clear();
  for (const std::size_t o : oszlopok) munka.append(kodolt_adat(s, o));
  return munka;
}

// Fills `r` in place: its views point into its own copy, which a move of a
// short string would not keep.
void kulcsokat_gyujt(const sorlista& sorok, const std::vector<std::size_t>& oszlopok, kulcsok& r) {
  r.k.resize(sorok.size());
  // Copied first, viewed afterwards: the copy grows as it goes.
  std::vector<std::size_t> vegek(sorok.size());
  std::string munka;
  for (std::size_t j = 0; j < sorok.size(); ++j) {
    r.tar.append(kulcsa(sorok[j], oszlopok, munka));
    vegek[j] = r.tar.size();
  }
  std::size_t eleje = 0;
  for (std::size_t j = 0; j < sorok.size(); ++j) {
    r.k[j] = std::string_view(r.tar).substr(eleje, vegek[j] - eleje);
    eleje = vegek[j];
  }
}

// A hash index of the rows' keys (their values at some columns): for a key,
// the positions of the rows whose key equals it, in order. Open addressing;
// each slot holds the key's hash (upper half) and the first position plus
// one (lower half), so that most probes that miss never read a row. A key
// of one column is read from the row when needed; keys of several columns
// are copied once (kulcsokat_gyujt).
class kulcs_index {
 public:
  kulcs_index(const kulcs_index&) = delete;
  kulcs_index& operator=(const kulcs_index&) = delete;
  kulcs_index(const sorlista& sorok, const std::vector<std::size_t>& oszlopok)
      : sorok_(sorok),
        oszlop_(oszlopok.size() == 1 ? oszlopok[0] : 0),
        kovetkezo_(sorok.size(), 0) {
    if (oszlopok.size() != 1) kulcsokat_gyujt(sorok, oszlopok, tobb_);
    egy_ = oszlopok.size() == 1;
    const std::size_t n = sorok.size();
    if (n >= 0xFFFFFFFFu) throw memoria_hiba();
    helyek_.assign(std::bit_ceil(n + n / 2 + 16), 0);
    maszk_ = helyek_.size() - 1;
    // From the last row back, so that each chain lists its rows in order.
    for (std::size_t j = n; j-- > 0;) {
      const std::string_view k = kulcs(j);
      const std::uint64_t h = sor_hash(k);
      const std::uint64_t felso = h >> 32;
      std::size_t i = h & maszk_;
      for (;;) {
        const std::uint64_t x = helyek_[i];
        if (x == 0) {
          helyek_[i] = (felso << 32) | (j + 1);
          ++kulonbozo_;
          break;
        }
        if ((x >> 32) == felso && kulcs((x & 0xFFFFFFFFu) - 1) == k) {
          kovetkezo_[j] = static_cast<std::uint32_t>(x & 0xFFFFFFFFu);
          helyek_[i] = (felso << 32) | (j + 1);
          break;
        }
        i = (i + 1) & maszk_;
      }
    }
  }

  // The first position of a row whose key equals `k`, plus one; 0 for none.
  std::uint32_t elso(std::string_view k) const {
    const std::uint64_t h = sor_hash(k);
    const std::uint64_t felso = h >> 32;
    std::size_t i = h & maszk_;
    for (;;) {
      const std::uint64_t x = helyek_[i];
      if (x == 0) return 0;
      const auto j = static_cast<std::uint32_t>(x & 0xFFFFFFFFu);
      if ((x >> 32) == felso && kulcs(j - 1) == k) return j;
      i = (i + 1) & maszk_;
    }
  }
  // The next position after `j` (plus one) with the same key, plus one.
  std::uint32_t utana(std::uint32_t j) const { return kovetkezo_[j - 1]; }
  std::size_t kulonbozo() const { return kulonbozo_; }

 private:
  std::string_view kulcs(std::size_t j) const {
    return egy_ ? kodolt_adat(sorok_[j], oszlop_) : tobb_.k[j];
  }

  const sorlista& sorok_;
  std::size_t oszlop_;
  bool egy_ = false;
  kulcsok tobb_;
  // Taken through nagy_foglal, so that they count against the memory limit.
  nagy_vektor<std::uint32_t> kovetkezo_;
  nagy_vektor<std::uint64_t> helyek_;
  std::size_t maszk_ = 0;
  std::size_t kulonbozo_ = 0;
};

// Calls f(i, j) for every position i of a row of `elso` (in order) and
// every position j of a row of `masodik` whose key equals its (in order).
template <class F>
void egyezo_parok(const sorlista& as, const std::vector<std::size_t>& a_kulcs,
                  const kulcs_index& index, F f) {
  std::string munka;
  constexpr std::size_t elore = 16;
  for (std::size_t i = 0; i < as.size(); ++i) {
    if (i + elore < as.size()) elore_olvas(as[i + elore]);
    for (std::uint32_t j = index.elso(kulcsa(as[i], a_kulcs, munka)); j != 0; j = index.utana(j)) {
      f(i, j - 1);
    }
  }
}

}  // namespace

tabla exec_join(const tabla& elso, const tabla& masodik, const kozos_oszlopok& k,
                std::size_t korlat) {
  const bool teljes = teljes_szelessegu(elso) && teljes_szelessegu(masodik);
  if (k.elso.empty() || !teljes) {
    // The definition itself: the product, the rows whose common columns
    // agree, the columns of the first operand and the second's own.
    tabla r = exec_prod(elso, masodik, korlat);
    const std::size_t n = elso.oszlopok().size();
    r.sorokat_megtart([&](std::size_t, sor_h s) {
      for (std::size_t p = 0; p < k.elso.size(); ++p) {
        if (kodolt_adat(s, k.elso[p]) != kodolt_adat(s, n + k.masodik[p])) return false;
      }
      return true;
    });
    std::vector<char> marad(n, 1);
    marad.insert(marad.end(), k.masodik_sajat.begin(), k.masodik_sajat.end());
    return exec_proj(std::move(r), marad);
  }
  tabla r = uj_fejlec(elso, illesztes_oszlopai(elso.oszlopok(), masodik.oszlopok(), k));
  const sorlista& bs = masodik.sorok();
  const kulcs_index index(bs, k.masodik);
  // The second operand's own values of a row: a view into the row when they
  // are its last columns, copied otherwise.
  std::size_t elso_sajat = k.masodik_sajat.size();
  while (elso_sajat > 0 && k.masodik_sajat[elso_sajat - 1] != 0) --elso_sajat;
  const bool vegen =
      std::find(k.masodik_sajat.begin(),
                k.masodik_sajat.begin() + static_cast<std::ptrdiff_t>(elso_sajat),
                1) == k.masodik_sajat.begin() + static_cast<std::ptrdiff_t>(elso_sajat);
  std::string munka;
  const auto sajat = [&](sor_h b) -> std::string_view {
    if (vegen) return sor_bajtok(b).substr(elso_ertekek_hossza(b, elso_sajat));
    munka.clear();
    ertek_bejaro be(b);
    for (std::size_t o = 0; !be.vege(); ++o) {
      const std::string_view e = be.kovetkezo();
      if (k.masodik_sajat[o] != 0) munka.append(e);
    }
    return munka;
  };
  // Each row of the first operand followed by the own values of the agreeing
  // rows of the second (which differ only there).
  osszefuzott_sorok sorok(elso, masodik, r, std::max(elso.sorok().size(), bs.size()));
  egyezo_parok(elso.sorok(), k.elso, index,
               [&](std::size_t i, std::size_t j) { sorok.hozzaad(i, sajat(bs[j])); });
  r.sorokat_allit(std::move(sorok));
  return r;
}

tabla illesztes_jeloltjei(const tabla& elso, const tabla& masodik,
                          const std::vector<std::size_t>& elso_kulcs,
                          const std::vector<std::size_t>& masodik_kulcs, std::size_t korlat) {
  if (elso_kulcs.empty()) return exec_prod(elso, masodik, korlat);
  tabla r = szorzat_fejlec(elso, masodik);
  const sorlista& bs = masodik.sorok();
  const kulcs_index index(bs, masodik_kulcs);
  // A subset of the product's rows, in its order.
  osszefuzott_sorok sorok(elso, masodik, r, std::max(elso.sorok().size(), bs.size()));
  egyezo_parok(elso.sorok(), elso_kulcs, index,
               [&](std::size_t i, std::size_t j) { sorok.hozzaad(i, j); });
  r.sorokat_allit(std::move(sorok));
  return r;
}

tabla exec_inter(tabla elso, const tabla& masodik) {
  if (masodik.get_size() == 0) {
    elso.sorokat_megtart([](std::size_t, sor_h) { return false; });
    return elso;
  }
  elso.masik_szerint_megtart(masodik, true, 1);
  return elso;
}

tabla exec_semi(tabla elso, const tabla& masodik, const kozos_oszlopok& k, bool anti) {
  if (k.elso.empty()) {
    const bool marad = masodik.sorok().empty() == anti;
    elso.sorokat_megtart([marad](std::size_t, sor_h) { return marad; });
    return elso;
  }
  const kulcs_index index(masodik.sorok(), k.masodik);
  std::string munka;
  elso.sorokat_megtart(
      [&](std::size_t, sor_h a) { return (index.elso(kulcsa(a, k.elso, munka)) != 0) != anti; });
  return elso;
}

tabla exec_div(const tabla& elso, const tabla& masodik, const kozos_oszlopok& k) {
  const std::vector<char> marad = hanyados_marad(elso.oszlopok(), k);
  tabla r = uj_fejlec(elso, vetitett_oszlopok(elso.oszlopok(), marad));
  std::vector<std::size_t> x_oszlopok;
  for (std::size_t i = 0; i < marad.size(); ++i) {
    if (marad[i] != 0) x_oszlopok.push_back(i);
  }
  // Each distinct row of the second operand gets a number; a combination
  // of the first operand's other columns is kept when it occurs with as many
  // distinct numbers as there are.
  const kulcs_index index(masodik.sorok(), k.masodik);
  const std::size_t kell = index.kulonbozo();
  // A repeated row of the first operand would be counted twice.
  std::optional<sorhalmaz> latott;
  if (!elso.rendezett()) latott.emplace(elso.sorok().size());
  tarolo& tar = r.taroloja();
  sorlista sorok;
  std::string y_munka;
  std::string x;
  // A sorted first operand whose kept columns come first: the rows of one
  // combination lie one after the other (rows sort by their bytes, and a
  // combination is the same first bytes), so each is counted as its rows
  // pass, without a table of the combinations.
  bool elol = elso.rendezett();
  for (std::size_t i = 0; i < x_oszlopok.size(); ++i) elol = elol && x_oszlopok[i] == i;
  if (elol) {
    std::string elozo;
    bool van = false;
    std::size_t db = 0;
    const auto lezar = [&] {
      if (van && db == kell) sorok.push_back(tar.tarol(elozo));
    };
    for (const sor_h a : elso.sorok()) {
      x.clear();
      for (const std::size_t o : x_oszlopok) x.append(kodolt_adat(a, o));
      if (!van || x != elozo) {
        lezar();
        elozo.swap(x);
        van = true;
        db = 0;
      }
      if (kell != 0 && index.elso(kulcsa(a, k.elso, y_munka)) != 0) ++db;
    }
    lezar();
    r.sorokat_allit(std::move(sorok));
    return r;
  }
  std::unordered_map<std::string_view, std::size_t> hanyszor;
  for (const sor_h a : elso.sorok()) {
    if (latott && !latott->betesz(a)) continue;
    if (kell != 0 && index.elso(kulcsa(a, k.elso, y_munka)) == 0) continue;
    x.clear();
    for (const std::size_t o : x_oszlopok) x.append(kodolt_adat(a, o));
    auto it = hanyszor.find(x);
    if (it == hanyszor.end()) {
      const sor_h uj = tar.tarol(x);
      sorok.push_back(uj);
      it = hanyszor.emplace(sor_bajtok(uj), 0).first;
    }
    ++it->second;
  }
  if (kell != 0) {
    std::size_t m = 0;
    for (const sor_h s : sorok) {
      if (hanyszor.find(sor_bajtok(s))->second == kell) sorok[m++] = s;
    }
    sorok.resize(m);
  }
  r.sorokat_allit(std::move(sorok));
  return r;
}

}  // namespace relalg
