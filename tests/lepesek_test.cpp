// Named steps on line 1 ("Name = E; ... FINAL"): a line with steps must give
// the output of its steps written inline, byte for byte (but for line 1,
// which repeats the line as written); its errors point into the line as
// written; a step's copies warn once; the tree marks each use.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "betoltes.h"
#include "elemzo.h"
#include "memoriaban.h"

namespace {

using relalg_teszt::elso_sor_nelkul;
using relalg_teszt::futas;

// R and T are union-compatible; S shares b with R; U has no column in
// common with R; a value of R holds a ";".
const std::string tablak =
    "\nR(a int, b char(5))\n1, x\n2, y\n3, x y\n4, p;q\n"
    "\nT(a int, b char(5))\n2, y\n4, z\n"
    "\nS(b char(5), c int)\nx, 7\ny, 8\n"
    "\nU(c int)\n5\n6\n";

futas futtat(const std::string& kifejezes) {
  relalg::beallitasok b;
  return relalg_teszt::memoriaban(kifejezes + "\n" + tablak, b);
}

struct par {
  const char* lepesekkel;
  const char* egyben;
};

class lepes_par : public testing::TestWithParam<par> {};

TEST_P(lepes_par, ugyanazt_adja_mint_egy_kifejezesben) {
  const futas l = futtat(GetParam().lepesekkel);
  const futas e = futtat(GetParam().egyben);
  ASSERT_EQ(e.kod, 0) << e.konzol;
  EXPECT_EQ(l.kod, 0) << l.konzol;
  EXPECT_EQ(l.konzol, e.konzol);
  EXPECT_EQ(elso_sor_nelkul(l.kimenet), elso_sor_nelkul(e.kimenet));
  EXPECT_EQ(l.figyelmeztetesek, "");
  EXPECT_EQ(e.figyelmeztetesek, "");
}

INSTANTIATE_TEST_SUITE_P(
    formak, lepes_par,
    testing::Values(
        par{"A = select(R, EQ(b, x)); union(A, T)", "union(select(R, EQ(b, x)), T)"},
        par{"A = σ b = x (R); A ∪ T", "union(select(R, EQ(b, x)), T)"},
        // A chain, each step using the one before, in both notations.
        par{"A = R ⋈ S; B = project(A, a, c); B × U", "product(project(join(R, S), a, c), U)"},
        // A step used twice, and inside another step.
        par{"A = σ a > 1 (R); B = A − σ b = y (A); union(B, A)",
            "union(minus(select(R, GT(a, 1)), select(select(R, GT(a, 1)), EQ(b, y))), "
            "select(R, GT(a, 1)))"},
        // ";" and "=" inside a quoted constant, and blanks around the parts.
        par{"  A =σ b = 'p;q' ∨ b = '=' (R) ;  π a (A) ", "project(select(R, EQ(b, p;q)), a)"},
        // A theta join whose second operand is a step.
        par{"Q = ρ Q(a2, b2) (R); R ⋈ a < a2 Q", "join(R, rename(R, Q(a2, b2)), LT(a, a2))"},
        // A step that is a table alone, used as a table.
        par{"A = R; B = A; semijoin(B, S)", "semijoin(R, S)"}));

// A line without a step's "Name =" at its start is read as ever: a ";" or
// "=" in it is no step.
TEST(lepesek, elotag_nelkul_nincs_lepes) {
  const futas f = futtat("select(R, EQ(b, p;q))");
  EXPECT_EQ(f.kod, 0) << f.konzol;
  EXPECT_NE(f.kimenet.find("\n4,p;q\n"), std::string::npos) << f.kimenet;
  const futas g = futtat("σ a = 1 (R); R");
  EXPECT_EQ(g.kod, 1);
  EXPECT_EQ(g.konzol.find("lepes"), std::string::npos) << g.konzol;
}

struct hibas {
  const char* kifejezes;
  const char* uzenet;
};

class lepes_hiba : public testing::TestWithParam<hibas> {};

TEST_P(lepes_hiba, elutasitja_a_helyen) {
  const futas f = futtat(GetParam().kifejezes);
  EXPECT_EQ(f.kod, 1);
  EXPECT_EQ(f.konzol, std::string(GetParam().uzenet) + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    hibak, lepes_hiba,
    testing::Values(
        hibas{"Ki = join(R, Regi); Regi = σ a < 3 (R); Ki",
              "A(z) \"Regi\" lepes csak kesobb, a(z) 21. karakternel kap erteket: egy lepes csak a "
              "definicioja utan hasznalhato (pozicio: 14)"},
        hibas{"A = union(A, R); A",
              "A(z) \"A\" lepes csak kesobb, a(z) 1. karakternel kap erteket: egy lepes csak a "
              "definicioja utan hasznalhato (pozicio: 11)"},
        hibas{"A = R; A = T; A",
              "A(z) \"A\" lepest mar a(z) 1. karakternel megadtuk: egy nev csak egyszer kaphat "
              "erteket (pozicio: 8)"},
        hibas{"A = ; A", "Ures lepes: a(z) \"A\" = utan nincs kifejezes (pozicio: 1)"},
        hibas{"A = R;; A",
              "Itt lepes kell (Nev = kifejezes;): a \";\" csak lepest zar le, a vegso kifejezes "
              "utan nem all (pozicio: 7)"},
        hibas{"A = R; ", "Hianyzik a vegso kifejezes az utolso lepes \";\" jele utan (pozicio: 6)"},
        hibas{"A = R; B = A",
              "Hianyzik a vegso kifejezes az utolso lepes \";\" jele utan (pozicio: 13)"},
        hibas{"A = R; union(A, T); A",
              "Itt lepes kell (Nev = kifejezes;): a \";\" csak lepest zar le, a vegso kifejezes "
              "utan nem all (pozicio: 8)"},
        // An error inside a step: its place in the line as written.
        hibas{"A = σ b = x (R); B = union(A, Q); B", "Nincs ilyen tabla: \"Q\" (pozicio: 31)"},
        hibas{"A = σ b = x (Q); A", "Nincs ilyen tabla: \"Q\" (pozicio: 14)"},
        // "Did you mean" knows the steps defined before.
        hibas{"Regi = R; π b (Rgei)",
              "Nincs ilyen tabla: \"Rgei\" (pozicio: 16) - talan: \"Regi\"?"},
        hibas{"Regi = R; project(Rgei, b)",
              "Nincs ilyen tabla: \"Rgei\" (pozicio: 19) - talan: \"Regi\"?"}));

// A chain of steps each using the one before twice doubles at each step:
// past the bound it is an error, found before the copies are made.
TEST(lepesek, kibontas_korlatja) {
  std::string sor = "A0 = R";
  for (int i = 1; i <= 40; ++i) {
    sor += "; A" + std::to_string(i) + " = union(A" + std::to_string(i - 1) + ", A" +
           std::to_string(i - 1) + ")";
  }
  sor += "; A40";
  const futas f = futtat(sor);
  EXPECT_EQ(f.kod, 1);
  EXPECT_NE(f.konzol.find("tul nagy kifejezest"), std::string::npos) << f.konzol;
}

// What a step's nodes warn, each copy warns alike: shown once.
TEST(lepesek, masolat_figyelmeztetese_egyszer) {
  const futas l = futtat("A = select(R, EQ(b, 'x')); union(A, A)");
  const futas e = futtat("union(select(R, EQ(b, 'x')), select(R, EQ(b, 'x')))");
  ASSERT_EQ(l.kod, 0) << l.konzol;
  ASSERT_FALSE(e.figyelmeztetesek.empty());
  const auto sorok = [](const std::string& s) {
    return static_cast<int>(std::count(s.begin(), s.end(), '\n'));
  };
  EXPECT_EQ(sorok(e.figyelmeztetesek), 2) << e.figyelmeztetesek;
  EXPECT_EQ(sorok(l.figyelmeztetesek), 1) << l.figyelmeztetesek;
}

// The tree: each use a copy of its step's nodes, its root marked; offsets
// into the step's own text.
TEST(lepesek, fa_masolatai) {
  relalg::kornyezet k;
  relalg::sorolvaso be("x\n\nR(a int)\n1\n");
  relalg::parancsok(be);
  relalg::tablak(be, k, [](relalg::tabla&) {});
  const std::string sor = "A = select(R, EQ(a, 1)); B = A; union(A, B)";
  const relalg::kifejezes_fa fa = relalg::kifejezes_elemez(sor, k);
  ASSERT_FALSE(fa.hiba) << fa.hiba->uzenet;
  ASSERT_EQ(fa.lepesek.size(), 2u);
  EXPECT_EQ(fa.lepesek[0].nev, "A");
  EXPECT_EQ(sor.substr(fa.lepesek[1].eleje, fa.lepesek[1].vege - fa.lepesek[1].eleje), "B = A");
  // union, then A's copy (select, R, EQ) and B's (select, R, EQ).
  ASSERT_EQ(fa.csomopontok.size(), 7u);
  const relalg::csomopont& u = fa.csomopontok[0];
  ASSERT_EQ(u.gyerekszam, 2);
  const relalg::csomopont& a = fa.csomopontok[u.gyerekek[0]];
  const relalg::csomopont& b = fa.csomopontok[u.gyerekek[1]];
  EXPECT_EQ(a.lepes, 0u);
  EXPECT_EQ(b.lepes, 1u);
  EXPECT_EQ(fa.szovege(a), "select(R, EQ(a, 1))");
  EXPECT_EQ(fa.szovege(b), "select(R, EQ(a, 1))");
  EXPECT_EQ(b.szulo, 0u);
  for (const relalg::csomopont& c : fa.csomopontok) {
    if (&c != &a && &c != &b) {
      EXPECT_EQ(c.lepes, relalg::nincs_lepes);
    }
  }
  // Completion order: every node after its children, each once.
  std::vector<int> hely(fa.csomopontok.size(), -1);
  for (std::size_t i = 0; i < fa.kesz_sorrend.size(); ++i) hely[fa.kesz_sorrend[i]] = int(i);
  ASSERT_EQ(fa.kesz_sorrend.size(), fa.csomopontok.size());
  for (std::size_t i = 0; i < fa.csomopontok.size(); ++i) {
    const relalg::csomopont& c = fa.csomopontok[i];
    if (c.szulo != relalg::nincs_csomopont) {
      EXPECT_LT(hely[i], hely[c.szulo]);
    }
  }
}

}  // namespace
