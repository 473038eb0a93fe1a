// Warnings: each kind once, on the input that shows it, and inputs that
// must stay silent. A warning never changes the output file or the status.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "futtatas.h"
#include "memoriaban.h"

namespace {

using relalg_teszt::futas;

futas futtat(const std::string& bemenet, bool figyelmeztet = true) {
  relalg::beallitasok b;
  b.figyelmeztetesek = figyelmeztet;
  return relalg_teszt::memoriaban(bemenet, b);
}

const std::string tablak = "A(x int, y int)\n1, 2\n9, 10\n";

struct eset {
  std::string bemenet;
  // A warning line expected: a part of its text and its place.
  std::string resz;
  std::string hely;
  // How many warning lines the input gives in all.
  std::size_t sorok = 1;
};

TEST(Figyelmeztetes, MindenFajtaEgyszer) {
  const eset esetek[] = {
      // A condition word but for letter case or blanks.
      {"select(A, eq(x, 1))\n\n" + tablak, "\"eq\" nem feltetel szo",
       "- talan \"EQ\"? (pozicio: 11)"},
      {"select(A, EQ (x, 1))\n\n" + tablak, "\"EQ \" nem feltetel szo", "(pozicio: 11)"},
      {"select(A, NOT( EQ(x, 1)))\n\n" + tablak, "\" EQ\" nem feltetel szo", "(pozicio: 15)"},
      // A first argument that names no column, with the nearest name.
      {"select(A, EQ(yy, 1))\n\n" + tablak, "\"yy\" nem oszlopnev", "- talan \"y\"? (pozicio: 14)"},
      // A constant that is a column's name but for case, or quoted.
      {"select(A, NEQ(x, Y))\n\n" + tablak, "\"Y\" konstanskent hasonlit",
       "- talan \"y\"? (pozicio: 18)"},
      {"select(A, EQ(x, '1'))\n\n" + tablak, "az idezojelek a konstans reszei",
       "- talan \"1\"? (pozicio: 17)"},
      // An order comparison of numbers of different lengths.
      {"select(A, GT(y, 9))\n\n" + tablak, "a(z) GT szovegkent hasonlit", "(pozicio: 11)"},
      // Arguments a connective or operator does not read; text after the end.
      {"select(A, NOT(AND(EQ(x, 1), EQ(y, 2), EQ(x, 9))))\n\n" + tablak,
       "a(z) AND csak 2 reszfeltetelt olvas", "(pozicio: 37)"},
      // ... where the enclosing connective reads the extra argument instead.
      {"select(A, OR(AND(EQ(x, 1), EQ(y, 2), EQ(x, 9)), EQ(y, 2)))\n\n" + tablak,
       "a(z) AND csak 2 reszfeltetelt olvas", "(pozicio: 36)", 2},
      {"select(A, EQ(x, 1) AND EQ(y, 2))\n\n" + tablak, "a(z) select csak 2 argumentumot olvas",
       "(pozicio: 20)"},
      {"union(A, A) es B\n\n" + tablak, "a kifejezes itt mar veget ert", "(pozicio: 13)"},
      {"union(A, A(x))\n\n" + tablak, "\"A\" tabla, nem muvelet", "(pozicio: 11)"},
      // A projection that keeps nothing; a name it does not find.
      {"project(A, xy)\n\n" + tablak, "egyetlen oszlopot sem tart meg", "(pozicio: 1)", 2},
      {"project(A, x, yy)\n\n" + tablak, "\"yy\" nem oszlopa az operandusnak",
       "- talan \"y\"? (pozicio: 15)"},
      // The tables: a name ending in a blank, tabs for commas, line 2.
      {"union(A, A)\n\nA (x int)\n1\n", "a tabla neve szokozre vegzodik", "(sor: 3)"},
      {"union(A, A)\n\n" + tablak + "3\t4\n", "nincs vesszo, csak tabulator", "(sor: 6)"},
      {"union(A, A)\nA(x int)\n1\n\nA(x int)\n1\n", "a 2. sor mindig kimarad", "(sor: 2)"},
      // Positions count characters, not bytes.
      {"select(\xC3\x81, eq(x, 1))\n\n\xC3\x81(x int)\n1\n", "\"eq\" nem feltetel szo",
       "(pozicio: 11)"},
  };
  for (const eset& e : esetek) {
    SCOPED_TRACE(e.bemenet);
    const futas f = futtat(e.bemenet);
    const futas csendes = futtat(e.bemenet, false);
    EXPECT_EQ(csendes.figyelmeztetesek, "");
    EXPECT_EQ(f.kod, csendes.kod);
    EXPECT_EQ(f.kimenet, csendes.kimenet);
    EXPECT_EQ(f.konzol, csendes.konzol);
    std::vector<std::string> sorok;
    std::istringstream be(f.figyelmeztetesek);
    for (std::string sor; std::getline(be, sor);) sorok.push_back(sor);
    EXPECT_EQ(sorok.size(), e.sorok) << f.figyelmeztetesek;
    bool megvan = false;
    for (const std::string& sor : sorok) {
      EXPECT_TRUE(sor.starts_with("Figyelmeztetes: ")) << sor;
      megvan = megvan || (sor.find(e.resz) != std::string::npos && sor.ends_with(e.hely));
    }
    EXPECT_TRUE(megvan) << f.figyelmeztetesek;
  }
}

std::string beolvas(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// Intended input stays silent: the bundled example and correct uses of
// every operator and condition, numbers of one length included.
TEST(Figyelmeztetes, HelyesBemenetCsendes) {
  const std::vector<std::string> bemenetek = {
      beolvas(RELALG_PELDA),
      "select(A, AND(EQ(x, 1), NOT(LT(y, 9))))\n\nA(x int, y int)\n1, 2\n3, 4\n",
      "project(product(A, rename(A, B(p, q))), x, q)\n\nA(x int, y int)\n1, 2\n",
      "union(A, minus(A, B))\n\nA(x int)\n1\n\nB(x int)\n1\n",
      "select(A, OR(EQ(x, y), GTE(y, 3)))\n\nA(x int, y int)\n1, 2\n3, 4\n",
      "select(A, EQ(n, Kovacs Anna))\n\nA(n char(20))\nKovacs Anna\n",
  };
  for (const std::string& b : bemenetek) {
    SCOPED_TRACE(b.substr(0, 200));
    const futas f = futtat(b);
    EXPECT_EQ(f.kod, 0) << f.konzol;
    EXPECT_EQ(f.figyelmeztetesek, "");
  }
}

// A run that keeps finding the same mistake reports a hundred and counts
// the rest.
TEST(Figyelmeztetes, HosszuListaLevagva) {
  std::string kif = "project(A";
  for (int i = 0; i < 150; ++i) kif += ", z";
  const futas f = futtat(kif + ")\n\nA(x int)\n1\n");
  EXPECT_EQ(f.kod, 0);
  EXPECT_NE(f.figyelmeztetesek.find("Figyelmeztetes: es meg 51 hasonlo"), std::string::npos);
}

}  // namespace
