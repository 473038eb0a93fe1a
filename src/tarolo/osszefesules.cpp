// The merging of sorted rows, the one home of it: runs merged into a
// relation (a tournament of losers, on several threads by ranges of keys cut
// at the runs' samples), two sorted relations merged (union), and the merging
// walk that keeps the rows of one found in the other (difference,
// intersection); the last two on several threads by ranges of keys cut at
// rows of the first.
#include <algorithm>
#include <cassert>
#include <cstring>
#include <utility>

#include "parhuzamos.h"
#include "sorhalmaz.h"
#include "tabla.h"

namespace relalg {

namespace {

// A run's rows not yet taken: the next one, its key, and the end of the
// part of the run being merged (past its last byte).
struct kurzor {
  std::uint64_t kulcs = 0;
  sor_h s = nullptr;
  const unsigned char* vege = nullptr;
};

const unsigned char* utana(sor_h s) {
  const std::string_view bajtok = sor_bajtok(s);
  return reinterpret_cast<const unsigned char*>(bajtok.data() + bajtok.size());
}

// The rows of the cursors' parts, each sorted and without repeats, merged
// into `ki` (room for all of them): sorted, without repeats. Returns how
// many were written.
std::size_t tornaval(std::vector<kurzor> k, sor_h* ki) {
  // A tournament of losers over the runs' next rows: each row taken costs
  // one comparison per level, mostly of the first eight bytes alone. The
  // rows of a run lie one after the other.
  std::erase_if(k, [](const kurzor& c) { return c.s == nullptr || c.s == c.vege; });
  if (k.empty()) return 0;
  for (kurzor& c : k) c.kulcs = elotag_kulcs(c.s);
  std::size_t levelek = 1;
  while (levelek < k.size()) levelek *= 2;
  // Missing and spent runs have no row (s == nullptr) and lose to all.
  k.resize(levelek);
  const auto elobb = [&k](std::size_t a, std::size_t b) {
    const kurzor& x = k[a];
    const kurzor& y = k[b];
    if (y.s == nullptr) return x.s != nullptr;
    if (x.s == nullptr) return false;
    if (x.kulcs != y.kulcs) return x.kulcs < y.kulcs;
    return sor_hasonlit(x.s, y.s) < 0;
  };
  // vesztes[n] holds the loser of node n's match; the winner goes up.
  std::vector<std::size_t> vesztes(levelek);
  std::vector<std::size_t> gyoztes(2 * levelek);
  for (std::size_t i = 0; i < levelek; ++i) gyoztes[levelek + i] = i;
  for (std::size_t n = levelek - 1; n >= 1; --n) {
    const std::size_t a = gyoztes[2 * n];
    const std::size_t b = gyoztes[2 * n + 1];
    const bool a_elobb = elobb(a, b);
    gyoztes[n] = a_elobb ? a : b;
    vesztes[n] = a_elobb ? b : a;
  }
  std::size_t elso = gyoztes[1];
  std::size_t m = 0;
  std::uint64_t utolso_kulcs = 0;
  while (k[elso].s != nullptr) {
    kurzor& c = k[elso];
    if (m == 0 || c.kulcs != utolso_kulcs || !sor_egyenlo(c.s, ki[m - 1])) {
      ki[m++] = c.s;
      utolso_kulcs = c.kulcs;
    }
    const unsigned char* kov = utana(c.s);
    if (kov == c.vege) {
      c.s = nullptr;
    } else {
      c.s = kov;
      c.kulcs = elotag_kulcs(kov);
    }
    // Replays the matches on the way from the run's leaf to the top.
    for (std::size_t n = (levelek + elso) / 2; n >= 1; n /= 2) {
      if (elobb(vesztes[n], elso)) std::swap(vesztes[n], elso);
    }
  }
  return m;
}

// Where the run's rows not less than `hatar` begin, and how many rows lie
// before that: found among the run's samples, then walked to.
std::pair<sor_h, std::size_t> futam_also_korlat(const tabla::futam& f, sor_h hatar) {
  const auto kisebb_sor = [](sor_h a, sor_h b) { return sor_hasonlit(a, b) < 0; };
  const auto m = std::lower_bound(f.mintak.begin(), f.mintak.end(), hatar, kisebb_sor);
  if (m == f.mintak.begin()) return {f.eleje, 0};
  std::size_t i = static_cast<std::size_t>(m - f.mintak.begin() - 1);
  sor_h s = f.mintak[i];
  i *= tabla::futam::minta_koz;
  while (s != f.vege && sor_hasonlit(s, hatar) < 0) {
    s = utana(s);
    ++i;
  }
  return {s, i};
}

// The frame of every merge on several threads: the rows are cut into
// ranges of keys, so that equal rows fall into one range and the ranges'
// rows, one range after the other, are the whole merge. Range r is merged
// by osszefesul(r, ide) on a thread of its own, writing from `ki` +
// eleje[r] (where the rows of the ranges before it would end without
// repeats, so that it has room for all of its own) and returning how many
// it wrote; the gaps the repeats leave are closed afterwards. Returns how
// many rows were written in all.
template <class F>
std::size_t tartomanyonkent(sor_h* ki, const std::vector<std::size_t>& eleje, unsigned szal_db,
                            F osszefesul) {
  const std::size_t reszek = eleje.size() - 1;
  std::vector<std::size_t> irt(reszek);
  parhuzamosan(reszek, szal_db, [&](std::size_t r) { irt[r] = osszefesul(r, ki + eleje[r]); });
  // A repeat across two ranges cannot be: the ranges hold different keys.
  std::size_t m = 0;
  for (std::size_t r = 0; r < reszek; ++r) {
    if (m != eleje[r]) std::memmove(ki + m, ki + eleje[r], irt[r] * sizeof(sor_h));
    m += irt[r];
  }
  return m;
}

// The rows of `futamok`, each a piece of rows sorted and without repeats,
// merged into `ki`: sorted, without repeats. Many rows are cut into ranges
// of keys at rows drawn from the runs' samples, each range merged on a
// thread of its own (tartomanyonkent).
void futamok_osszefesul(const std::vector<tabla::futam>& futamok, sorlista& ki, unsigned szalak) {
  std::vector<kurzor> k;
  std::size_t osszes = 0;
  for (const tabla::futam& f : futamok) {
    if (f.sorok == 0) continue;
    k.push_back({0, f.eleje, f.vege});
    osszes += f.sorok;
  }
  ki.resize(osszes);
  const unsigned szal_db = szalak_sorokhoz(osszes, szalak);
  if (szal_db <= 1 || k.size() < 2) {
    ki.resize(tornaval(std::move(k), ki.data()));
    return;
  }
  std::vector<const tabla::futam*> teli;
  std::vector<sor_h> mintak;
  for (const tabla::futam& f : futamok) {
    if (f.sorok == 0) continue;
    teli.push_back(&f);
    mintak.insert(mintak.end(), f.mintak.begin(), f.mintak.end());
  }
  std::sort(mintak.begin(), mintak.end(), [](sor_h a, sor_h b) { return sor_hasonlit(a, b) < 0; });
  // A few ranges per thread, so that a thread done early takes another.
  const std::size_t reszek = std::min<std::size_t>(4 * std::size_t{szal_db}, mintak.size());
  // hatar[r][f]: where range r begins in run f, and the rows before it.
  std::vector<std::vector<std::pair<sor_h, std::size_t>>> hatar(reszek + 1);
  for (const tabla::futam* f : teli) {
    hatar[0].emplace_back(f->eleje, 0);
    hatar[reszek].emplace_back(f->vege, f->sorok);
  }
  parhuzamosan(reszek - 1, szal_db, [&](std::size_t j) {
    const sor_h h = mintak[(j + 1) * mintak.size() / reszek];
    for (const tabla::futam* f : teli) hatar[j + 1].push_back(futam_also_korlat(*f, h));
  });
  std::vector<std::size_t> eleje(reszek + 1, 0);
  for (std::size_t r = 0; r < reszek; ++r) {
    std::size_t db = 0;
    for (std::size_t f = 0; f < teli.size(); ++f) db += hatar[r + 1][f].second - hatar[r][f].second;
    eleje[r + 1] = eleje[r] + db;
  }
  ki.resize(tartomanyonkent(ki.data(), eleje, szal_db, [&](std::size_t r, sor_h* ide) {
    std::vector<kurzor> kr;
    kr.reserve(teli.size());
    for (std::size_t f = 0; f < teli.size(); ++f)
      kr.push_back({0, hatar[r][f].first, hatar[r + 1][f].first});
    return tornaval(std::move(kr), ide);
  }));
}

// True when the run's rows are sorted and free of repeats: the debug
// build's check of a run's flag.
[[maybe_unused]] bool futam_rendezett(const tabla::futam& f) {
  sor_h elozo = nullptr;
  for (sor_h s = f.eleje; s != nullptr && s != f.vege; s = utana(s)) {
    if (elozo != nullptr && sor_hasonlit(elozo, s) >= 0) return false;
    elozo = s;
  }
  return true;
}

}  // namespace

void tabla::futamokbol(const std::vector<futam>& futamok, std::shared_ptr<tarolo> t,
                       unsigned szalak) {
  bool mind_rendezett = true;
  for (const futam& f : futamok) {
    assert(!f.rendezett() || futam_rendezett(f));
    mind_rendezett = mind_rendezett && f.rendezett();
  }
  futamok_osszefesul(futamok, _tabla, szalak);
  _tarolo = std::move(t);
  if (!mind_rendezett) {
    // Merged unsorted runs are in no order: sorted afterwards.
    _rendezett = false;
    rendez(szalak);
    return;
  }
  _rendezett = true;
  rendet_ellenoriz();
}

namespace {

// Both sorted: merges them, dropping the rows they share, into `r` from
// `r`; returns past the last row written.
sor_h* osszefesul_ide(const sor_h* a, const sor_h* a_vege, const sor_h* b, const sor_h* b_vege,
                      sor_h* r) {
  constexpr std::ptrdiff_t elore = 16;
  while (a != a_vege && b != b_vege) {
    if (a_vege - a > elore) elore_olvas(a[elore]);
    if (b_vege - b > elore) elore_olvas(b[elore]);
    const int c = sor_hasonlit(*a, *b);
    if (c < 0) {
      *r++ = *a++;
    } else if (c > 0) {
      *r++ = *b++;
    } else {
      *r++ = *a++;
      ++b;
    }
  }
  r = std::copy(a, a_vege, r);
  return std::copy(b, b_vege, r);
}

// Where the rows of sorted `bs` not less than `s` begin.
std::size_t also_korlat(const sorlista& bs, sor_h s) {
  return static_cast<std::size_t>(
      std::lower_bound(bs.begin(), bs.end(), s,
                       [](sor_h x, sor_h y) { return sor_hasonlit(x, y) < 0; }) -
      bs.begin());
}

// Two sorted row lists cut into ranges of keys for several threads: range
// k holds the rows of `as` from as_hatar[k] and those of `bs` from
// bs_hatar[k], so that equal rows of the two fall into one range.
struct tartomanyok {
  std::vector<std::size_t> as_hatar;
  std::vector<std::size_t> bs_hatar;
  tartomanyok(const sorlista& as, const sorlista& bs, unsigned szal_db) {
    const std::size_t db = std::min<std::size_t>(4 * std::size_t{szal_db}, as.size());
    for (std::size_t k = 0; k < db; ++k) {
      const std::size_t i = k * as.size() / db;
      as_hatar.push_back(i);
      bs_hatar.push_back(k == 0 ? 0 : also_korlat(bs, as[i]));
    }
    as_hatar.push_back(as.size());
    bs_hatar.push_back(bs.size());
  }
  std::size_t db() const { return as_hatar.size() - 1; }
};

// Both sorted, without repeats: their rows merged, sorted, without repeats.
sorlista ket_listat_osszefesul(const sorlista& as, const sorlista& bs, unsigned szalak) {
  sorlista r;
  r.resize(as.size() + bs.size());
  const unsigned szal_db = szalak_sorokhoz(as.size() + bs.size(), szalak);
  if (szal_db <= 1 || as.empty()) {
    r.resize(static_cast<std::size_t>(osszefesul_ide(as.data(), as.data() + as.size(), bs.data(),
                                                     bs.data() + bs.size(), r.data()) -
                                      r.data()));
    return r;
  }
  const tartomanyok t(as, bs, szal_db);
  std::vector<std::size_t> eleje(t.db() + 1);
  for (std::size_t k = 0; k <= t.db(); ++k) eleje[k] = t.as_hatar[k] + t.bs_hatar[k];
  r.resize(tartomanyonkent(r.data(), eleje, szal_db, [&](std::size_t k, sor_h* ide) {
    return static_cast<std::size_t>(
        osszefesul_ide(as.data() + t.as_hatar[k], as.data() + t.as_hatar[k + 1],
                       bs.data() + t.bs_hatar[k], bs.data() + t.bs_hatar[k + 1], ide) -
        ide);
  }));
  return r;
}

}  // namespace

bool tabla::osszefesulheto(const tabla& masik) const {
  return _rendezett && masik._rendezett && egy_taroloban(masik);
}

void tabla::osszefesul(const tabla& masik, unsigned szalak) {
  if (!osszefesulheto(masik)) {
    sorokat_hozzaad(masik);
    return;
  }
  _tabla = ket_listat_osszefesul(_tabla, masik._tabla, szalak);
  rendet_ellenoriz();
}

tabla tabla::osszefesulve(const tabla& masik, unsigned szalak) const {
  if (!osszefesulheto(masik)) {
    tabla r(*this);
    r.sorokat_hozzaad(masik);
    return r;
  }
  tabla r = ures_masolat();
  r._tabla = ket_listat_osszefesul(_tabla, masik._tabla, szalak);
  r._rendezett = true;
  r.rendet_ellenoriz();
  return r;
}

namespace {

// The merging walk over sorted `bs` from position `j`, asked about rows in
// their order: whether each is among them.
struct sorban_keres {
  const sorlista& bs;
  std::size_t j;

