/*
 * Decodes, checks, counts and cuts UTF-8. utf8_olvas holds the validity rules, and utf8_e and
 * utf8_szoveg walk the text by the length it returns; counting and cutting look only at
 * continuation bytes, so they also work on invalid input.
 */
#include "utf8.h"

namespace relalg {

utf8_jel utf8_olvas(std::string_view s, std::size_t i) {
  const auto b = static_cast<unsigned char>(s[i]);
  if (b < 0x80) return {1, b};
  std::size_t n = 0;
  std::uint32_t kod = 0;
  // C0 and C1 are left out because they could only encode values below 80, which take one byte.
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
    if (!utf8_folytatas(s[i + k])) return {};
    // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes (3 << 6) | 29 = E9, in
    // hex.
    kod = (kod << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3Fu);
  }
  // Rejects values that a shorter sequence could hold: E0 80 80 decodes to 0, below 800.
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

std::size_t utf8_karakterek(std::string_view s) {
  std::size_t n = 0;
  for (const char c : s) {
    if (!utf8_folytatas(c)) ++n;
  }
  return n;
}

std::string_view utf8_eleje(std::string_view s, std::size_t legfeljebb) {
  std::size_t n = legfeljebb < s.size() ? legfeljebb : s.size();
  // s[n] is the first byte left out. Cutting C3 A9 to one byte finds A9 there, so n drops to 0 and
  // the result is empty.
  for (int i = 0; i < 3 && n > 0 && n < s.size() && utf8_folytatas(s[n]); ++i) --n;
  return s.substr(0, n);
}

std::string_view utf8_vege(std::string_view s, std::size_t legfeljebb) {
  std::size_t n = legfeljebb < s.size() ? s.size() - legfeljebb : 0;
  for (int i = 0; i < 3 && n < s.size() && utf8_folytatas(s[n]); ++i) ++n;
  return s.substr(n);
}

std::string utf8_szoveg(std::string_view s) {
  std::string r;
  r.reserve(s.size());
  const auto idegen = [&r](unsigned char b) {
    // U+F700 + b, in UTF-8: EF, 9C + (b >> 6), 80 + (b & 3F).
    const unsigned kod = 0xF700u + b;
    r += static_cast<char>(0xE0 | (kod >> 12));
    r += static_cast<char>(0x80 | ((kod >> 6) & 0x3F));
    r += static_cast<char>(0x80 | (kod & 0x3F));
  };
  const std::size_t n = s.size();
  std::size_t i = 0;
  while (i < n) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) {
      r += static_cast<char>(b);
      ++i;
      continue;
    }
    const utf8_jel j = utf8_olvas(s, i);
    // The code points that carry single bytes are carried themselves, so
    // that reading them back is never ambiguous.
    if (j.hossz != 0 && !(j.kod >= 0xF780 && j.kod <= 0xF7FF)) {
      r.append(s.substr(i, j.hossz));
      i += j.hossz;
    } else {
      // Only one byte is consumed, so the rest of a rejected sequence is examined afresh: the
      // input EF 9F A9 (U+F7E9) comes out as three carried characters, nine bytes.
      idegen(b);
      ++i;
    }
  }
  return r;
}

}  // namespace relalg
