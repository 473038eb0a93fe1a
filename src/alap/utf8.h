// UTF-8, in one place: validity (the SQL dialects refuse text that is not
// UTF-8), bytes carried as text (the JSON trace, the grading reports and the
// page carry other bytes in private-use code points), counting characters
// and cutting text without splitting one (messages, the trace).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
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

// `s` without the byte-order mark an editor may write at the start of a
// file (EF BB BF): it is not part of the first line's text.
inline std::string_view bajtsorrend_nelkul(std::string_view s) {
  constexpr std::string_view jel = "\xEF\xBB\xBF";
  return s.starts_with(jel) ? s.substr(jel.size()) : s;
}

// Whether `c` continues a UTF-8 sequence (10xxxxxx): a cut before it would
// split a character.
inline bool utf8_folytatas(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The characters of `s`, as the positions in messages count them: its bytes
// that do not continue a sequence (each UTF-8 character counts once).
std::size_t utf8_karakterek(std::string_view s);

// The first `legfeljebb` bytes of `s` (all of it when shorter), the cut
// moved back onto the start of a character. It moves at most three bytes,
// the longest a character continues, so bytes that are not UTF-8 are cut
// all the same.
std::string_view utf8_eleje(std::string_view s, std::size_t legfeljebb);
// The last `legfeljebb` bytes of `s` (all of it when shorter), the cut moved
// forward onto the start of a character, by at most three bytes.
std::string_view utf8_vege(std::string_view s, std::size_t legfeljebb);

// Bytes as UTF-8 text, for JSON: valid UTF-8 stays as it is; every byte that
// is not part of a valid sequence becomes the character U+F700 + byte
// (U+F780 to U+F7FF), and so do the bytes of those characters themselves
// when the input holds them, so the original bytes can always be recovered.
std::string utf8_szoveg(std::string_view bajtok);

}  // namespace relalg
