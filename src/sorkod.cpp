#include "sorkod.h"

#include <stdexcept>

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
  std::size_t i = 0;
  while (i < ertek.size()) {
    const void* nul = std::memchr(ertek.data() + i, 0, ertek.size() - i);
    if (nul == nullptr) {
      ki.append(ertek.data() + i, ertek.size() - i);
      break;
    }
    const std::size_t j = static_cast<std::size_t>(static_cast<const char*>(nul) - ertek.data());
    ki.append(ertek.data() + i, j - i);
    ki.push_back('\0');
    ki.push_back(static_cast<char>(nul_jel));
    i = j + 1;
  }
  ki.push_back('\0');
  ki.push_back(static_cast<char>(ertek_zaro));
}

std::size_t ertekszam(sor_h s) {
  ertek_bejaro b(s);
  std::size_t n = 0;
  while (b.atugrik()) ++n;
  return n;
}

void ertek_dekodol(std::string_view kodolt, std::string& ki) {
  // Without the terminator, every 00 is followed by FF and stands for a NUL.
  const std::string_view tartalom = kodolt.substr(0, kodolt.size() - 2);
  std::size_t i = 0;
  while (i < tartalom.size()) {
    const std::size_t j = tartalom.find('\0', i);
    if (j == std::string_view::npos) {
      ki.append(tartalom.substr(i));
      break;
    }
    ki.append(tartalom.substr(i, j - i));
    ki.push_back('\0');
    i = j + 2;
  }
}

unsigned char* tarolo::foglal(std::size_t n) {
  if (n > maradek_) {
    const std::size_t meret = n > blokk_meret / 4 ? n : blokk_meret;
    blokkok_.push_back(std::make_unique_for_overwrite<unsigned char[]>(meret));
    unsigned char* uj = blokkok_.back().get();
    if (meret == n) {
      // A big row gets a block of its own; the current block stays in use.
      osszes_ += n;
      return uj;
    }
    p_ = uj;
    maradek_ = meret;
  }
  unsigned char* r = p_;
  p_ += n;
  maradek_ -= n;
  osszes_ += n;
  return r;
}

sor_h tarolo::tarol(std::string_view kodolt) {
  if (kodolt.size() > 0xFFFFFFFFu - sizeof(std::uint32_t)) {
    throw std::length_error("row too long");
  }
  const auto n = static_cast<std::uint32_t>(kodolt.size());
  unsigned char* p = foglal(sizeof n + n);
  std::memcpy(p, &n, sizeof n);
  if (n != 0) std::memcpy(p + sizeof n, kodolt.data(), n);
  return p;
}

}  // namespace relalg
