// Without a trace the result is held no more than printing needs: a product
// at the top of the expression is printed without being held (its rows are
// made as they are written), a selection at the top from a loaded table is
// printed from the table and the rows chosen, and a loaded table that is the
// result is printed in place. The text must be exactly that of the result
// computed row by row, which the traced run still does, for every kind of
// operand, line end and thread count; where a shortcut does not apply (rows
// not of their full width, a relation without columns or rows, a computed
// operand), the result is computed as before.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "memoriaban.h"
#include "uzenetek.h"

namespace {

// Values with shared prefixes, the escaped bytes 00 and 01, high bytes and
// empty text; `sorok` rows of exactly `oszlopok` values, some repeated, some
// lines ending in "\r\n".
std::string tabla_blokk(const std::string& def, std::size_t sorok, std::size_t oszlopok,
                        unsigned mag) {
  static const std::string abc = std::string("ab\x01\xff", 4) + std::string(1, '\0') + "09";
  std::mt19937 g(mag);
  std::string r = def + "\n";
  std::string elozo;
  for (std::size_t i = 0; i < sorok; ++i) {
    if (!elozo.empty() && g() % 20 == 0) {
      r += elozo;
      continue;
    }
    std::string sor;
    for (std::size_t j = 0; j < oszlopok; ++j) {
      if (j != 0) sor += (g() % 4 == 0) ? "," : ", ";
      if (g() % 3 == 0) sor += "kozos";
      const std::size_t n = g() % 5;
      for (std::size_t k = 0; k < n; ++k) sor += abc[g() % abc.size()];
    }
    // An empty line would end the table.
    if (sor.empty()) sor.push_back('e');
    if (g() % 7 == 0) sor += '\r';
    sor += '\n';
    elozo = sor;
    r += sor;
  }
  return r;
}

relalg_teszt::futas futtat(const std::string& bemenet, unsigned szalak, bool crlf, bool nyomkovetes,
                           std::size_t korlat = 0) {
  relalg::beallitasok b;
  b.szalak = szalak;
  b.crlf = crlf;
  b.figyelmeztetesek = false;
  b.memoria_korlat = korlat;
  b.nyomkovetes = nyomkovetes ? relalg::nyomkovetes_mod::szoveg : relalg::nyomkovetes_mod::nincs;
  return relalg_teszt::memoriaban(bemenet, b);
}

TEST(Kiirasra, KiirvaUgyanazMintKiszamitva) {
  // A: 400 rows, B: 300 (120,000 product rows: printed on several threads),
  // S: 5 rows, R: a row of one value less, Z: no columns, U: no rows.
  std::string tablak = tabla_blokk("A(a int, b char(3), c int)", 400, 3, 1);
  tablak += '\n';
  tablak += tabla_blokk("B(d int, e int)", 300, 2, 2);
  tablak += '\n';
  tablak += tabla_blokk("S(f int)", 5, 1, 3);
  tablak += "\nR(g int, h int)\n1, 2\n3\n\nZ()\nx\n\nU(i int)\n";
  const std::vector<std::string> kifejezesek = {
      "product(A, B)",
      "product(S, A)",
      "product(A, S)",
      // Computed operands: unsorted, with repeats.
      "product(union(S, S), union(S, S))",
      "product(project(A, c, a), select(B, LT(d, e)))",
      "product(rename(S, T(x)), product(S, S))",
      // Not of full width, no columns, no rows: computed as before.
      "product(S, R)",
      "product(Z, S)",
      "product(S, U)",
      "select(product(S, S), EQ(f, f))",
      // Selections: from a loaded table (large enough to be printed on
      // several threads), none and every row chosen, from a computed one.
      "select(product(A, B), LT(a, d))",
      "select(A, OR(LT(a, c), EQ(b, kozos)))",
      "select(A, EQ(a, nincs ilyen))",
      "select(A, NOT(EQ(a, nincs ilyen)))",
      "select(union(S, S), GTE(f, 5))",
      // A loaded table as the result, and operators on loaded tables.
      "project(A, c, b, a)",
      "project(A, b)",
      "union(A, A)",
      "minus(B, select(B, LT(d, e)))",
  };
  for (const std::string& k : kifejezesek) {
    const std::string bemenet = k + "\n\n" + tablak;
    for (const bool crlf : {false, true}) {
      for (const unsigned sz : {1u, 2u, 8u}) {
        SCOPED_TRACE(k + (crlf ? " (crlf) " : " ") + std::to_string(sz));
        const relalg_teszt::futas kiszamitva = futtat(bemenet, sz, crlf, true);
        const relalg_teszt::futas kiirva = futtat(bemenet, sz, crlf, false);
        ASSERT_EQ(kiszamitva.kod, 0) << kiszamitva.konzol;
        EXPECT_EQ(kiirva.kod, 0);
        EXPECT_EQ(kiirva.konzol, "");
        // Compared without printing megabytes on a failure.
        EXPECT_TRUE(kiirva.kimenet == kiszamitva.kimenet)
            << "outputs differ, sizes " << kiszamitva.kimenet.size() << " and "
            << kiirva.kimenet.size();
      }
    }
  }
}

TEST(Kiirasra, TulNagySzorzatKiirvaIsHiba) {
  // The product that does not fit is refused as before, though printing it
  // unexpanded would need no room: its output would not fit either.
  std::string bemenet = "product(A, B)\n\n";
  bemenet += tabla_blokk("A(a int)", 2000, 1, 4);
  bemenet += '\n';
  bemenet += tabla_blokk("B(b int)", 2000, 1, 5);
  const std::size_t korlat = std::size_t{1} << 20;
  const relalg_teszt::futas kiszamitva = futtat(bemenet, 1, false, true, korlat);
  const relalg_teszt::futas kiirva = futtat(bemenet, 1, false, false, korlat);
  EXPECT_EQ(kiszamitva.kod, 1);
  EXPECT_EQ(kiirva.kod, 1);
  std::string uzenet(relalg::uzenet::szorzat_memoria);
  uzenet += '\n';
  EXPECT_EQ(kiirva.konzol, uzenet);
  EXPECT_TRUE(kiirva.kimenet == kiszamitva.kimenet);
}

}  // namespace
