// Faults found by trying the program from outside: what was asked for and
// did not reach the user is a failure, and a cut text stays valid UTF-8.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "asan.h"
#include "diagnosztika.h"
#include "folyamat.h"
#include "memoriaban.h"
#include "sql_futtatas.h"
#include "utf8.h"

namespace {

namespace fs = std::filesystem;

// A trace, the help or the version written into a full device: exit status
// 1 and the message on the error stream, never a silent success.
TEST(KulsoHibak, TeliKonzolHiba) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  const fs::path mappa = fs::temp_directory_path();
  const fs::path be = mappa / "relalg_kulso_be.txt";
  std::ofstream(be, std::ios::binary) << "select(A, EQ(x, 1))\n\nA(x int)\n1\n2\n";
  const std::string ki = (mappa / "relalg_kulso_ki.txt").string();
  const std::vector<std::vector<std::string>> esetek = {
      {"--trace=json", be.string(), ki}, {"--trace", be.string(), ki}, {"--help"}, {"--version"}};
  for (const std::vector<std::string>& args : esetek) {
    std::string parancs = "exec \"$0\"";
    for (std::size_t i = 0; i < args.size(); ++i) parancs += " \"$" + std::to_string(i + 1) + "\"";
    std::vector<std::string> p{"sh", "-c", parancs + " > /dev/full", RELALG_PROGRAM};
    p.insert(p.end(), args.begin(), args.end());
    SCOPED_TRACE(args.front());
    const teszt::futas f = teszt::futtat(p, mappa, 60);
    ASSERT_TRUE(f.kilepett);
    EXPECT_EQ(f.kod, 1);
    EXPECT_EQ(f.hibakimenet, "Nem sikerult kiirni a szabvanyos kimenetre!\n");
  }
  fs::remove(be);
  fs::remove(ki);
}

// The text trace shortens a node's text; a cut inside a character would
// leave the line invalid UTF-8.
TEST(KulsoHibak, NyomkovetesUtf8Vagas) {
  for (std::size_t eltolas = 0; eltolas < 3; ++eltolas) {
    std::string ertek(eltolas, 'a');
    for (int i = 0; i < 40; ++i) ertek += "\xC3\xA9";
    relalg::beallitasok b;
    b.nyomkovetes = relalg::nyomkovetes_mod::szoveg;
    const relalg_teszt::futas f =
        relalg_teszt::memoriaban("select(A, EQ(x, " + ertek + "))\n\nA(x char(9))\n1\n", b);
    SCOPED_TRACE(eltolas);
    EXPECT_EQ(f.kod, 0);
    EXPECT_TRUE(relalg::utf8_e(f.konzol)) << f.konzol;
    EXPECT_NE(f.konzol.find("..."), std::string::npos);
  }
}

}  // namespace

namespace {

// Positions in characters, for many places of one line: the same as one
// count from the start, for every byte of a text mixing one- to four-byte
// characters across the sampling steps.
TEST(KulsoHibak, KarakterPoziciok) {
  std::string s;
  for (int i = 0; i < 100; ++i)
    s += (i % 4 == 0)   ? "a"
         : (i % 4 == 1) ? "\xC3\xA9"
         : (i % 4 == 2) ? "\xE2\x82\xAC"
                        : "\xF0\x9F\x98\x80";
  const relalg::karakter_poziciok k(s);
  for (std::size_t b = 1; b <= s.size() + 1; ++b) {
    ASSERT_EQ(k(b), relalg::karakter_pozicio(s, b)) << b;
  }
}

// --sql on a deep nesting: each step's comment names its position, which
// once was counted from the line's start, step by step (quadratic). At this
// depth that took minutes; linear, it is a moment. No timing asserted.
TEST(KulsoHibak, MelySqlLinearis) {
  // The sanitizer build looks for memory errors, at a tenth of the size.
  constexpr int melyseg = 200000 / static_cast<int>(relalg_teszt::kicsinyites);
  std::string kif;
  for (int i = 0; i < melyseg; ++i) kif += "project(";
  kif += "A";
  for (int i = 0; i < melyseg; ++i) kif += ", x)";
  relalg::beallitasok b;
  b.sql = relalg::sql_nyelvjaras::sqlite;
  std::string szkript;
  std::string konzol;
  const int kod = relalg::sql_futtat_memoriaban(kif + "\n\nA(x int)\n1\n", szkript, konzol, b);
  EXPECT_EQ(kod, 0) << konzol;
  EXPECT_NE(szkript.find("(pozicio: " + std::to_string(8 * (melyseg - 1) + 1) + ")"),
            std::string::npos);
}

}  // namespace

namespace {

// Names against a wide relation: a column is found in constant time and the
// nearest name is worked out only for a warning that is shown. Scanning the
// columns for every name (or working out every suggestion) made these take
// minutes. No timing asserted.
TEST(KulsoHibak, SokNevSzelesTablan) {
  constexpr int oszlopok = 40000 / static_cast<int>(relalg_teszt::kicsinyites);
  constexpr int nevek = 4000 / static_cast<int>(relalg_teszt::kicsinyites);
  std::string def = "A(";
  std::string sor;
  for (int i = 0; i < oszlopok; ++i) {
    def += (i == 0 ? "c" : ", c") + std::to_string(i) + " int";
    sor += i == 0 ? "1" : ", 1";
  }
  def += ")";
  std::string vetites = "project(A";
  for (int i = 0; i < nevek; ++i) vetites += ", x" + std::to_string(i);
  vetites += ")";
  std::string feltetel = "EQ(c0, 1)";
  for (int i = 1; i < nevek; ++i)
    feltetel = "AND(EQ(c" + std::to_string(i) + ", 1), " + feltetel + ")";
  relalg::beallitasok b;
  b.figyelmeztetesek = true;
  for (const std::string& kif : {vetites, "select(A, " + feltetel + ")"}) {
    const relalg_teszt::futas f =
        relalg_teszt::memoriaban(kif + "\n\n" + def + "\n" + sor + "\n", b);
    EXPECT_EQ(f.kod, 0) << f.konzol;
  }
}

}  // namespace
