// Unit tests of the one UTF-8 judgement (alap/utf8.h), of the row-level
// questions the store answers on encoded rows (sorkod.h), and of the CSV
// writer that decodes rows through the store's helpers.

#include "utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "kimenet.h"
#include "sorkod.h"
#include "sql_iro.h"
#include "tabla.h"

using namespace std::string_literals;

namespace relalg {
namespace {

TEST(Utf8, ErvenyesEsErvenytelenSorozatok) {
  struct eset {
    std::string s;
    bool jo;
  };
  const std::vector<eset> esetek = {
      {"", true},
      {"abc", true},
      {"\xC3\xA1rv\xC3\xADz", true},
      {"\xE2\x82\xAC", true},
      {"\xF0\x9F\x98\x80", true},
      {"\xF4\x8F\xBF\xBF", true},   // U+10FFFF, the last code point
      {"\xC0\xAF", false},          // overlong "/"
      {"\xC1\xBF", false},          // overlong
      {"\xE0\x9F\xBF", false},      // overlong three-byte form
      {"\xF0\x8F\xBF\xBF", false},  // overlong four-byte form
      {"\xED\xA0\x80", false},      // surrogate U+D800
      {"\xF4\x90\x80\x80", false},  // past U+10FFFF
      {"\xF5\x80\x80\x80", false},
      {"\xE2\x82", false},   // cut short by the end
      {"\xE2(\xAC", false},  // a continuation byte missing
      {"\x80", false},       // a continuation byte alone
      {"a\0b"s, true},
  };
  for (const eset& e : esetek) EXPECT_EQ(utf8_e(e.s), e.jo) << e.s;

  const utf8_jel j = utf8_olvas("x\xE2\x82\xAC", 1);
  EXPECT_EQ(j.hossz, 3U);
  EXPECT_EQ(j.kod, 0x20ACU);
  EXPECT_EQ(utf8_olvas("\xFF", 0).hossz, 0U);
}

// Cuts never split a character of valid text, and give up as much as they
// must and no more; counting counts characters.
TEST(Utf8, VagasKarakterhataron) {
  const std::string s = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z";  // a é € 😀 z
  const std::vector<std::size_t> hatarok = {0, 1, 3, 6, 10, 11};
  for (std::size_t n = 0; n <= s.size() + 1; ++n) {
    std::size_t eleje = 0;
    std::size_t vege = s.size();
    for (const std::size_t h : hatarok) {
      if (h <= n) eleje = h;
      if (h >= (n < s.size() ? s.size() - n : 0) && h < vege) vege = h;
    }
    EXPECT_EQ(utf8_eleje(s, n), s.substr(0, eleje)) << n;
    EXPECT_EQ(utf8_vege(s, n), s.substr(vege)) << n;
  }
  // Bytes that are not UTF-8: the cut moves at most three bytes.
  EXPECT_EQ(utf8_eleje("\x80\x80\x80\x80\x80", 4), "\x80");
  EXPECT_EQ(utf8_vege("\x80\x80\x80\x80\x80", 4), "\x80");

  EXPECT_EQ(utf8_karakterek(""), 0U);
  EXPECT_EQ(utf8_karakterek(s), 5U);
  EXPECT_EQ(utf8_karakterek("\xFF\xC3"), 2U);
}

// The encoded row answers as its values do: escapes and terminators neither
// hide a NUL byte nor break or make a UTF-8 sequence.
TEST(Utf8, KodoltSorErtekeikentValaszol) {
  struct eset {
    std::vector<std::string> ertekek;
    bool nul;
    bool utf8;
  };
  const std::vector<eset> esetek = {
      {{"a", "b"}, false, true},        {{"\x01", "\x01\x01"}, false, true},
      {{"\x01", "\0"s}, true, true},    {{"a\0\x01"s}, true, true},
      {{"\xC3", "\xA1"}, false, false}, {{"\xC3\xA1", ""}, false, true},
      {{"\xFF"}, false, false},         {{}, false, true},
  };
  tarolo tar;
  for (const eset& e : esetek) {
    std::string kodolt;
    for (const std::string& v : e.ertekek) ertek_kodol(v, kodolt);
    const sor_h s = tar.tarol(kodolt);
    EXPECT_EQ(sor_nul_bajttal(s), e.nul) << kodolt;
    EXPECT_EQ(sor_utf8_e(s), e.utf8) << kodolt;
  }
}

TEST(Utf8, CsvAzErtekekBajtjaival) {
  tabla t;
  t.set_def("T(a x, b y, c z)");
  t.add_sor_in_list({"a\"b", "\x01\0"s, ""});
  t.add_sor_in_list({"", "", "q"});
  std::string ki;
  {
    kimenet k(ki);
    csv_kiir(k, t);
  }
  EXPECT_EQ(ki, "\"a\"\"b\",\"\x01\0\",\"\"\n\"\",\"\",\"q\"\n"s);
}

}  // namespace
}  // namespace relalg
