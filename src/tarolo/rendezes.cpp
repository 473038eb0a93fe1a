// The relation's sorting: sort keys, the in-place radix sort (its first
// levels on several threads for a large relation), runs of sorted rows and
// the rows copied into one piece of an arena. The merging of sorted rows is
// in osszefesules.cpp.
#include <algorithm>
#include <array>
#include <cassert>
#include <cstring>
#include <new>
#include <span>
#include <utility>

#include "parhuzamos.h"
#include "tabla.h"

namespace relalg {

namespace {

// A row with the first eight bytes of its encoding as a sort key.
struct kulcsos {
  std::uint64_t first;
  sor_h second;
};

// Room for sort keys, left uninitialised: every key is written before use.
struct kulcs_foglalo : nagy_foglalo<kulcsos> {
  using nagy_foglalo<kulcsos>::nagy_foglalo;
  template <class U>
  struct rebind {
    using other = nagy_foglalo<U>;
  };
  void construct(kulcsos* p) noexcept { ::new (static_cast<void*>(p)) kulcsos; }
  template <class... A>
  void construct(kulcsos* p, A&&... a) {
    ::new (static_cast<void*>(p)) kulcsos{std::forward<A>(a)...};
  }
};

bool kisebb(const kulcsos& a, const kulcsos& b) {
  if (a.first != b.first) return a.first < b.first;
  return sor_hasonlit(a.second, b.second) < 0;
}

// One level of the in-place most-significant-byte radix sort: deals the
// elements into 256 buckets by the key byte at `bajt`, or at the first one
// after it where the keys differ. Returns the byte used, or 8 when all keys
// are equal; `kezdet` and `db` are then each bucket's start and size.
int szetoszt(kulcsos* a, std::size_t n, int bajt, std::size_t (&kezdet)[256],
             std::size_t (&db)[256]) {
  for (; bajt < 8; ++bajt) {
    const int eltolas = 56 - 8 * bajt;
    const auto jegy = [eltolas](const kulcsos& k) {
      return static_cast<std::size_t>((k.first >> eltolas) & 0xFF);
    };
    std::fill(std::begin(db), std::end(db), std::size_t{0});
    for (std::size_t i = 0; i < n; ++i) ++db[jegy(a[i])];
    if (db[jegy(a[0])] == n) continue;
    std::size_t kov[256];
    std::size_t osszeg = 0;
    for (std::size_t b = 0; b < 256; ++b) {
      kezdet[b] = osszeg;
      kov[b] = osszeg;
      osszeg += db[b];
    }
    for (std::size_t b = 0; b < 256; ++b) {
      const std::size_t vege = kezdet[b] + db[b];
      while (kov[b] < vege) {
        kulcsos v = a[kov[b]];
        std::size_t d = jegy(v);
        while (d != b) {
          std::swap(v, a[kov[d]++]);
          d = jegy(v);
        }
        a[kov[b]++] = v;
      }
    }
    return bajt;
  }
  return 8;
}

constexpr std::size_t kicsi = 64;

// In-place most-significant-byte radix sort on the keys: each level deals
// the elements into 256 buckets by one key byte, then sorts each bucket by
// the next. Small buckets, and rows whose keys are all equal, are finished
// by comparison.
void radix_rendez(kulcsos* a, std::size_t n, int bajt) {
  if (n <= kicsi) {
    std::sort(a, a + n, kisebb);
    return;
  }
  std::size_t kezdet[256];
  std::size_t db[256];
  bajt = szetoszt(a, n, bajt, kezdet, db);
  if (bajt == 8) {
    std::sort(a, a + n, kisebb);
    return;
  }
  for (std::size_t b = 0; b < 256; ++b) {
    if (db[b] > 1) radix_rendez(a + kezdet[b], db[b], bajt + 1);
  }
}

// A part of the keys left to sort from key byte `bajt` on.
struct resz {
  kulcsos* a;
  std::size_t n;
  int bajt;
};

// Keys dealt on several threads at once: up to this many; past it the room
// for a second copy of the keys would cost more memory than the time is
// worth, and the first level is dealt on one thread.
constexpr std::size_t parhuzamos_szetosztas = std::size_t{1} << 22;

// szetoszt on `szalak` threads, through a second array: each thread counts
// the key bytes of a block of its own, then moves its block's elements to
// their buckets' places, after those of the blocks before it; the array is
// then copied back. The buckets come out as szetoszt leaves them, each in
// the order its elements had.
int szetoszt_parhuzamosan(kulcsos* a, std::size_t n, int bajt, std::size_t (&kezdet)[256],
                          std::size_t (&db)[256], unsigned szalak) {
  const std::size_t blokkok = szalak;
  std::vector<std::array<std::size_t, 256>> szamok(blokkok);
  const auto blokk_eleje = [n, blokkok](std::size_t j) { return j * n / blokkok; };
  for (; bajt < 8; ++bajt) {
    const int eltolas = 56 - 8 * bajt;
    const auto jegy = [eltolas](const kulcsos& k) {
      return static_cast<std::size_t>((k.first >> eltolas) & 0xFF);
    };
    parhuzamosan(blokkok, szalak, [&](std::size_t j) {
      std::array<std::size_t, 256>& c = szamok[j];
      c.fill(0);
      for (std::size_t i = blokk_eleje(j); i < blokk_eleje(j + 1); ++i) ++c[jegy(a[i])];
    });
    std::fill(std::begin(db), std::end(db), std::size_t{0});
    for (const auto& c : szamok) {
      for (std::size_t b = 0; b < 256; ++b) db[b] += c[b];
    }
    if (db[jegy(a[0])] == n) continue;
    // Where each block's elements of each bucket go.
    std::size_t osszeg = 0;
    for (std::size_t b = 0; b < 256; ++b) {
      kezdet[b] = osszeg;
      for (auto& c : szamok) {
        const std::size_t m = c[b];
        c[b] = osszeg;
        osszeg += m;
      }
    }
    std::vector<kulcsos, kulcs_foglalo> masik(n);
    parhuzamosan(blokkok, szalak, [&](std::size_t j) {
      std::array<std::size_t, 256>& hova = szamok[j];
      for (std::size_t i = blokk_eleje(j); i < blokk_eleje(j + 1); ++i) {
        masik[hova[jegy(a[i])]++] = a[i];
      }
    });
    parhuzamosan(blokkok, szalak, [&](std::size_t j) {
      std::copy(masik.begin() + static_cast<std::ptrdiff_t>(blokk_eleje(j)),
                masik.begin() + static_cast<std::ptrdiff_t>(blokk_eleje(j + 1)),
                a + blokk_eleje(j));
    });
    return bajt;
  }
  return 8;
}

// The same sort on up to `szalak` threads: the first levels are dealt until
// no bucket holds more than a share of the rows (the first, of all the
// rows, on every thread), then the buckets are sorted in parallel, the
// largest first.
void radix_rendez_parhuzamos(kulcsos* a, std::size_t n, unsigned szalak) {
  std::vector<resz> reszek{{a, n, 0}};
  const std::size_t reszmeret = n / (4 * std::size_t{szalak}) + 1;
  for (int kor = 0; kor < 3; ++kor) {
    const auto legnagyobb = std::max_element(
        reszek.begin(), reszek.end(), [](const resz& x, const resz& y) { return x.n < y.n; });
    if (legnagyobb->n <= reszmeret || legnagyobb->n <= kicsi || legnagyobb->bajt >= 8) break;
    const resz r = *legnagyobb;
    reszek.erase(legnagyobb);
    std::size_t kezdet[256];
    std::size_t db[256];
    const int bajt = kor == 0 && r.n <= parhuzamos_szetosztas
                         ? szetoszt_parhuzamosan(r.a, r.n, r.bajt, kezdet, db, szalak)
                         : szetoszt(r.a, r.n, r.bajt, kezdet, db);
    if (bajt == 8) {
      reszek.push_back({r.a, r.n, 8});
      continue;
    }
    for (std::size_t b = 0; b < 256; ++b) {
      if (db[b] > 1) reszek.push_back({r.a + kezdet[b], db[b], bajt + 1});
    }
  }
  std::sort(reszek.begin(), reszek.end(), [](const resz& x, const resz& y) { return x.n > y.n; });
  parhuzamosan(reszek.size(), szalak, [&reszek](std::size_t i) {
    const resz& r = reszek[i];
    if (r.bajt >= 8) {
      std::sort(r.a, r.a + r.n, kisebb);
    } else {
      radix_rendez(r.a, r.n, r.bajt);
    }
  });
}

// Rows per task where the rows are split into even blocks.
constexpr std::size_t darab_sorai = std::size_t{1} << 15;

// Sorts the `n` rows at `sorok` and drops repeats, in place, on up to
// `szal_db` threads, with room for `n` keys at `kulcsok`; returns how many
// rows are left.
std::size_t sorokat_rendez(sor_h* sorok, std::size_t n, unsigned szal_db, kulcsos* kulcsok) {
  if (szal_db <= 1) {
    std::size_t kov = 0;
    elore_olvasva(std::span<const sor_h>(sorok, n), [&](sor_h s) {
      kulcsok[kov++] = {elotag_kulcs(s), s};
    });
  } else {
    parhuzamosan((n + darab_sorai - 1) / darab_sorai, szal_db, [&](std::size_t j) {
      const std::size_t eleje = j * darab_sorai;
      const std::size_t vege = std::min(n, eleje + darab_sorai);
      for (std::size_t i = eleje; i < vege; ++i) {
        if (i + 16 < vege) elore_olvas(sorok[i + 16]);
        kulcsok[i] = {elotag_kulcs(sorok[i]), sorok[i]};
      }
    });
  }

  // Relations are often already sorted, or made of a few sorted runs (a
  // union of sorted operands): those are merged in linear time.
  // Run starts are noted only while there are few: past that, the rows are
  // radix sorted, and a list of every run start would cost memory for
  // nothing (half the rows, on rows in random order).
  constexpr std::size_t legtobb_futam = 8;
  std::vector<std::size_t> futamok{0};
  for (std::size_t i = 1; i < n && futamok.size() <= legtobb_futam; ++i) {
    if (!kisebb(kulcsok[i - 1], kulcsok[i])) futamok.push_back(i);
  }
  if (futamok.size() == 1) return n;
  if (futamok.size() <= legtobb_futam) {
    futamok.push_back(n);
    while (futamok.size() > 2) {
      std::vector<std::size_t> uj{0};
      for (std::size_t i = 0; i + 2 < futamok.size(); i += 2) {
        std::inplace_merge(kulcsok + futamok[i], kulcsok + futamok[i + 1], kulcsok + futamok[i + 2],
                           kisebb);
        uj.push_back(futamok[i + 2]);
      }
      if (futamok.size() % 2 == 0) uj.push_back(futamok.back());
      futamok = std::move(uj);
    }
  } else if (szal_db <= 1) {
    radix_rendez(kulcsok, n, 0);
  } else {
    radix_rendez_parhuzamos(kulcsok, n, szal_db);
  }

  std::size_t m = 0;
  for (std::size_t i = 0; i < n; ++i) {
    if (m != 0 && kulcsok[i].first == kulcsok[i - 1].first &&
        sor_egyenlo(kulcsok[i].second, sorok[m - 1])) {
      continue;
    }
    sorok[m++] = kulcsok[i].second;
  }
  return m;
}

}  // namespace

void tabla::rendez(unsigned szalak) {
  const std::size_t n = _tabla.size();
  if (!_rendezett && n >= 2) {
    std::vector<kulcsos, kulcs_foglalo> kulcsok(n);
    _tabla.resize(sorokat_rendez(_tabla.data(), n, szalak_sorokhoz(n, szalak), kulcsok.data()));
  }
  _rendezett = true;
  rendet_ellenoriz();
}

namespace {

// Copies the rows of `sorok`, in their order, one after the other into one
// piece of `t` and points the handles at the copies; returns the piece's
// end. The rows' room is measured first, block by block, so that on several
// threads the blocks are copied in parallel and still lie in order.
const unsigned char* egy_darabba(std::span<sor_h> sorok, tarolo& t, unsigned szal_db) {
  const std::size_t n = sorok.size();
  const std::size_t darabok = (n + darab_sorai - 1) / darab_sorai;
  std::vector<std::size_t> darab_meret(darabok);
  parhuzamosan(darabok, szal_db, [&](std::size_t j) {
    const std::size_t vege = std::min(n, (j + 1) * darab_sorai);
    std::size_t m = 0;
    for (std::size_t i = j * darab_sorai; i < vege; ++i) {
      if (i + 16 < vege) elore_olvas(sorok[i + 16]);
      m += tarolo::tarolt_meret(sor_hossz(sorok[i]));
    }
    darab_meret[j] = m;
  });
  // One piece for the whole table: a large one is backed by huge pages.
  std::vector<unsigned char*> hely(darabok);
  std::size_t osszes = 0;
  for (const std::size_t m : darab_meret) osszes += m;
  unsigned char* kov = t.foglal(osszes);
  for (std::size_t j = 0; j < darabok; ++j) {
    hely[j] = kov;
    kov += darab_meret[j];
  }
  parhuzamosan(darabok, szal_db, [&](std::size_t j) {
    const std::size_t vege = std::min(n, (j + 1) * darab_sorai);
    unsigned char* p = hely[j];
    for (std::size_t i = j * darab_sorai; i < vege; ++i) {
      if (i + 16 < vege) elore_olvas(sorok[i + 16]);
      const std::string_view bajtok = sor_bajtok(sorok[i]);
      sorok[i] = p;
      p = tarolo::ide_ir(p, bajtok, {});
    }
  });
  return kov;
}

}  // namespace

void tabla::tomorit(std::shared_ptr<tarolo> t, unsigned szalak) {
  const std::size_t n = _tabla.size();
  const unsigned szal_db = szalak_sorokhoz(n, szalak);
  if (szal_db <= 1) {
    std::size_t i = 0;
    elore_olvasva(_tabla, [&](sor_h s) { _tabla[i++] = t->tarol(sor_bajtok(s)); });
  } else {
    egy_darabba(_tabla, *t, szal_db);
  }
  _tarolo = std::move(t);
  rendet_ellenoriz();
}

namespace {

// The rows of `sorok` copied, in their order, into one piece of `t`: a run.
tabla::futam futam_keszit(std::span<sor_h> sorok, tarolo& t, unsigned szal_db) {
  const std::size_t n = sorok.size();
  tabla::futam f;
  f.sorok = n;
  if (n != 0) {
    f.vege = egy_darabba(sorok, t, szal_db);
    f.eleje = sorok.front();
    f.mintak.reserve((n + tabla::futam::minta_koz - 1) / tabla::futam::minta_koz);
    for (std::size_t i = 0; i < n; i += tabla::futam::minta_koz) f.mintak.push_back(sorok[i]);
  }
  return f;
}

}  // namespace

tabla::futam tabla::futamba(tarolo& t, unsigned szalak) {
  rendet_ellenoriz();
  futam f = futam_keszit(_tabla, t, szalak_sorokhoz(_tabla.size(), szalak));
  f.rendezett_ = _rendezett;
  _tabla.clear();
  _tarolo = std::make_shared<tarolo>();
  _rendezett = false;
  return f;
}

kulcs_hely::~kulcs_hely() { nagy_felszabadit(p_, bajt_); }

void* kulcs_hely::legalabb(std::size_t bajt) {
  if (bajt > bajt_) {
    nagy_felszabadit(p_, bajt_);
    p_ = nullptr;
    bajt_ = 0;
    p_ = nagy_foglal(bajt);
    bajt_ = bajt;
  }
  return p_;
}

std::vector<tabla::futam> tabla::futamokba(tarolo& t, unsigned szalak, kulcs_hely& hely) {
  const std::size_t n = _tabla.size();
  const unsigned szal_db = szalak_sorokhoz(n, szalak);
  std::vector<futam> r;
  if (n > static_cast<std::size_t>(-1) / sizeof(kulcsos)) throw std::bad_alloc();
  auto* const kulcsok = static_cast<kulcsos*>(hely.legalabb(n * sizeof(kulcsos)));
  if (_rendezett || szal_db <= 1 || n < 2 * parhuzamos_kuszob) {
    if (!_rendezett && n >= 2) _tabla.resize(sorokat_rendez(_tabla.data(), n, szal_db, kulcsok));
    _rendezett = true;
    r.push_back(futamba(t, szalak));
    return r;
  }
  // One part per thread, each sorted on its own thread: a sort on one
  // thread, with no steps for the threads to wait for each other between.
  std::vector<std::size_t> hatar(szal_db + 1);
  for (std::size_t j = 0; j <= szal_db; ++j) hatar[j] = j * n / szal_db;
  std::vector<std::size_t> maradt(szal_db);
  parhuzamosan(szal_db, szal_db, [&](std::size_t j) {
    maradt[j] =
        sorokat_rendez(_tabla.data() + hatar[j], hatar[j + 1] - hatar[j], 1, kulcsok + hatar[j]);
  });
  for (std::size_t j = 0; j < szal_db; ++j) {
    const std::span<sor_h> resz(_tabla.data() + hatar[j], maradt[j]);
    assert(rendezett_egyediek(resz));
    r.push_back(futam_keszit(resz, t, szal_db));
    r.back().rendezett_ = true;
  }
  _tabla.clear();
  _tarolo = std::make_shared<tarolo>();
  _rendezett = false;
  return r;
}

}  // namespace relalg
