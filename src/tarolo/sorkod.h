// Row encoding shared by the relation store and the operators.
//
// A row is stored as one byte string: every value in order, each closed by
// a 00 byte. Inside a value, the bytes 00 and 01 are escaped as 01 01 and
// 01 02; every other byte stands for itself. Because the terminator sorts
// before every byte a value can continue with and the escapes keep the byte
// order, comparing two encoded rows with memcmp (and the shorter first on a
// common prefix) gives exactly the row order: value by value, unsigned
// bytes, a prefix first. The same holds for a single encoded value,
// terminator included. Equal rows have equal encodings, so hashing and
// equality work on the bytes too. Since 00 appears only as a terminator,
// the values of a row are found by looking for 00 bytes.
//
// In memory a row is a handle: a pointer to its encoded length (a base-128
// varint, one byte for short rows) followed by the encoded bytes. Rows live
// in an append-only arena (`tarolo`) and are never changed once written, so
// any number of relations may share them.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "nagy_memoria.h"
#include "uzenetek.h"

namespace relalg {

// Forces inlining of a small function into its hot loop, where the
// compiler's own judgement would keep a call.
#if defined(__GNUC__) || defined(__clang__)
#define RELALG_MINDIG_INLINE __attribute__((always_inline)) inline
#else
#define RELALG_MINDIG_INLINE inline
#endif

using sor_h = const unsigned char*;
// The rows of a relation, in order.
using sorlista = nagy_vektor<sor_h>;

inline constexpr unsigned char ertek_zaro = 0x00;
inline constexpr unsigned char menekito = 0x01;

// The encoding of an empty value: its terminator alone.
inline constexpr std::string_view ures_ertek_kodja{"\0", 1};
// The encoding of the missing column's text (uzenet::hianyzo_oszlop_szovege),
// which a value lookup past a row's end gives (kodolt_adat): none of its
// bytes needs an escape, so its bytes and the terminator.
namespace reszletek {
inline constexpr auto hiba_ertek_bajtjai = [] {
  std::array<char, uzenet::hianyzo_oszlop_szovege.size() + 1> r{};
  for (std::size_t i = 0; i < uzenet::hianyzo_oszlop_szovege.size(); ++i) {
    r[i] = uzenet::hianyzo_oszlop_szovege[i];
  }
  r.back() = static_cast<char>(ertek_zaro);
  return r;
}();
}  // namespace reszletek
inline constexpr std::string_view hiba_ertek_kodja{reszletek::hiba_ertek_bajtjai.data(),
                                                   reszletek::hiba_ertek_bajtjai.size()};
// Stands for a value a row lacks where encoded values are put side by side
// (a key of several columns): 01 03 is no escape, so these bytes equal no
// encoded value and are part of none.
inline constexpr std::string_view hianyzo_ertek_kodja{"\x01\x03", 2};

// The encoded bytes of a row.
inline std::string_view sor_bajtok(sor_h s) {
  std::uint32_t n = s[0];
  if (n < 0x80) return {reinterpret_cast<const char*>(s + 1), n};
  n &= 0x7F;
  unsigned eltolas = 7;
  std::size_t i = 1;
  for (;;) {
    const unsigned char b = s[i++];
    n |= static_cast<std::uint32_t>(b & 0x7F) << eltolas;
    if (b < 0x80) break;
    eltolas += 7;
  }
  return {reinterpret_cast<const char*>(s + i), n};
}

inline std::uint32_t sor_hossz(sor_h s) { return static_cast<std::uint32_t>(sor_bajtok(s).size()); }

inline const unsigned char* sor_adat(sor_h s) {
  return reinterpret_cast<const unsigned char*>(sor_bajtok(s).data());
}

// Asks the processor to start loading a row that will be needed soon.
inline void elore_olvas(sor_h s) {
#if defined(__GNUC__) || defined(__clang__)
  __builtin_prefetch(s);
#else
  (void)s;
#endif
}

// Negative, zero or positive as encoded bytes (a row, or a value with its
// terminator) sort before, equal to or after others: unsigned bytes, a
// prefix first (string_view's order, written out: it is the hottest
// comparison of sorting and merging).
inline int kodolt_hasonlit(std::string_view a, std::string_view b) {
  const int r = std::memcmp(a.data(), b.data(), a.size() < b.size() ? a.size() : b.size());
  if (r != 0) return r;
  return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

inline int sor_hasonlit(sor_h a, sor_h b) { return kodolt_hasonlit(sor_bajtok(a), sor_bajtok(b)); }

inline bool sor_egyenlo(sor_h a, sor_h b) { return sor_bajtok(a) == sor_bajtok(b); }

// The first eight bytes of a row, big-endian, zero-padded: comparing these
// keys agrees with the row order wherever they differ. The key of sorting
// and merging.
inline std::uint64_t elotag_kulcs(sor_h s) {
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

// True when the rows are in the row order and no two are equal: what a
// relation's order flag promises (checked by the debug build's assertions).
bool rendezett_egyediek(std::span<const sor_h> sorok);

// Hash of encoded row bytes.
std::uint64_t sor_hash(std::string_view bajtok);

// Writes the encoding of one byte of a value at `ki` (one or two bytes);
// returns the end of what it wrote.
inline char* bajt_kodol(char c, char* ki) {
  const auto b = static_cast<unsigned char>(c);
  if (b > menekito) {
    *ki++ = c;
  } else {
    *ki++ = static_cast<char>(menekito);
    *ki++ = static_cast<char>(b + 1);
  }
  return ki;
}

// Writes the encoding of one value, terminator included, at `ki`, which has
// room for 2 * ertek.size() + 1 bytes; returns the end of what it wrote.
inline char* ertek_kodol_ide(std::string_view ertek, char* ki) {
  for (const char c : ertek) ki = bajt_kodol(c, ki);
  *ki++ = static_cast<char>(ertek_zaro);
  return ki;
}

// Writes the encoding of one value, terminator included, at `ki`: the bytes
// of `szoveg` from `p` up to the first `elvalaszto` or the end. `ki` has room
// for twice those bytes and one more; `p` is left at the separator (or the
// end). Returns the end of what it wrote. The innermost loop of loading.
RELALG_MINDIG_INLINE char* ertek_kodol_elvalasztoig(std::string_view szoveg, std::size_t& p,
                                                    char elvalaszto, char* ki) {
  const std::size_t n = szoveg.size();
  if constexpr (std::endian::native == std::endian::little) {
    // Eight bytes at a time while eight are left: copied whole, then the
    // first separator or byte to escape among them, if any, is dealt with.
    // The encoding is never more than twice the text, so the eight bytes
    // written stay within the room the caller gave.
    while (n - p >= 8) {
      std::uint64_t w;
      std::memcpy(&w, szoveg.data() + p, 8);
      std::memcpy(ki, &w, 8);
      constexpr std::uint64_t egyesek = 0x0101010101010101ULL;
      constexpr std::uint64_t felsok = 0x8080808080808080ULL;
      const std::uint64_t x = w ^ (egyesek * static_cast<unsigned char>(elvalaszto));
      // The lowest marked byte is a separator or a byte to escape (below
      // 02); bytes above it may be marked wrongly, the lowest never is.
      const std::uint64_t jelolt = (((x - egyesek) & ~x) | ((w - 2 * egyesek) & ~w)) & felsok;
      if (jelolt == 0) {
        p += 8;
        ki += 8;
        continue;
      }
      const auto k = static_cast<std::size_t>(std::countr_zero(jelolt) / 8);
      p += k;
      ki += k;
      if (szoveg[p] == elvalaszto) break;
      ki = bajt_kodol(szoveg[p++], ki);
    }
  }
  // One pass: values are short, so finding the separator first costs more.
  while (p < n && szoveg[p] != elvalaszto) ki = bajt_kodol(szoveg[p++], ki);
  *ki++ = static_cast<char>(ertek_zaro);
  return ki;
}

// Appends the encoding of one value (terminator included) to `ki`.
void ertek_kodol(std::string_view ertek, std::string& ki);

// Writes the text of encoded values (one value, or a whole row) at `ki`,
// which has room for kodolt.size() bytes: each value followed by
// `elvalaszto` in place of its terminator. Returns the end of what it wrote.
inline char* dekodol_ide(std::string_view kodolt, char* ki, char elvalaszto) {
  const auto* p = reinterpret_cast<const unsigned char*>(kodolt.data());
  const unsigned char* const vege = p + kodolt.size();
  if constexpr (std::endian::native == std::endian::little) {
    // Eight bytes at a time while eight are left: copied whole, then the
    // first terminator or escape among them, if any, is dealt with. The text
    // is never ahead of the encoding, so the eight bytes written stay within
    // the room the caller gave; the bytes past the first terminator or
    // escape are written again afterwards.
    while (vege - p >= 8) {
      std::uint64_t w;
      std::memcpy(&w, p, 8);
      std::memcpy(ki, &w, 8);
      // The lowest byte below 02 sets its top bit (bytes above it may be
      // marked wrongly, the lowest never is).
      const std::uint64_t jelolt = (w - 0x0202020202020202ULL) & ~w & 0x8080808080808080ULL;
      if (jelolt == 0) {
        p += 8;
        ki += 8;
        continue;
      }
      const auto k = static_cast<std::size_t>(std::countr_zero(jelolt) / 8);
      p += k;
      ki += k;
      if (*p++ == ertek_zaro) {
        *ki++ = elvalaszto;
      } else {
        *ki++ = static_cast<char>(*p++ - 1);
      }
    }
  }
  while (p != vege) {
    const unsigned char b = *p++;
    if (b > menekito) {
      *ki++ = static_cast<char>(b);
    } else if (b == ertek_zaro) {
      *ki++ = elvalaszto;
    } else {
      *ki++ = static_cast<char>(*p++ - 1);
    }
  }
  return ki;
}

// Calls f(row) for each row in order, asking the processor ahead of time
// for the rows to come: rows lie anywhere in memory once sorted or shared.
template <class F>
void elore_olvasva(std::span<const sor_h> sorok, F f) {
  constexpr std::size_t elore = 16;
  const std::size_t n = sorok.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (i + elore < n) elore_olvas(sorok[i + elore]);
    f(sorok[i]);
  }
}

// Just past the first terminator from `p` on (`vege` when none is left).
// Values are a few bytes long, so eight bytes are tested at a time inline
// rather than through a call to memchr; nothing at or past `vege` is read.
RELALG_MINDIG_INLINE const unsigned char* zaro_utan(const unsigned char* p,
                                                    const unsigned char* vege) {
  if constexpr (std::endian::native == std::endian::little) {
    while (vege - p >= 8) {
      std::uint64_t w;
      std::memcpy(&w, p, 8);
      // The lowest 00 byte sets its top bit (bytes above it may be marked
      // wrongly, the lowest never is).
      const std::uint64_t jelolt = (w - 0x0101010101010101ULL) & ~w & 0x8080808080808080ULL;
      if (jelolt != 0) return p + std::countr_zero(jelolt) / 8 + 1;
      p += 8;
    }
  }
  while (p != vege && *p != ertek_zaro) ++p;
  return p != vege ? p + 1 : vege;
}

// The encoded values of one row, one at a time.
class ertek_bejaro {
 public:
  explicit ertek_bejaro(sor_h s) : ertek_bejaro(sor_bajtok(s)) {}
  explicit ertek_bejaro(std::string_view bajtok)
      : p_(reinterpret_cast<const unsigned char*>(bajtok.data())), vege_(p_ + bajtok.size()) {}

  bool vege() const { return p_ == vege_; }

  // The next value, encoded, terminator included; the caller checks vege() first.
  std::string_view kovetkezo() {
    const unsigned char* eleje = p_;
    // A well-formed row always has a terminator left.
    p_ = zaro_utan(p_, vege_);
    return {reinterpret_cast<const char*>(eleje), static_cast<std::size_t>(p_ - eleje)};
  }

  // Skips the next value; false when there is none.
  bool atugrik() {
    if (vege()) return false;
    kovetkezo();
    return true;
  }

  const unsigned char* hely() const { return p_; }

 private:
  const unsigned char* p_;
  const unsigned char* vege_;
};

// Number of values in a row.
std::size_t ertekszam(sor_h s);

// The value at `oszlop` of an encoded row, encoded, or "error" encoded
// (hiba_ertek_kodja) when the row is shorter.
std::string_view kodolt_adat(sor_h s, std::size_t oszlop);
// The values at `elso` and `masodik` (elso < masodik) as kodolt_adat gives
// them, found in one walk along the row.
std::pair<std::string_view, std::string_view> kodolt_adat_ketto(sor_h s, std::size_t elso,
                                                                std::size_t masodik);

// True when a value of the row holds a 00 byte.
bool sor_nul_bajttal(sor_h s);

// True when every value of the row is valid UTF-8.
bool sor_utf8_e(sor_h s);

// Calls f(c) for each byte c of one encoded value (terminator included, and
// not passed on), in order: for writers that turn each byte into text of
// their own.
template <class F>
RELALG_MINDIG_INLINE void ertek_bajtjai(std::string_view kodolt, F f) {
  const std::size_t n = kodolt.size() - 1;
  for (std::size_t i = 0; i < n; ++i) {
    const auto b = static_cast<unsigned char>(kodolt[i]);
    if (b == menekito) {
      f(static_cast<char>(static_cast<unsigned char>(kodolt[++i]) - 1));
    } else {
      f(static_cast<char>(b));
    }
  }
}

// Decodes one encoded value (terminator included) and appends it to `ki`.
void ertek_dekodol(std::string_view kodolt, std::string& ki);

// Append-only storage for rows. Blocks are never moved or freed before the
// arena itself, so row handles stay valid for its whole life.
class tarolo {
 public:
  tarolo() = default;
  // An arena that starts with blocks of `elso_blokk` bytes (at most the
  // full block size): for one known to grow large.
  explicit tarolo(std::size_t elso_blokk)
      : kovetkezo_blokk_(elso_blokk < blokk_meret ? elso_blokk : blokk_meret) {}
  ~tarolo();
  tarolo(const tarolo&) = delete;
  tarolo& operator=(const tarolo&) = delete;

  // Stores the encoded row bytes and returns the row's handle. Throws
  // std::length_error when a row does not fit in 4 GiB.
  sor_h tarol(std::string_view kodolt);

  // Stores a row made of two encoded parts, one after the other.
  sor_h tarol(std::string_view eleje, std::string_view vege);

  // Room for `n` bytes; the caller fills them at once.
  unsigned char* foglal(std::size_t n);

  std::size_t foglalt_bajtok() const { return osszes_; }

  // The bytes a row of `hossz` encoded bytes takes in an arena.
  static std::size_t tarolt_meret(std::size_t hossz) {
    std::size_t fej = 1;
    for (std::size_t n = hossz; n >= 0x80; n >>= 7) ++fej;
    return fej + hossz;
  }
  // Writes a row made of two encoded parts at `p`, which has room for
  // tarolt_meret() of their length; returns the end of what it wrote. The
  // caller checks that the row fits in 4 GiB.
  static unsigned char* ide_ir(unsigned char* p, std::string_view eleje, std::string_view vege);

 private:
  struct blokk {
    unsigned char* p;
    std::size_t meret;
  };
  // Huge-page sized, so that big arenas are backed by huge pages.
  static constexpr std::size_t blokk_meret = std::size_t{2} << 20;
  std::size_t kovetkezo_blokk_ = std::size_t{1} << 12;
  unsigned char* uj_blokk(std::size_t meret);

  std::vector<blokk> blokkok_;
  unsigned char* p_ = nullptr;
  std::size_t maradek_ = 0;
  std::size_t osszes_ = 0;
};

}  // namespace relalg
