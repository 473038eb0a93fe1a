#include "utf8.h"

namespace relalg {

utf8_jel utf8_olvas(std::string_view s, std::size_t i) {
  const auto b = static_cast<unsigned char>(s[i]);
  if (b < 0x80) return {1, b};
  std::size_t n = 0;
  std::uint32_t kod = 0;
  if (b >= 0xC2 && b <= 0xDF) {
    n = 2;
    kod = b & 0x1Fu;
  } else if (b >= 0xE0 && b <= 0xEF) {
    n = 3;
    kod = b & 0x0Fu;
  } else if (b >= 0xF0 && b <= 0xF4) {
    n = 4;
    kod = b & 0x07u;
  } else {
    return {};
  }
  if (i + n > s.size()) return {};
  for (std::size_t k = 1; k < n; ++k) {
    const auto c = static_cast<unsigned char>(s[i + k]);
    if ((c & 0xC0) != 0x80) return {};
    kod = (kod << 6) | (c & 0x3Fu);
  }
  if ((n == 3 && kod < 0x800) || (n == 4 && (kod < 0x10000 || kod > 0x10FFFF))) return {};
  if (kod >= 0xD800 && kod <= 0xDFFF) return {};
  return {n, kod};
}

bool utf8_e(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t n = utf8_olvas(s, i).hossz;
    if (n == 0) return false;
    i += n;
  }
  return true;
}

}  // namespace relalg