  bool benne(sor_h a) {
    constexpr std::size_t elore = 16;
    int r = 1;
    while (j < bs.size()) {
      if (j + elore < bs.size()) elore_olvas(bs[j + elore]);
      r = sor_hasonlit(bs[j], a);
      if (r >= 0) break;
      ++j;
    }
    return r == 0;
  }
};

// tabla::masik_szerint_megtart with `benne` known when compiled: the test
// of the walk's innermost loop.
template <bool benne>
void megtart_masikban(tabla& t, const tabla& masik, unsigned szalak) {
  if (t.rendezett() && masik.rendezett()) {
    // Both sorted: one merging walk finds the common rows; many rows are
    // walked on several threads, a range of keys each, marking the rows to
    // keep.
    const sorlista& sorok = t.sorok();
    const sorlista& bs = masik.sorok();
    constexpr std::size_t elore = 16;
    const unsigned szal_db = szalak_sorokhoz(sorok.size() + bs.size(), szalak);
    if (szal_db <= 1 || sorok.empty()) {
      sorban_keres k{bs, 0};
      t.sorokat_megtart([&](std::size_t i, sor_h a) {
        if (i + elore < sorok.size()) elore_olvas(sorok[i + elore]);
        return k.benne(a) == benne;
      });
      return;
    }
    std::vector<char> marad(sorok.size());
    const tartomanyok tt(sorok, bs, szal_db);
    parhuzamosan(tt.db(), szal_db, [&](std::size_t r) {
      sorban_keres k{bs, tt.bs_hatar[r]};
      for (std::size_t i = tt.as_hatar[r]; i < tt.as_hatar[r + 1]; ++i) {
        if (i + elore < sorok.size()) elore_olvas(sorok[i + elore]);
        marad[i] = k.benne(sorok[i]) == benne;
      }
    });
    t.sorokat_megtart([&marad](std::size_t i, sor_h) { return marad[i] != 0; });
    return;
  }
  sorhalmaz h(masik.sorok().size());
  for (const sor_h s : masik.sorok()) h.betesz(s);
  t.sorokat_megtart([&h](std::size_t, sor_h s) { return h.benne(s) == benne; });
}

}  // namespace

void tabla::masik_szerint_megtart(const tabla& masik, bool benne, unsigned szalak) {
  if (benne) {
    megtart_masikban<true>(*this, masik, szalak);
  } else {
    megtart_masikban<false>(*this, masik, szalak);
  }
}

}  // namespace relalg
