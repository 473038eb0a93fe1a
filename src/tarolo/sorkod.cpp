#include "sorkod.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "nagy_memoria.h"
#include "utf8.h"

namespace relalg {

std::uint64_t sor_hash(std::string_view bajtok) {
  // 64-bit multiply-xorshift over 8-byte words; fast on short rows and good
  // enough for an open-addressing table with a full comparison on a hit.
  const auto* p = reinterpret_cast<const unsigned char*>(bajtok.data());
  std::size_t n = bajtok.size();
  std::uint64_t h = 0x9E3779B97F4A7C15ULL ^ (n * 0xC2B2AE3D27D4EB4FULL);
  while (n >= 8) {
    std::uint64_t w;
    std::memcpy(&w, p, 8);
    h = (h ^ w) * 0xFF51AFD7ED558CCDULL;
    h ^= h >> 32;
    p += 8;
    n -= 8;
  }
  std::uint64_t w = 0;
  for (std::size_t i = 0; i < n; ++i) w |= std::uint64_t{p[i]} << (8 * i);
  h = (h ^ w) * 0xC4CEB9FE1A85EC53ULL;
  h ^= h >> 29;
  h *= 0x9E3779B97F4A7C15ULL;
  h ^= h >> 32;
  return h;
}

void ertek_kodol(std::string_view ertek, std::string& ki) {
  const std::size_t regi = ki.size();
  ki.resize(regi + 2 * ertek.size() + 1);
  ki.resize(static_cast<std::size_t>(ertek_kodol_ide(ertek, ki.data() + regi) - ki.data()));
}

std::size_t ertekszam(sor_h s) {
  // One value per terminator, and 00 is only ever a terminator: the 00
  // bytes are counted, eight at a time while eight are left.
  const std::string_view b = sor_bajtok(s);
  const auto* p = reinterpret_cast<const unsigned char*>(b.data());
  const unsigned char* const vege = p + b.size();
  std::size_t n = 0;
  while (vege - p >= 8) {
    std::uint64_t w;
    std::memcpy(&w, p, 8);
    // Exactly the 00 bytes set their top bit: the low seven bits of any
    // other byte carry into it, or it is set already.
    constexpr std::uint64_t also_het = 0x7F7F7F7F7F7F7F7FULL;
    // Summed by a multiplication: one bit per byte moved to the byte's
    // lowest place, all eight bytes added into the top one.
    const std::uint64_t nullak = ~(((w & also_het) + also_het) | w | also_het);
    n += static_cast<std::size_t>(((nullak >> 7) * 0x0101010101010101ULL) >> 56);
    p += 8;
  }
  for (; p != vege; ++p) n += *p == ertek_zaro ? 1 : 0;
  return n;
}

bool rendezett_egyediek(std::span<const sor_h> sorok) {
  for (std::size_t i = 1; i < sorok.size(); ++i) {
    if (sor_hasonlit(sorok[i - 1], sorok[i]) >= 0) return false;
  }
  return true;
}

namespace {

// The value after the next `kihagy` ones, or "error" encoded when the row
// ends first (and then `b` is at its end).
std::string_view ertek_kihagyva(ertek_bejaro& b, std::size_t kihagy) {
  for (std::size_t i = 0; i < kihagy; ++i) {
    if (!b.atugrik()) return hiba_ertek_kodja;
  }
  if (b.vege()) return hiba_ertek_kodja;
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

bool sor_nul_bajttal(sor_h s) {
  // A 00 byte is the only one escaped as 01 01; an escaped 01 is 01 02, so
  // 01 01 never arises from two escapes in a row.
  return sor_bajtok(s).find("\x01\x01") != std::string_view::npos;
}

bool sor_utf8_e(sor_h s) {
  // The escapes and terminators are ASCII and sit between whole bytes of the
  // values, so the encoding is valid UTF-8 exactly when every value is.
  return utf8_e(sor_bajtok(s));
}

void ertek_dekodol(std::string_view kodolt, std::string& ki) {
  const std::size_t regi = ki.size();
  ki.resize(regi + kodolt.size());
  // The terminator's separator is dropped.
  char* vege = dekodol_ide(kodolt, ki.data() + regi, '\0');
  ki.resize(static_cast<std::size_t>(vege - ki.data()) - 1);
}

tarolo::~tarolo() {
  for (const blokk& b : blokkok_) nagy_felszabadit(b.p, b.meret);
}

// A new block of `meret` bytes, owned by the arena.
unsigned char* tarolo::uj_blokk(std::size_t meret) {
  blokkok_.reserve(blokkok_.size() + 1);
  auto* p = static_cast<unsigned char*>(nagy_foglal(meret));
  blokkok_.push_back({p, meret});
  return p;
}

unsigned char* tarolo::foglal(std::size_t n) {
  if (n > maradek_) {
    if (n > blokk_meret / 4) {
      // A big row gets a block of its own; the current block stays in use.
      osszes_ += n;
      return uj_blokk(n);
    }
    // Blocks start small, so that a small run asks for little memory, and
    // double up to blokk_meret.
    std::size_t meret = kovetkezo_blokk_;
    while (meret < n) meret *= 2;
    kovetkezo_blokk_ = std::min(2 * meret, blokk_meret);
    p_ = uj_blokk(meret);
    maradek_ = meret;
  }
  unsigned char* r = p_;
  p_ += n;
  maradek_ -= n;
  osszes_ += n;
  return r;
}

sor_h tarolo::tarol(std::string_view kodolt) { return tarol(kodolt, {}); }

unsigned char* tarolo::ide_ir(unsigned char* p, std::string_view eleje, std::string_view vege) {
  auto n = static_cast<std::uint32_t>(eleje.size() + vege.size());
  while (n >= 0x80) {
    *p++ = static_cast<unsigned char>(n | 0x80);
    n >>= 7;
  }
  *p++ = static_cast<unsigned char>(n);
  if (!eleje.empty()) std::memcpy(p, eleje.data(), eleje.size());
  p += eleje.size();
  if (!vege.empty()) std::memcpy(p, vege.data(), vege.size());
  return p + vege.size();
}

sor_h tarolo::tarol(std::string_view eleje, std::string_view vege) {
  const std::size_t osszes = eleje.size() + vege.size();
  if (osszes > 0xFFFFFFFFu) throw std::length_error("row too long");
  unsigned char* p = foglal(tarolt_meret(osszes));
  ide_ir(p, eleje, vege);
  return p;
}

}  // namespace relalg
