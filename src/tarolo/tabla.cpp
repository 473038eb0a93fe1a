#include "tabla.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <span>
#include <utility>

#include "parhuzamos.h"
#include "uzenetek.h"

namespace relalg {

namespace {

// What a row reads in a column it lacks, encoded: none of its bytes needs an
// escape, so its bytes and the terminator.
constexpr auto hiba_kodolt_bajtok = [] {
  std::array<char, uzenet::hianyzo_oszlop_szovege.size() + 1> r{};
  for (std::size_t i = 0; i < uzenet::hianyzo_oszlop_szovege.size(); ++i) {
    r[i] = uzenet::hianyzo_oszlop_szovege[i];
  }
  r.back() = static_cast<char>(ertek_zaro);
  return r;
}();
constexpr std::string_view hiba_kodolt{hiba_kodolt_bajtok.data(), hiba_kodolt_bajtok.size()};

// The first eight bytes of a row, big-endian, zero-padded: comparing these
// keys agrees with the row order wherever they differ.
std::uint64_t elotag_kulcs(sor_h s) {
  const std::string_view bajtok = sor_bajtok(s);
  const std::size_t n = bajtok.size();
  const auto* p = reinterpret_cast<const unsigned char*>(bajtok.data());
  std::uint64_t k = 0;
#if defined(__GNUC__) || defined(__clang__)
  if (n >= 8 && std::endian::native == std::endian::little) {
    std::memcpy(&k, p, 8);
    return __builtin_bswap64(k);
  }
#endif
  const std::size_t m = n < 8 ? n : 8;
  for (std::size_t i = 0; i < m; ++i) k |= std::uint64_t{p[i]} << (8 * (7 - i));
  return k;
}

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

}  // namespace

namespace {

// The value after the next `kihagy` ones, or "error" encoded when the row
// ends first (and then `b` is at its end).
std::string_view ertek_kihagyva(ertek_bejaro& b, std::size_t kihagy) {
  for (std::size_t i = 0; i < kihagy; ++i) {
    if (!b.atugrik()) return hiba_kodolt;
  }
  if (b.vege()) return hiba_kodolt;
  return b.kovetkezo();
}

}  // namespace

std::string_view kodolt_adat(sor_h s, std::size_t oszlop) {
  ertek_bejaro b(s);
  return ertek_kihagyva(b, oszlop);
}

std::pair<std::string_view, std::string_view> kodolt_adat_ketto(sor_h s, std::size_t elso,
                                                                std::size_t masodik) {
  ertek_bejaro b(s);
  const std::string_view a = ertek_kihagyva(b, elso);
  return {a, ertek_kihagyva(b, masodik - elso - 1)};
}

tabla::tabla() : _tarolo(std::make_shared<tarolo>()) {}

tabla::tabla(std::shared_ptr<tarolo> t) : _tarolo(std::move(t)) {}

void tabla::set_def(std::string_view s) {
  const std::size_t n = s.size();
  std::size_t p = 0;
  while (p < n && s[p] != '(') _tabla_nev.push_back(s[p++]);
  if (p < n) ++p;
  // "T()" is a relation without columns.
  if (s.substr(p) == ")") p = n;
  while (p < n) {
    tipus c;
    while (p < n && s[p] != ' ') c.nev.push_back(s[p++]);
    if (p < n) ++p;
    while (p < n && s[p] != ',' && s[p] != ')') c.t.push_back(s[p++]);
    if (p < n && s[p] == ')') {
      if (c.t != "int") c.t.push_back(')');
      ++p;
    }
    _def.push_back(std::move(c));
    if (p < n && s[p] == ',') ++p;
    if (p < n && s[p] == ' ') ++p;
    if (p < n && s[p] == ')') ++p;
  }
  meret = static_cast<std::int32_t>(_def.size());
}

namespace {

// sor_kodol, inlined into add_sor, the hottest loop of loading.
RELALG_MINDIG_INLINE sor_h sor_kodol_ide(std::string_view sor, std::int32_t meret,
                                         std::string& munka, tarolo& t) {
  // Encoded straight into the scratch buffer: at most two bytes per input
  // byte and one terminator per value.
  const std::size_t legfeljebb = 2 * sor.size() + static_cast<std::size_t>(meret);
  if (munka.size() < legfeljebb) munka.resize(legfeljebb);
  char* const eleje = munka.data();
  char* ki = eleje;
  std::size_t p = 0;
  for (std::int32_t i = 0; i < meret; ++i) {
    ki = ertek_kodol_elvalasztoig(sor, p, ',', ki);
    while (p < sor.size() && (sor[p] == ' ' || sor[p] == ',')) ++p;
  }
  return t.tarol(std::string_view(eleje, static_cast<std::size_t>(ki - eleje)));
}

}  // namespace

sor_h sor_kodol(std::string_view sor, std::int32_t meret, std::string& munka, tarolo& t) {
  return sor_kodol_ide(sor, meret, munka, t);
}

void tabla::add_sor(std::string_view sor) {
  _tabla.push_back(sor_kodol_ide(sor, meret, _munka, *_tarolo));
  _rendezett = false;
}

namespace {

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
  if (_rendezett || n < 2) {
    _rendezett = true;
    return;
  }
  _rendezett = true;
  std::vector<kulcsos, kulcs_foglalo> kulcsok(n);
  _tabla.resize(sorokat_rendez(_tabla.data(), n, szalak_sorokhoz(n, szalak), kulcsok.data()));
}

void tabla::set_attributum(int hanyadik, std::string mire) {
  if (hanyadik < 0 || hanyadik >= get_def_size()) return;
  _def[static_cast<std::size_t>(hanyadik)].nev = std::move(mire);
}

std::size_t tabla::adat_oszlop(std::string_view oszlop_nev) const {
  std::size_t i = 0;
  while (i < _def.size() && _def[i].nev != oszlop_nev) ++i;
  return i;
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
  futam f = futam_keszit(_tabla, t, szalak_sorokhoz(_tabla.size(), szalak));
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
    r.push_back(futam_keszit(std::span<sor_h>(_tabla.data() + hatar[j], maradt[j]), t, szal_db));
  }
  _tabla.clear();
  _tarolo = std::make_shared<tarolo>();
  _rendezett = false;
  return r;
}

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
std::pair<sor_h, std::size_t> also_korlat(const tabla::futam& f, sor_h hatar) {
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

// The rows of `futamok`, each a piece of rows sorted and without repeats,
// merged into `ki`: sorted, without repeats. Many rows are cut into ranges
// of keys at rows drawn from the runs' samples, each range merged on a
// thread of its own: equal rows fall into one range, so the ranges' rows,
// one range after the other, are the whole merge.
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
    for (const tabla::futam* f : teli) hatar[j + 1].push_back(also_korlat(*f, h));
  });
  // Each range writes from where the rows of the ranges before it would
  // end without repeats; the gaps the repeats leave are closed afterwards.
  std::vector<std::size_t> eleje(reszek + 1, 0);
  for (std::size_t r = 0; r < reszek; ++r) {
    std::size_t db = 0;
    for (std::size_t f = 0; f < teli.size(); ++f) db += hatar[r + 1][f].second - hatar[r][f].second;
    eleje[r + 1] = eleje[r] + db;
  }
  std::vector<std::size_t> irt(reszek);
  parhuzamosan(reszek, szal_db, [&](std::size_t r) {
    std::vector<kurzor> kr;
    kr.reserve(teli.size());
    for (std::size_t f = 0; f < teli.size(); ++f)
      kr.push_back({0, hatar[r][f].first, hatar[r + 1][f].first});
    irt[r] = tornaval(std::move(kr), ki.data() + eleje[r]);
  });
  // A repeat across two ranges cannot be: the ranges hold different keys.
  std::size_t m = 0;
  for (std::size_t r = 0; r < reszek; ++r) {
    if (m != eleje[r]) std::memmove(ki.data() + m, ki.data() + eleje[r], irt[r] * sizeof(sor_h));
    m += irt[r];
  }
  ki.resize(m);
}

}  // namespace

void tabla::futamokbol(const std::vector<futam>& futamok, std::shared_ptr<tarolo> t,
                       unsigned szalak) {
  futamok_osszefesul(futamok, _tabla, szalak);
  _rendezett = true;
  _tarolo = std::move(t);
}

tabla tabla::ures_masolat() const {
  tabla r(_tarolo);
  r._tabla_nev = _tabla_nev;
  r._def = _def;
  r.meret = meret;
  return r;
}

void tabla::sorokat_hozzaad(const tabla& masik) {
  if (_tabla.empty()) {
    _rendezett = masik._rendezett;
  } else if (!masik._tabla.empty()) {
    _rendezett = false;
  }
  if (masik._tarolo == _tarolo) {
    _tabla.insert(_tabla.end(), masik._tabla.begin(), masik._tabla.end());
    return;
  }
  _tabla.reserve(_tabla.size() + masik._tabla.size());
  for (const sor_h s : masik._tabla) _tabla.push_back(_tarolo->tarol(sor_bajtok(s)));
}

}  // namespace relalg
