// The textbook notation on line 1: each form beside its function form must
// give the same output file byte for byte (but for line 1, which repeats
// the expression as written), and a broken textbook line must be refused at
// the place where it breaks.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "memoriaban.h"

namespace {

using relalg_teszt::elso_sor_nelkul;
using relalg_teszt::futas;

// R and T are union-compatible; S shares b with R; D divides R; U has no
// column in common with R.
const std::string tablak =
    "\nR(a int, b char(5))\n1, x\n2, y\n3, x y\n-2, y\n"
    "\nT(a int, b char(5))\n2, y\n4, z\n"
    "\nS(b char(5), c int)\nx, 7\ny, 8\n"
    "\nD(b char(5))\nx\ny\n"
    "\nU(c int)\n5\n6\n";

futas futtat(const std::string& kifejezes) {
  relalg::beallitasok b;
  return relalg_teszt::memoriaban(kifejezes + "\n" + tablak, b);
}

// Warnings point into the line as written: the same warnings, each at its
// own place.
std::string pozicio_nelkul(const std::string& s) {
  return std::regex_replace(s, std::regex(R"(\(pozicio: [0-9]+\))"), "(pozicio)");
}

// Without the warning that only the textbook notation gives (two different
// infix operators without parentheses: its own table is in jeloles_test).
std::string sorrend_nelkul(const std::string& s) {
  return std::regex_replace(s, std::regex("Figyelmeztetes: ket kulonbozo muvelet[^\n]*\n"), "");
}

struct par {
  const char* tankonyvi;
  const char* fuggveny;
};

class tankonyvi_par : public testing::TestWithParam<par> {};

TEST_P(tankonyvi_par, ugyanazt_adja_mint_a_fuggvenyalak) {
  const futas t = futtat(GetParam().tankonyvi);
  const futas f = futtat(GetParam().fuggveny);
  ASSERT_EQ(f.kod, 0) << f.konzol;
  EXPECT_EQ(t.kod, 0) << t.konzol;
  EXPECT_EQ(t.konzol, f.konzol);
  EXPECT_EQ(elso_sor_nelkul(t.kimenet), elso_sor_nelkul(f.kimenet));
  EXPECT_EQ(pozicio_nelkul(sorrend_nelkul(t.figyelmeztetesek)), pozicio_nelkul(f.figyelmeztetesek));
}

INSTANTIATE_TEST_SUITE_P(
    formak, tankonyvi_par,
    testing::Values(
        // The unary operators, signs and words.
        par{"σ a = 1 (R)", "select(R, EQ(a, 1))"},
        par{"sigma a >= 2 and b <> 'x' (R)", "select(R, AND(GTE(a, 2), NEQ(b, x)))"},
        par{"σ a ≥ 2 ∧ b ≠ x (R)", "select(R, AND(GTE(a, 2), NEQ(b, x)))"},
        par{"σ b = 'x y' (R)", "select(R, EQ(b, x y))"},
        par{"σ a > -1 (R)", "select(R, GT(a, -1))"}, par{"σ a<=2 (R)", "select(R, LTE(a, 2))"},
        par{"π b (R)", "project(R, b)"}, par{"pi a, b (R)", "project(R, a, b)"},
        par{"ρ Q(x, y) (R)", "rename(R, Q(x, y))"}, par{"rho Q (R)", "rename(R, Q)"},
        // Blanks only separate: a column list written apart from the new
        // name, or with blanks inside, is the list all the same.
        par{"ρ Q (x, y) (R)", "rename(R, Q(x, y))"}, par{"ρ Q( x ,y ) (R)", "rename(R, Q(x, y))"},
        par{"ρ Q (x, y) (R) ∪ T", "union(rename(R, Q(x, y)), T)"},
        par{"π b σ a = 1 R", "project(select(R, EQ(a, 1)), b)"},
        // The infix operators, signs and words.
        par{"R ∪ T", "union(R, T)"}, par{"R union T", "union(R, T)"}, par{"R − T", "minus(R, T)"},
        par{"R - T", "minus(R, T)"}, par{"R minus T", "minus(R, T)"}, par{"R × U", "product(R, U)"},
        par{"R times U", "product(R, U)"}, par{"R ∩ T", "intersect(R, T)"},
        par{"R ⋈ S", "join(R, S)"}, par{"R join S", "join(R, S)"},
        par{"R ⋈ a < c S", "join(R, S, LT(a, c))"}, par{"R ⋈ (S)", "join(R, S)"},
        par{"R ⋈ a = 1 ∨ c = 8 (S)", "join(R, S, OR(EQ(a, 1), EQ(c, 8)))"},
        par{"R ÷ D", "divide(R, D)"}, par{"R divide D", "divide(R, D)"},
        par{"R ⋉ S", "semijoin(R, S)"}, par{"R ▷ S", "antijoin(R, S)"},
        // Precedence: infix operators at one level, to the left; unary
        // before binary; ¬ before ∧ before ∨; parentheses.
        par{"R ∪ T − T", "minus(union(R, T), T)"}, par{"R − T ∪ T", "union(minus(R, T), T)"},
        par{"R − (T ∪ T)", "minus(R, union(T, T))"},
        par{"π b (R) ∪ π b (S)", "union(project(R, b), project(S, b))"},
        par{"σ a = 1 ∨ a = 2 ∧ b = x (R)", "select(R, OR(EQ(a, 1), AND(EQ(a, 2), EQ(b, x))))"},
        par{"σ (a = 1 ∨ a = 2) ∧ b = x (R)", "select(R, AND(OR(EQ(a, 1), EQ(a, 2)), EQ(b, x)))"},
        par{"σ ¬ a = 1 ∧ not (a = 2) (R)", "select(R, AND(NOT(EQ(a, 1)), NOT(EQ(a, 2))))"}));

// Lines valid in the function form are read as before: this one would
// read differently (or not at all) in the textbook notation.
TEST(tankonyvi, a_fuggvenyalak_elsobbseget_kap) {
  const futas f = futtat("union(R, T)");
  EXPECT_EQ(f.kod, 0);
  EXPECT_EQ(f.kimenet.substr(0, 12), "union(R, T)\n");
}

struct hibas {
  const char* kifejezes;
  const char* uzenet_resz;
};

class tankonyvi_hiba : public testing::TestWithParam<hibas> {};

TEST_P(tankonyvi_hiba, ott_jelez_ahol_elromlik) {
  const futas t = futtat(GetParam().kifejezes);
  EXPECT_EQ(t.kod, 1);
  EXPECT_NE(t.konzol.find(GetParam().uzenet_resz), std::string::npos) << t.konzol;
}

// Positions count characters of the line as written (σ is one).
INSTANTIATE_TEST_SUITE_P(
    hibak, tankonyvi_hiba,
    testing::Values(hibas{"σ a = 1 (Rx)", "\"Rx\" (pozicio: 10)"},
                    hibas{"π a, (R)", "oszlopnev kell, nem \"(\"! (pozicio: 6)"},
                    hibas{"σ a = (R)", "konstans kell, nem \"(\"! (pozicio: 7)"},
                    hibas{"σ a (R)",
                          "hasonlito jel (=, ≠, <, ≤, >, ≥) kell, nem \"(\"! (pozicio: 5)"},
                    hibas{"R ∪ (T", "(pozicio: 7) - hianyzik: \")\""},
                    hibas{"R ⋈ S T", "nem \"T\"! (pozicio: 7)"},
                    hibas{"σ b = 'x (R)", "hianyzik: \"'\""},
                    // A theta join's condition with no operand after it: the
                    // operand is missing there, not a table named as the
                    // condition's first word.
                    hibas{"R ⋈ a = c",
                          "(pozicio: 10) - hianyzik: a(z) ⋈ masodik operandusa a "
                          "feltetele utan"},
                    hibas{"(R ⋈ a = c) ∪ T", "σ, π, ρ) kell, nem \")\"! (pozicio: 11)"},
                    hibas{"R join a = c ∪ T",
                          "a(z) join masodik operandusa a feltetele utan "
                          "(egy tabla, \"(\" vagy σ, π, ρ) kell, nem \"∪\"! "
                          "(pozicio: 14)"},
                    // A subscript or brackets glued to the sign, as typeset.
                    hibas{"σ_{a=1}(R)",
                          "also index es szogletes zarojel nelkul (σ a = 1 (R), π "
                          "a, b (R)) kell, nem \"_{a\"! (pozicio: 2)"},
                    hibas{"π[a](R)", "nem \"[a]\"! (pozicio: 2)"},
                    hibas{"ρ (R)", "az uj nev kell, nem \"(\"! (pozicio: 3)"},
                    hibas{"R ∪ T)", "nem \")\"! (pozicio: 6)"},
                    hibas{"π a, b", "Varatlanul vege a kifejezesnek! (pozicio: 7)"}));

// The hints for what no reading reads come only with a line that fails,
// after the error of the textbook reading, at its place; a line that reads
// gets none, whatever it holds.
TEST(tankonyvi, tipp_csak_olvasatlan_jelre) {
  const std::pair<const char*, const char*> elutasitott[] = {
      {"R ⟕ S", "nem \"⟕\"! (pozicio: 3) - a program nem olvassa: \"⟕\" (bal kulso illesztes)"},
      {"R ⨝ S", "(pozicio: 3) - a program nem olvassa: \"⨝\" helyett \"⋈\" vagy join"},
      {"γ a (R)", "(pozicio: 1) - a program nem olvassa: \"γ\" (csoportositas)"},
      {"Q ← σ a = 1 (R)", "a program nem olvassa: \"Nev ← kifejezes\" helyett lepes"},
      {"\\sigma_{a=1}(R)", "a program nem olvassa: LaTeX (\\sigma, \\bowtie, ...) helyett"},
      {"π a (R) ⋊ S", "a program nem olvassa: \"R ⋊ S\" helyett \"S ⋉ R\""},
      // Two at once, each once.
      {"R ⟕ S ⟕ T ← γ",
       "\"⟕\" (bal kulso illesztes): nincs a nyelvben; \"γ\" (csoportositas): "
       "nincs a nyelvben; \"Nev ←"},
  };
  for (const auto& [kif, resz] : elutasitott) {
    SCOPED_TRACE(kif);
    const futas t = futtat(kif);
    EXPECT_EQ(t.kod, 1);
    EXPECT_NE(t.konzol.find(resz), std::string::npos) << t.konzol;
  }
  // A function-form line that fails keeps its own error: a "\\" or a Greek
  // letter inside a name is no sign.
  for (const char* kif : {"union(R\\S, T)", "union(Rγ, T)"}) {
    SCOPED_TRACE(kif);
    const futas t = futtat(kif);
    EXPECT_EQ(t.kod, 1);
    EXPECT_EQ(t.konzol.find("Nincs ilyen tabla: \"R"), 0u) << t.konzol;
    EXPECT_EQ(t.konzol.find("nem olvassa"), std::string::npos) << t.konzol;
  }
  // A line that opens as the function form (a keyword and its "(") is a
  // function-form line with a slip in it: its error, with the function form
  // to write, not the textbook reading's (which would call the keyword an
  // unknown table).
  {
    const futas t = futtat("project(select(σ, EQ(a, 1)), a)");
    EXPECT_EQ(t.kod, 1);
    EXPECT_EQ(t.konzol.find("Nincs ilyen tabla: \"σ\" (pozicio: 16) - fuggvenyalakban:"), 0u)
        << t.konzol;
  }
  // These read (the sign in a quoted constant, a constant, or a line of the
  // function form), and so get no hint.
  for (const char* kif : {"σ b = '⟕' (R)", "σ b = 'x ← y' (R)", "σ b = γ (R)", "π b (R) ∪ π b (S)",
                          "select(R, EQ(b, γ))", "select(R, EQ(b, a←b))"}) {
    SCOPED_TRACE(kif);
    const futas t = futtat(kif);
    EXPECT_EQ(t.kod, 0) << t.konzol;
    EXPECT_EQ(t.konzol, "");
    for (const std::string& szoveg : {t.konzol, t.figyelmeztetesek}) {
      EXPECT_EQ(szoveg.find("nem olvassa"), std::string::npos) << szoveg;
      EXPECT_EQ(szoveg.find("fuggvenyalakban"), std::string::npos) << szoveg;
    }
  }
}

// The reader recurses: a line nested deeper than it reads is an error at
// the place where the bound is passed, never an overflowed stack.
TEST(tankonyvi, a_mely_beagyazas_hiba) {
  std::string szigmak;
  for (int i = 0; i < 100000; ++i) szigmak += "σ a = 1 ";
  std::string zarojelek(100000, '(');
  zarojelek += "R ∪ T" + std::string(100000, ')');
  for (const std::string& kif : {szigmak + "R", zarojelek}) {
    const futas t = futtat(kif);
    EXPECT_EQ(t.kod, 1);
    EXPECT_NE(t.konzol.find("kevesebb egymasba agyazas"), std::string::npos)
        << t.konzol.substr(0, 200);
  }
  // Within the bound, depth is no error.
  std::string sekely;
  for (int i = 0; i < 50; ++i) sekely += "σ a = 1 (";
  sekely += "R" + std::string(50, ')');
  EXPECT_EQ(futtat(sekely).kod, 0);
}

// A chain of infix operators is no nesting: read left to right into a tree
// as deep as the chain is long, which must not overflow the stack either.
TEST(tankonyvi, a_hosszu_lanc_olvashato) {
  std::string lanc = "R";
  for (int i = 0; i < 200000; ++i) lanc += " ∪ T";
  const futas t = futtat(lanc);
  EXPECT_EQ(t.kod, 0) << t.konzol.substr(0, 200);
}

}  // namespace
