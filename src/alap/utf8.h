// UTF-8 validity, judged in one place: the SQL dialects refuse text that is
// not UTF-8, and the JSON trace carries such bytes in private-use code points.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace relalg {

// One UTF-8 sequence: its length in bytes (0 when none is valid) and the
// code point it encodes.
struct utf8_jel {
  std::size_t hossz = 0;
  std::uint32_t kod = 0;
};

// The valid UTF-8 sequence that starts at s[i], i < s.size(); hossz is 0 when
// none starts there (overlong forms, surrogates, code points past U+10FFFF,
// a sequence cut short by the end of `s`).
utf8_jel utf8_olvas(std::string_view s, std::size_t i);

// True when all of `s` is valid UTF-8.
bool utf8_e(std::string_view s);

}  // namespace relalg
