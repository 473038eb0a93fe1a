// Hostile and extreme inputs, run whole in memory: deep nesting, huge lines,
// very wide tables, every byte value, tiny files, products that cannot fit.
// Each must end in bounded time with the right result, or with exit status 1
// and one clear message. The big inputs are made here at run time.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "asan.h"
#include "futtatas.h"
#include "memoriaban.h"

using namespace std::string_literals;

namespace relalg {
namespace {

using relalg_teszt::kicsinyites;

using eredmeny = relalg_teszt::futas;

// The settings of the runs of the current test.
beallitasok futas_beallitasai;

eredmeny futtat(std::string_view bemenet) {
  return relalg_teszt::memoriaban(bemenet, futas_beallitasai);
}

std::string ismetel(std::string_view s, std::size_t n) {
  std::string r;
  r.reserve(s.size() * n);
  for (std::size_t i = 0; i < n; ++i) r += s;
  return r;
}

// The text of a printed relation: header, then the given row lines.
std::string nyomtatott(std::string_view fejlec, const std::vector<std::string>& sorok) {
  std::string r(fejlec);
  r += '\n';
  for (const std::string& s : sorok) r += s + '\n';
  return r;
}

// Sets a memory limit for the runs of one test and restores the machine's
// own afterwards.
class korlat_alatt {
 public:
  explicit korlat_alatt(std::size_t bajt) { futas_beallitasai.memoria_korlat = bajt; }
  ~korlat_alatt() { futas_beallitasai.memoria_korlat = 0; }
  korlat_alatt(const korlat_alatt&) = delete;
  korlat_alatt& operator=(const korlat_alatt&) = delete;
};

const std::string ab_tablak = "A(x int)\n1\n2\n\nB(x int)\n2\n3\n";
const std::string ab_nyomtatva = "A(x int)\n1\n2\n\nB(x int)\n2\n3\n\n";

// --- Deep nesting -----------------------------------------------------------

constexpr std::size_t millio = 1000000 / kicsinyites;

// A million operators, each nested in the first operand of the next, cycling
// through union, minus, project, rename and select. The expected rows follow
// from a small model of the same steps.
TEST(MelyBeagyazas, MillioMuveletElsoOperanskent) {
  const std::string_view nyitok[] = {"union(", "minus(", "project(", "rename(", "select("};
  const std::string_view zarok[] = {",B)", ",B)", ",x)", ",A(x))", ",NEQ(x,2))"};
  // Operator i is nested in operator i + 1: the openers are written from the
  // outermost down, the closers from the innermost up.
  std::string teljes;
  for (std::size_t i = millio; i-- > 0;) teljes += nyitok[i % 5];
  teljes += 'A';
  std::set<std::string> sorok = {"1", "2"};
  for (std::size_t i = 0; i < millio; ++i) {
    const std::size_t m = i % 5;
    teljes += zarok[m];
    if (m == 0) sorok.insert({"2", "3"});
    if (m == 1) sorok.erase("3");
    if (m == 1 || m == 4) sorok.erase("2");
  }

  const eredmeny e = futtat(teljes + "\n\n" + ab_tablak);
  ASSERT_EQ(e.kod, 0) << e.konzol;
  EXPECT_EQ(e.konzol, "");
  const std::vector<std::string> vart(sorok.begin(), sorok.end());
  EXPECT_TRUE(e.kimenet == teljes + "\n\n" + ab_nyomtatva + nyomtatott("A(x int)", vart));
}

// A million operators nested in the second operand, and a million
// connectives in one condition, nested on either side.
TEST(MelyBeagyazas, MillioMasodikOperanskentEsFeltetelben) {
  struct eset {
    std::string kif;
    std::string eredmeny;
  };
  const eset esetek[] = {
      {ismetel("union(A,", millio) + "B" + ismetel(")", millio),
       nyomtatott("A(x int)", {"1", "2", "3"})},
      // minus(A, B) keeps 1, the next level 2, then 1 again, and so on.
      {ismetel("minus(A,", millio) + "B" + ismetel(")", millio), nyomtatott("A(x int)", {"2"})},
      {"select(A," + ismetel("NOT(", millio) + "EQ(x,1)" + ismetel(")", millio) + ")",
       nyomtatott("A(x int)", {"1"})},
      {"select(A," + ismetel("OR(EQ(x,9),", millio) + "EQ(x,2)" + ismetel(")", millio) + ")",
       nyomtatott("A(x int)", {"2"})},
      {"select(A," + ismetel("AND(", millio) + "NEQ(x,9)" + ismetel(",GT(x,1))", millio) + ")",
       nyomtatott("A(x int)", {"2"})},
  };
  for (const eset& s : esetek) {
    SCOPED_TRACE(s.kif.substr(0, 24));
    const eredmeny e = futtat(s.kif + "\n\n" + ab_tablak);
    ASSERT_EQ(e.kod, 0) << e.konzol;
    EXPECT_TRUE(e.kimenet == s.kif + "\n\n" + ab_nyomtatva + s.eredmeny);
  }
}

// A million unclosed openers: the line ends while the innermost operator
// still reads, which is reported, not followed past the end.
TEST(MelyBeagyazas, MillioLezaratlanNyito) {
  for (const std::string_view nyito : {"union(", "select(A,NOT(", "project("}) {
    const std::string kif = ismetel(nyito, millio);
    const eredmeny e = futtat(kif + "\n\n" + ab_tablak);
    EXPECT_EQ(e.kod, 1);
    EXPECT_EQ(e.konzol.rfind("Varatlanul vege a kifejezesnek! (pozicio: ", 0), 0u) << e.konzol;
  }
}

// --- A 50 MB expression line -------------------------------------------------

constexpr std::size_t otven_mb = (std::size_t{50} << 20) / kicsinyites;

TEST(HosszuSor, OtvenMegabajtosKifejezes) {
  // Text after the last delimiter is never read, but it is echoed whole.
  {
    const std::string kif = "union(A, B)" + std::string(otven_mb, ' ') + "x";
    const eredmeny e = futtat(kif + "\n\n" + ab_tablak);
    ASSERT_EQ(e.kod, 0) << e.konzol;
    EXPECT_TRUE(e.kimenet == kif + "\n\n" + ab_nyomtatva + nyomtatott("A(x int)", {"1", "2", "3"}));
  }
  // 50 MB of separators between the operands.
  {
    const std::string kif = "minus(A" + ismetel(", ", otven_mb / 2) + "B)";
    const eredmeny e = futtat(kif + "\n\n" + ab_tablak);
    ASSERT_EQ(e.kod, 0) << e.konzol;
    EXPECT_TRUE(e.kimenet == kif + "\n\n" + ab_nyomtatva + nyomtatott("A(x int)", {"1"}));
  }
  // A table name of 50 MB: the message quotes only its beginning and end.
  {
    const std::string kif = "union(A, " + std::string(otven_mb, 'N') + ")";
    const eredmeny e = futtat(kif + "\n\n" + ab_tablak);
    EXPECT_EQ(e.kod, 1);
    EXPECT_EQ(e.konzol, "Nincs ilyen tabla: \"" + std::string(140, 'N') + "..." +
                            std::string(140, 'N') + "\" (pozicio: 10)\n");
    EXPECT_TRUE(e.kimenet == kif + "\n\n" + ab_nyomtatva);
  }
  // 50 MB with no delimiter at all.
  {
    const std::string kif = "project(A" + std::string(otven_mb, 'y');
    const eredmeny e = futtat(kif + "\n\n" + ab_tablak);
    EXPECT_EQ(e.kod, 1);
    EXPECT_EQ(e.konzol,
              "Varatlanul vege a kifejezesnek! (pozicio: " + std::to_string(kif.size() + 1) +
                  ") - hianyzik: \",\" es az oszlopnevek\n");
  }
}

// --- 100,000 columns ---------------------------------------------------------

constexpr std::size_t oszlopok = 100000 / kicsinyites;

// "P(p0 int, p1 int, ...)" and the rows "v<i>_0, v<i>_1, ..." for i < sorok.
struct szeles_tabla {
  std::string definicio;
  std::string fejlec;  // as printed: the definition line itself
  std::vector<std::string> adatsorok;
  std::vector<std::string> nyomtatott_sorok;
};

szeles_tabla szeles(char nev, char elotag, char ertek, std::size_t sorok) {
  szeles_tabla t;
  t.definicio = std::string(1, nev) + "(";
  for (std::size_t j = 0; j < oszlopok; ++j) {
    if (j != 0) t.definicio += ", ";
    t.definicio += elotag + std::to_string(j) + " int";
  }
  t.definicio += ")";
  t.fejlec = t.definicio;
  for (std::size_t i = 0; i < sorok; ++i) {
    std::string adat;
    std::string nyomtatva;
    for (std::size_t j = 0; j < oszlopok; ++j) {
      const std::string v = ertek + std::to_string(i) + "_" + std::to_string(j);
      if (j != 0) {
        adat += ", ";
        nyomtatva += ',';
      }
      adat += v;
      nyomtatva += v;
    }
    t.adatsorok.push_back(adat);
    t.nyomtatott_sorok.push_back(nyomtatva);
  }
  return t;
}

std::string blokk(const szeles_tabla& t) {
  std::string r = t.definicio + "\n";
  for (const std::string& s : t.adatsorok) r += s + "\n";
  return r;
}

TEST(SzelesTabla, SzazezerOszlop) {
  const szeles_tabla t = szeles('T', 'c', 'v', 3);
  const szeles_tabla u = szeles('U', 'd', 'w', 2);
  const std::string tablak = blokk(t) + "\n" + blokk(u);
  const std::string visszhang = nyomtatott(t.fejlec, t.nyomtatott_sorok) + "\n" +
                                nyomtatott(u.fejlec, u.nyomtatott_sorok) + "\n";

  std::string minden_nev_forditva;
  for (std::size_t j = oszlopok; j-- > 0;) minden_nev_forditva += ", c" + std::to_string(j);
  std::string uj_nevek;
  std::string uj_fejlec = "R(";
  for (std::size_t j = 0; j < oszlopok; ++j) {
    uj_nevek += (j == 0 ? "" : ", ") + "n"s + std::to_string(j);
    uj_fejlec += (j == 0 ? "" : ", ") + "n"s + std::to_string(j) + " int";
  }
  uj_fejlec += ")";

  std::vector<std::string> szorzat_sorok;
  for (const std::string& a : t.nyomtatott_sorok) {
    for (const std::string& b : u.nyomtatott_sorok) szorzat_sorok.push_back(a + "," + b);
  }
  const std::string szorzat_fejlec =
      t.fejlec.substr(0, t.fejlec.size() - 1) + ", " + u.fejlec.substr(2);

  const std::string n = std::to_string(oszlopok - 1);  // the last column
  struct eset {
    std::string kif;
    std::string eredmeny;
  };
  const eset esetek[] = {
      {"project(T" + minden_nev_forditva + ")", nyomtatott(t.fejlec, t.nyomtatott_sorok)},
      {"project(T, c" + n + ", zz, c0)",
       nyomtatott("T(c0 int, c" + n + " int)", {"v0_0,v0_" + n, "v1_0,v1_" + n, "v2_0,v2_" + n})},
      {"product(T, U)", nyomtatott(szorzat_fejlec, szorzat_sorok)},
      {"select(T, OR(EQ(c" + n + ", v1_" + n + "), LT(c5, v0_6)))",
       nyomtatott(t.fejlec, {t.nyomtatott_sorok[0], t.nyomtatott_sorok[1]})},
      {"rename(T, R(" + uj_nevek + "))", nyomtatott(uj_fejlec, t.nyomtatott_sorok)},
  };
  for (const eset& s : esetek) {
    SCOPED_TRACE(s.kif.substr(0, 40));
    const eredmeny e = futtat(s.kif + "\n\n" + tablak);
    ASSERT_EQ(e.kod, 0) << e.konzol;
    EXPECT_TRUE(e.kimenet == s.kif + "\n\n" + visszhang + s.eredmeny);
  }
}

// --- Every byte value --------------------------------------------------------

// "k" and the byte in hex: the key column of the byte's row.
std::string kulcs(unsigned b) {
  constexpr char jegyek[] = "0123456789abcdef";
  std::string r = "k";
  r += jegyek[b >> 4];
  r += jegyek[b & 15];
  return r;
}

// The value column of the byte's row: the byte between "a" and "z".
std::string ertek(unsigned b) {
  std::string r = "a";
  r += static_cast<char>(b);
  r += 'z';
  return r;
}

// A row "k<hex>, a<byte>z" for every byte but the line feed and the comma,
// which end a line and a value. NUL and carriage returns are ordinary bytes
// inside a value; so is a carriage return before another one at a line end.
TEST(Bajtok, MindenBajtErtekben) {
  std::string tabla = "A(k int, v int)\n";
  std::vector<std::string> sorok;
  for (unsigned b = 0; b < 256; ++b) {
    if (b == '\n' || b == ',') continue;
    tabla += kulcs(b);
    tabla += ", ";
    tabla += ertek(b);
    tabla += '\n';
    sorok.push_back(kulcs(b) + ',' + ertek(b));
  }
  tabla += "kcr, \r\r\n";
  sorok.push_back("kcr,\r");
  tabla += "kcrlf, x\r\n";
  sorok.push_back("kcrlf,x");
  std::sort(sorok.begin(), sorok.end());
  const std::string visszhang = nyomtatott("A(k int, v int)", sorok) + "\n";

  const auto kell = [&](const std::string& kif, std::vector<std::string> vart) {
    SCOPED_TRACE(kif);
    const eredmeny e = futtat(kif + "\n\n" + tabla);
    ASSERT_EQ(e.kod, 0) << e.konzol;
    EXPECT_TRUE(e.kimenet == kif + "\n\n" + visszhang + nyomtatott("A(k int, v int)", vart));
  };
  kell("union(A, A)", sorok);
  kell("select(A, EQ(v, a\0z))"s, {"k00,a\0z"s});
  kell("select(A, EQ(v, a\rz))", {"k0d,a\rz"});
  kell("select(A, EQ(v, \r))", {"kcr,\r"});
  // Bytes compare unsigned: 0x80 to 0xFF sort after 0x7F.
  std::vector<std::string> felso;
  for (unsigned b = 0x80; b < 256; ++b) felso.push_back(kulcs(b) + ',' + ertek(b));
  felso.push_back("kcrlf,x");
  std::sort(felso.begin(), felso.end());
  kell("select(A, GT(v, a\x7fz))", felso);
}

// --- Tiny files --------------------------------------------------------------

TEST(KisFajlok, UresEsEgySoros) {
  struct eset {
    std::string bemenet;
    std::string kimenet;
    std::string konzol;
    int kod;
  };
  const std::string kezdet = " - hianyzik: egy muvelet neve es \"(\", pl. union(A, B)\n";
  const std::string vege = "Varatlanul vege a kifejezesnek! (pozicio: 1)" + kezdet;
  const eset esetek[] = {
      {"", "\n\n", vege, 1},
      {"\n", "\n\n", vege, 1},
      {"\r\n", "\n\n", vege, 1},
      {"\r", "\r\n\n", "Varatlanul vege a kifejezesnek! (pozicio: 2)" + kezdet, 1},
      {"union(A, B)", "union(A, B)\n\n", "Nincs ilyen tabla: \"A\" (pozicio: 7)\n", 1},
      {"union(A, B)\r\n", "union(A, B)\n\n", "Nincs ilyen tabla: \"A\" (pozicio: 7)\n", 1},
      {"union", "union\n\n", "Varatlanul vege a kifejezesnek! (pozicio: 6)" + kezdet, 1},
      {"\x01(A)", "\x01(A)\n\n", "Ismeretlen muvelet: \"\\x01\" (pozicio: 1)\n", 1},
      {"union(A, A)\n\nA(x int)", "union(A, A)\n\nA(x int)\n\nA(x int)\n", "", 0},
      {"union(A, A)\n\n\n\n\nA(x int)\n\n\n", "union(A, A)\n\nA(x int)\n\nA(x int)\n", "", 0},
  };
  for (const eset& s : esetek) {
    SCOPED_TRACE(testing::PrintToString(s.bemenet));
    const eredmeny e = futtat(s.bemenet);
    EXPECT_EQ(e.kod, s.kod);
    EXPECT_EQ(e.konzol, s.konzol);
    EXPECT_EQ(e.kimenet, s.kimenet);
  }
}

// --- Products that cannot fit ------------------------------------------------

std::string sorok_tabla(std::string_view nev, std::size_t n, std::size_t szelesseg) {
  std::string r = std::string(nev) + "(x int)\n";
  for (std::size_t i = 0; i < n; ++i) {
    std::string v = std::to_string(i);
    v.resize(std::max(v.size(), szelesseg), '.');
    r += v + "\n";
  }
  return r;
}

// The echo and the loaded tables are written; the result is not, and the
// run stops before asking for the memory.
void szorzat_nem_fer(const std::string& kif, const std::string& tablak) {
  const eredmeny e = futtat(kif + "\n\n" + tablak);
  EXPECT_EQ(e.kod, 1);
  EXPECT_EQ(e.konzol, "Nincs eleg memoria a szorzathoz!\n");
  const std::string eleje = kif + "\n\n";
  ASSERT_EQ(e.kimenet.compare(0, eleje.size(), eleje), 0);
  // Each loaded table is followed by an empty line; nothing comes after the
  // last one.
  EXPECT_TRUE(e.kimenet.ends_with("\n\n"));
}

TEST(NagySzorzat, TulSokSor) {
  // 60,000 x 60,000 rows: more than any relation can count, whatever the
  // machine.
  szorzat_nem_fer("product(A, B)", sorok_tabla("A", 60000, 1) + "\n" + sorok_tabla("B", 60000, 1));
}

TEST(NagySzorzat, TulSokBajt) {
  const korlat_alatt k(std::size_t{256} << 20);
  // 1,000 rows of 1 KB times 1,000 rows: about 1 GB.
  szorzat_nem_fer("product(A, B)", sorok_tabla("A", 1000, 1024) + "\n" + sorok_tabla("B", 1000, 1));
  // Nested: each product alone fits, the outer one does not.
  szorzat_nem_fer("product(product(A, B), B)",
                  sorok_tabla("A", 100, 1024) + "\n" + sorok_tabla("B", 100, 1));
}

// Products already held count against the limit: several that fit one by one
// do not fit together.
TEST(NagySzorzat, OsszesitettKorlat) {
  const korlat_alatt k(std::size_t{64} << 20);
  // Each product: 100 x 100 rows of about 1 KB, some 10 MB.
  const std::string tablak = sorok_tabla("A", 100, 1024) + "\n" + sorok_tabla("B", 100, 1);
  const std::string harom = "union(product(A, B), union(product(A, B), product(A, B)))";
  const eredmeny e = futtat(harom + "\n\n" + tablak);
  EXPECT_EQ(e.kod, 0) << e.konzol;
  std::string nyolc = "product(A, B)";
  for (int i = 0; i < 7; ++i) nyolc = "union(product(A, B), " + nyolc + ")";
  szorzat_nem_fer(nyolc, tablak);
}

// A chain of nested products widens its rows and its schema at every level,
// so its cost grows with the square of its depth: a deep chain stops at once
// with a message that names the chain and points at one of its products,
// instead of running for hours, and a shallow one is computed.
TEST(NagySzorzat, MelySzorzatLanc) {
  const korlat_alatt k(std::size_t{64} << 20);
  for (const char* sorok : {"", "1\n"}) {
    SCOPED_TRACE(std::string("rows of A: ") + sorok);
    const std::string tablak = "A(x int)\n"s + sorok;
    for (const std::string& kif : {ismetel("product(A,", millio) + "A" + ismetel(")", millio),
                                   ismetel("product(", millio) + "A" + ismetel(",A)", millio)}) {
      const eredmeny e = futtat(kif + "\n\n" + tablak);
      EXPECT_EQ(e.kod, 1);
      const std::string eleje = "Tul hosszu a szorzatok lanca: ";
      ASSERT_TRUE(e.konzol.starts_with(eleje)) << e.konzol;
      const std::size_t p = e.konzol.find("(pozicio: ");
      ASSERT_NE(p, std::string::npos);
      const std::size_t pozicio = std::stoul(e.konzol.substr(p + 10));
      EXPECT_EQ(kif.substr(pozicio - 1, 8), "product(");
    }
  }
  constexpr std::size_t melyseg = 500;
  const std::string kif = ismetel("product(A,", melyseg) + "A" + ismetel(")", melyseg);
  const eredmeny e = futtat(kif + "\n\nA(x int)\n1\n");
  ASSERT_EQ(e.kod, 0) << e.konzol;
  std::string fejlec = "A(x int";
  std::string sor = "1";
  for (std::size_t i = 0; i < melyseg; ++i) {
    fejlec += ", x int";
    sor += ",1";
  }
  EXPECT_EQ(e.kimenet, kif + "\n\nA(x int)\n1\n\n" + nyomtatott(fejlec + ")", {sor}));
}

}  // namespace
}  // namespace relalg
