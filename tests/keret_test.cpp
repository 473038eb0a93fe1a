// The bounds of an evaluation: every operator is held to the memory limit
// as its buffers grow, not only the product that is refused ahead, and a
// deadline stops an evaluation that has no end in sight.
#include "keret.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "betoltes.h"
#include "elemzo.h"
#include "kiertekeles.h"
#include "uzenetek.h"

namespace {

// A(x, y) and B(y, z), `n` rows each, y taking two values: every operator
// below makes, copies or indexes about `n` rows (a join 0.5 n^2).
std::string bemenet(int n) {
  std::string s = "A\n\nA(x int, y int)\n";
  for (int i = 0; i < n; ++i) s += std::to_string(i) + "," + std::to_string(i % 2) + "\n";
  s += "\nB(y int, z int)\n";
  for (int i = 0; i < n; ++i) s += std::to_string(i % 2) + "," + std::to_string(i) + "\n";
  return s;
}

struct betoltott {
  relalg::kornyezet k;
  explicit betoltott(const std::string& szoveg) {
    relalg::sorolvaso be(szoveg);
    relalg::parancsok(be);
    relalg::tablak(be, k, [](relalg::tabla&) {});
  }
  relalg::tabla kiertekel(const std::string& kif, const relalg::beallitasok& b) {
    const relalg::kifejezes_fa fa = relalg::kifejezes_elemez(kif, k);
    return relalg::kiertekel(fa, k, b);
  }
};

// Each operator, given 64 KiB beyond what the run holds, stops with the
// memory error where its rows need more (20,000 row handles alone are 160
// KB); with room to spare it computes.
TEST(Keret, MindenMuveletAMemoriakorlatonBelul) {
  betoltott t(bemenet(20000));
  const char* esetek[] = {
      "join(A, B)",
      "join(A, rename(B, C(q, z)), EQ(y, q))",
      "join(A, rename(B, C(q, z)), AND(EQ(y, q), GT(z, 5)))",
      "semijoin(A, B)",
      "antijoin(A, rename(B, C(y, q)))",
      "intersect(A, rename(B, C(x, y)))",
      "divide(A, project(select(B, EQ(y, 0)), y))",
  };
  for (const char* kif : esetek) {
    SCOPED_TRACE(kif);
    relalg::beallitasok b;
    b.memoria_korlat = relalg::nagy_foglalt_bajtok() + (std::size_t{64} << 10);
    EXPECT_THROW(t.kiertekel(kif, b), relalg::memoria_hiba);
  }
  for (const char* kif : {"semijoin(A, B)", "intersect(A, rename(B, C(x, y)))",
                          "divide(A, project(select(B, EQ(y, 0)), y))"}) {
    SCOPED_TRACE(kif);
    relalg::beallitasok b;
    b.memoria_korlat = relalg::nagy_foglalt_bajtok() + (std::size_t{64} << 20);
    EXPECT_NO_THROW(t.kiertekel(kif, b));
  }
}

// A deadline already past stops the evaluation at its first step; one far
// ahead changes nothing.
TEST(Keret, HataridoMegallitja) {
  betoltott t(bemenet(10));
  relalg::beallitasok b;
  b.hatarido = relalg::ora::now();
  EXPECT_THROW(t.kiertekel("select(A, EQ(y, 1))", b), relalg::idotullepes_hiba);
  b.hatarido = relalg::ora::now() + std::chrono::hours(1);
  EXPECT_EQ(t.kiertekel("select(A, EQ(y, 1))", b).sorok().size(), 5U);
}

}  // namespace
