// Line 1's expression written in another notation (--notation, the page's
// MathML): the exact text of each form for a few expressions, the round
// trip function -> textbook -> tree over random expressions, named steps
// from a tree marked by hand, what a notation cannot hold, and the warning
// on a textbook line whose reading may surprise.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "betoltes.h"
#include "elemzo.h"
#include "jeloles_futtatas.h"
#include "jeloles_iro.h"
#include "memoriaban.h"
#include "parancssor.h"

namespace {

using relalg::jeloles_mod;

// R and T are union-compatible; S shares b with R; "Ta_b" needs LaTeX's
// escape.
const std::string tablak =
    "\nR(a int, b char(9))\n1, x\n2, y\n3, x y\n"
    "\nT(a int, b char(9))\n2, y\n4, z\n"
    "\nS(b char(9), c int)\nx, 7\ny, 8\n"
    "\nTa_b(a int)\n1\n";

struct jelolve {
  int kod = 0;
  std::string kimenet;
  std::string konzol;
  std::string figyelmeztetesek;
};

jelolve jelol(const std::string& kifejezes, jeloles_mod mod) {
  jelolve j;
  relalg::beallitasok b;
  j.kod = relalg::jeloles_futtat_memoriaban(kifejezes + "\n" + tablak, j.kimenet, j.konzol,
                                            j.figyelmeztetesek, b, mod);
  return j;
}

std::string sor(const std::string& kifejezes, jeloles_mod mod) {
  const jelolve j = jelol(kifejezes, mod);
  EXPECT_EQ(j.kod, 0) << kifejezes << ": " << j.konzol;
  EXPECT_EQ(j.kimenet.empty() ? '\0' : j.kimenet.back(), '\n');
  return j.kimenet.empty() ? j.kimenet : j.kimenet.substr(0, j.kimenet.size() - 1);
}

struct alakok {
  const char* be;
  const char* fuggveny;
  const char* tankonyvi;
  const char* latex;
};

class jeloles_alakok : public testing::TestWithParam<alakok> {};

TEST_P(jeloles_alakok, mindegyik_jeloles_pontos_szovege) {
  const alakok& a = GetParam();
  EXPECT_EQ(sor(a.be, jeloles_mod::fuggveny), a.fuggveny);
  EXPECT_EQ(sor(a.be, jeloles_mod::tankonyvi), a.tankonyvi);
  EXPECT_EQ(sor(a.be, jeloles_mod::latex), a.latex);
  // Each written form reads back to the same tree.
  EXPECT_EQ(sor(a.tankonyvi, jeloles_mod::fuggveny), a.fuggveny);
  EXPECT_EQ(sor(a.fuggveny, jeloles_mod::fuggveny), a.fuggveny);
}

INSTANTIATE_TEST_SUITE_P(
    kifejezesek, jeloles_alakok,
    testing::Values(
        // A theta join; NOT over OR inside AND; a constant with a blank, a
        // negative number.
        alakok{"join(R,S,AND(EQ(a,1),NOT(OR(LT(b,x y),GTE(c,-5)))))",
               "join(R, S, AND(EQ(a, 1), NOT(OR(LT(b, x y), GTE(c, -5)))))",
               "R ⋈ a = 1 ∧ ¬(b < 'x y' ∨ c ≥ '-5') S",
               "\\textit{R} \\bowtie_{\\textit{a} = 1 \\land \\lnot (\\textit{b} < \\textrm{'x "
               "y'} \\lor \\textit{c} \\geq -5)} \\textit{S}"},
        // A rename with columns under a projection; the list's spacing is
        // normalised.
        alakok{"project(rename(R, Q(p,q)), q, p)", "project(rename(R, Q(p, q)), q, p)",
               "π q, p (ρ Q(p, q) (R))",
               "\\pi_{\\textit{q}, \\textit{p}}(\\rho_{\\textit{Q}(\\textit{p}, "
               "\\textit{q})}(\\textit{R}))"},
        alakok{"rename(R, Q)", "rename(R, Q)", "ρ Q (R)", "\\rho_{\\textit{Q}}(\\textit{R})"},
        // Infix operands: a right operand that is infix needs parentheses,
        // a left one does not; a unary operand never.
        alakok{"minus(R, union(T, R))", "minus(R, union(T, R))", "R − (T ∪ R)",
               "\\textit{R} - (\\textit{T} \\cup \\textit{R})"},
        alakok{"intersect(minus(R, T), R)", "intersect(minus(R, T), R)", "R − T ∩ R",
               "\\textit{R} - \\textit{T} \\cap \\textit{R}"},
        alakok{"product(select(R, EQ(a, 1)), join(S, S))",
               "product(select(R, EQ(a, 1)), join(S, S))", "σ a = 1 (R) × (S ⋈ S)",
               "\\sigma_{\\textit{a} = 1}(\\textit{R}) \\times (\\textit{S} \\bowtie \\textit{S})"},
        alakok{"divide(R, project(S, b))", "divide(R, project(S, b))", "R ÷ π b (S)",
               "\\textit{R} \\div \\pi_{\\textit{b}}(\\textit{S})"},
        alakok{"antijoin(semijoin(R, S), S)", "antijoin(semijoin(R, S), S)", "R ⋉ S ▷ S",
               "\\textit{R} \\ltimes \\textit{S} \\triangleright \\textit{S}"},
        // Conditions: ∧ binds before ∨; a right operand of its own level
        // and a weaker one are parenthesised.
        alakok{"select(R, OR(EQ(a, 1), AND(NEQ(a, 2), LTE(b, x))))",
               "select(R, OR(EQ(a, 1), AND(NEQ(a, 2), LTE(b, x))))", "σ a = 1 ∨ a ≠ 2 ∧ b ≤ x (R)",
               "\\sigma_{\\textit{a} = 1 \\lor \\textit{a} \\neq 2 \\land \\textit{b} \\leq "
               "\\textit{x}}(\\textit{R})"},
        alakok{"select(R, AND(OR(EQ(a, 1), GT(a, 2)), AND(EQ(b, x), NOT(NOT(EQ(b, y))))))",
               "select(R, AND(OR(EQ(a, 1), GT(a, 2)), AND(EQ(b, x), NOT(NOT(EQ(b, y))))))",
               "σ (a = 1 ∨ a > 2) ∧ (b = x ∧ ¬¬b = y) (R)",
               "\\sigma_{(\\textit{a} = 1 \\lor \\textit{a} > 2) \\land (\\textit{b} = \\textit{x} "
               "\\land \\lnot \\lnot \\textit{b} = \\textit{y})}(\\textit{R})"},
        // Constants the textbook reader would read otherwise bare: a sign,
        // a textbook word, empty text; LaTeX's special characters.
        alakok{"select(R, OR(EQ(b, a-b), OR(EQ(b, or), EQ(b, ))))",
               "select(R, OR(EQ(b, a-b), OR(EQ(b, or), EQ(b, ))))",
               "σ b = 'a-b' ∨ (b = 'or' ∨ b = '') (R)",
               "\\sigma_{\\textit{b} = \\textrm{'a-b'} \\lor (\\textit{b} = \\textrm{'or'} \\lor "
               "\\textit{b} = \\textrm{''})}(\\textit{R})"},
        alakok{"select(Ta_b, EQ(a, 5% & $x{}~^\\ <|> --))",
               "select(Ta_b, EQ(a, 5% & $x{}~^\\ <|> --))", "σ a = '5% & $x{}~^\\ <|> --' (Ta_b)",
               "\\sigma_{\\textit{a} = \\textrm{'5\\% \\& \\$x\\{\\}\\textasciitilde{}"
               "\\textasciicircum{}\\textbackslash{} \\textless{}\\textbar{}\\textgreater{} "
               "-{}-'}}(\\textit{Ta\\_b})"}));

TEST(jeloles, mathml_elemek_es_html_kodolas) {
  EXPECT_EQ(sor("select(R, AND(LT(a, 1), NEQ(b, x<y & \"z\" 'w')))", jeloles_mod::mathml),
            "<math xmlns=\"http://www.w3.org/1998/Math/MathML\" display=\"block\"><mrow>"
            "<msub><mo>σ</mo><mrow><mi>a</mi><mo>&lt;</mo><mn>1</mn><mo>∧</mo><mi>b</mi>"
            "<mo>≠</mo><mtext>'x&lt;y &amp; &quot;z&quot; &#39;w&#39;'</mtext></mrow></msub>"
            "<mrow><mo>(</mo><mi>R</mi><mo>)</mo></mrow></mrow></math>");
  EXPECT_EQ(sor("minus(R, join(T, S, GT(b, c)))", jeloles_mod::mathml),
            "<math xmlns=\"http://www.w3.org/1998/Math/MathML\" display=\"block\"><mrow>"
            "<mi>R</mi><mo>−</mo><mrow><mo>(</mo><mi>T</mi><msub><mo>⋈</mo><mrow><mi>b</mi>"
            "<mo>&gt;</mo><mi>c</mi></mrow></msub><mi>S</mi><mo>)</mo></mrow></mrow></math>");
}

// ---- Random expressions: function -> textbook -> tree ------------------

// Every operator and condition word over R, T (a, b) and S (b, c), with
// constants that the textbook form writes bare or must quote.
struct generalo {
  std::mt19937 g;
  std::size_t egy(std::size_t n) { return g() % n; }

  std::string ertek() {
    static const char* const ertekek[] = {"1",   "-2",  "x",  "x y", "or",  "sigma", "a-b", "",
                                          "3.5", "√2",  "π",  "b",   "c",   "a=b",   "(",   "'",
                                          ",",   "é z", "--", "ρ",   "not", "1e5",   "T"};
    return ertekek[egy(std::size(ertekek))];
  }

  std::string feltetel(const std::vector<std::string>& o, int mely) {
    static const char* const szavak[] = {"EQ", "NEQ", "LT", "LTE", "GT", "GTE"};
    switch (mely <= 0 ? 0 : egy(5)) {
      case 0:
      case 1: {
        std::string v = egy(2) == 0 ? o[egy(o.size())] : ertek();
        // The function form cannot hold these in a second value.
        if (v == "(" || v == "," || v == "'" || v.empty()) v = "q";
        return std::string(szavak[egy(6)]) + "(" + o[egy(o.size())] + ", " + v + ")";
      }
      case 2:
        return "AND(" + feltetel(o, mely - 1) + ", " + feltetel(o, mely - 1) + ")";
      case 3:
        return "OR(" + feltetel(o, mely - 1) + ", " + feltetel(o, mely - 1) + ")";
      default:
        return "NOT(" + feltetel(o, mely - 1) + ")";
    }
  }

  // A relation over columns a and b (sometimes S's b and c through a join,
  // cut back to a, b).
  std::string relacio(int mely) {
    const std::vector<std::string> ab{"a", "b"};
    if (mely <= 0) return egy(2) == 0 ? "R" : "T";
    static const char* const ketoperandusu[] = {"union", "minus", "intersect"};
    switch (egy(9)) {
      case 0:
      case 1:
        return std::string(ketoperandusu[egy(3)]) + "(" + relacio(mely - 1) + ", " +
               relacio(mely - 1) + ")";
      case 2:
        return "select(" + relacio(mely - 1) + ", " + feltetel(ab, 2) + ")";
      case 3:
        return "rename(project(rename(" + relacio(mely - 1) + ", Q(p, q)), q, p), R(b, a))";
      case 4:
        return "project(" + std::string(egy(2) == 0 ? "join" : "product") + "(" +
               relacio(mely - 1) + ", " + (egy(2) == 0 ? "S" : "rename(S, U(d, e))") + "), a, b)";
      case 5:
        return "project(join(" + relacio(mely - 1) + ", rename(S, U(d, e)), " +
               feltetel({"a", "b", "d", "e"}, 2) + "), a, b)";
      case 6:
        return std::string(egy(2) == 0 ? "semijoin" : "antijoin") + "(" + relacio(mely - 1) +
               ", S)";
      case 7:
        return "product(project(" + relacio(mely - 1) + ", a), divide(" + relacio(mely - 1) +
               ", project(" + relacio(mely - 1) + ", a)))";
      default:
        return relacio(mely - 1);
    }
  }
};

struct betoltve {
  relalg::kornyezet k;
  betoltve() {
    // The text starts with the line that is ignored.
    relalg::sorolvaso be{std::string_view(tablak)};
    relalg::tablak(be, k, [](const relalg::tabla&) {});
  }
};

std::string fuggvenyalak(const std::string& sor, const relalg::kornyezet& k) {
  const relalg::kifejezes_fa fa = relalg::kifejezes_elemez(sor, k);
  if (fa.hiba) return "(hiba) " + fa.hiba->uzenet;
  return relalg::jelolessel(fa, k, jeloles_mod::fuggveny);
}

TEST(jeloles, veletlen_kifejezesek_tankonyvi_alakja_ugyanaz_a_fa) {
  const betoltve t;
  generalo gen{std::mt19937(20261218)};
  for (int kor = 0; kor < 400; ++kor) {
    std::string be = gen.relacio(static_cast<int>(1 + gen.egy(4)));
    // A table alone is no expression.
    if (be.size() == 1) be = "union(" + be + ", T)";
    const relalg::kifejezes_fa fa = relalg::kifejezes_elemez(be, t.k);
    ASSERT_FALSE(fa.hiba) << be << ": " << fa.hiba->uzenet;
    const std::string f = relalg::jelolessel(fa, t.k, jeloles_mod::fuggveny);
    const std::string tk = relalg::jelolessel(fa, t.k, jeloles_mod::tankonyvi);
    // function -> function is stable, function -> textbook -> tree the same.
    EXPECT_EQ(fuggvenyalak(f, t.k), f) << be;
    EXPECT_EQ(fuggvenyalak(tk, t.k), f) << be << "\n" << tk;
    // And so is what is computed from it, byte for byte (line 1 aside).
    const auto futas = [](const std::string& sor) {
      relalg::beallitasok b;
      b.figyelmeztetesek = false;
      std::string s = relalg_teszt::memoriaban(sor + "\n" + tablak, b).kimenet;
      return s.substr(s.find('\n'));
    };
    if (kor % 4 == 0) {
      EXPECT_EQ(futas(tk), futas(be)) << be << "\n" << tk;
    }
  }
}

// ---- Named steps, in a tree marked as reading marks it ------------------

// `lepesek` names steps ("Name" and the text it stands for); each node whose
// text is one of those texts, in a tree read from `sor`, is marked as its
// use.
relalg::kifejezes_fa lepesekkel(const std::string& sor, const relalg::kornyezet& k,
                                const std::vector<std::pair<std::string, std::string>>& lepesek) {
  relalg::kifejezes_fa fa = relalg::kifejezes_elemez(sor, k);
  EXPECT_FALSE(fa.hiba);
  for (const auto& [nev, szoveg] : lepesek) {
    const std::size_t hol = sor.find(szoveg);
    fa.lepesek.push_back({std::string_view(sor).substr(sor.find(nev), nev.size()),
                          static_cast<std::uint32_t>(hol),
                          static_cast<std::uint32_t>(hol + szoveg.size())});
  }
  for (relalg::csomopont& c : fa.csomopontok) {
    for (std::uint32_t l = 0; l < lepesek.size(); ++l) {
      if (fa.szovege(c) == lepesek[l].second) c.lepes = l;
    }
  }
  return fa;
}

TEST(jeloles, lepesek_nevvel_az_elso_masolatbol) {
  const betoltve t;
  // A used twice; B uses A and is used once; C is never used (no copy).
  const std::string sor = "minus(union(select(R, EQ(a, 1)), T), select(R, EQ(a, 1))) A B C";
  const relalg::kifejezes_fa fa = lepesekkel(
      sor, t.k,
      {{"A", "select(R, EQ(a, 1))"}, {"B", "union(select(R, EQ(a, 1)), T)"}, {"C", "zzz"}});
  EXPECT_EQ(relalg::jelolessel(fa, t.k, jeloles_mod::fuggveny),
            "A = select(R, EQ(a, 1)); B = union(A, T); minus(B, A)");
  EXPECT_EQ(relalg::jelolessel(fa, t.k, jeloles_mod::tankonyvi),
            "A = σ a = 1 (R); B = A ∪ T; B − A");
  EXPECT_EQ(relalg::jelolessel(fa, t.k, jeloles_mod::latex),
            "\\textit{A} \\leftarrow \\sigma_{\\textit{a} = 1}(\\textit{R});\\; \\textit{B} "
            "\\leftarrow \\textit{A} \\cup \\textit{T};\\; \\textit{B} - \\textit{A}");
  // A step that is infix is a name where it is used: no parentheses.
  const std::string sor2 = "minus(R, union(T, T)) D";
  const relalg::kifejezes_fa fa2 = lepesekkel(sor2, t.k, {{"D", "union(T, T)"}});
  EXPECT_EQ(relalg::jelolessel(fa2, t.k, jeloles_mod::tankonyvi), "D = T ∪ T; R − D");
  // The final expression may be a step alone.
  const std::string sor3 = "project(R, a) E";
  const relalg::kifejezes_fa fa3 = lepesekkel(sor3, t.k, {{"E", "project(R, a)"}});
  EXPECT_EQ(relalg::jelolessel(fa3, t.k, jeloles_mod::fuggveny), "E = project(R, a); E");
  EXPECT_EQ(relalg::jelolessel(fa3, t.k, jeloles_mod::mathml),
            "<math xmlns=\"http://www.w3.org/1998/Math/MathML\" display=\"block\"><mrow>"
            "<mi>E</mi><mo>←</mo><msub><mo>π</mo><mrow><mi>a</mi></mrow></msub><mrow><mo>(</mo>"
            "<mi>R</mi><mo>)</mo></mrow><mo separator=\"true\">;</mo><mi>E</mi></mrow></math>");
}

// ---- What a notation cannot hold ----------------------------------------

TEST(jeloles, amit_a_jeloles_nem_bir_el_hiba_a_helyevel) {
  struct eset {
    std::string sor;
    jeloles_mod mod;
    const char* uzenet_resz;
  };
  const std::vector<eset> esetek{
      // A quote in a constant: no quoting holds it.
      {"select(R, EQ(b, it's))", jeloles_mod::tankonyvi, "\"it's\" nem irhato le"},
      // A textbook word or a sign as a column's name.
      {"select(R, EQ(or, 1))", jeloles_mod::tankonyvi, "\"or\" nem irhato le"},
      {"project(R, a-b)", jeloles_mod::tankonyvi, "\"a-b\" nem irhato le"},
      // A word that is no condition word holds for no row: no sign for it.
      {"select(R, XX(a, 1))", jeloles_mod::tankonyvi, "\"XX\" nem irhato le"},
      // A ")" in a quoted constant: the function form ends the value there.
      {"σ b = 'x)' (R)", jeloles_mod::fuggveny, "\"x)\" nem irhato le"},
  };
  for (const eset& e : esetek) {
    const jelolve j = jelol(e.sor, e.mod);
    EXPECT_EQ(j.kod, 1) << e.sor;
    EXPECT_NE(j.konzol.find(e.uzenet_resz), std::string::npos) << e.sor << ": " << j.konzol;
    // Nothing is written after a failure.
    EXPECT_EQ(j.kimenet, "") << e.sor;
  }
  // The function form keeps what it can: an unknown word, as written.
  EXPECT_EQ(sor("select(R, XX(a, 1))", jeloles_mod::fuggveny), "select(R, XX(a, 1))");
  // A reading error is the plain run's.
  const jelolve hibas = jelol("union(R, Nincs)", jeloles_mod::latex);
  EXPECT_EQ(hibas.kod, 1);
  EXPECT_NE(hibas.konzol.find("\"Nincs\""), std::string::npos) << hibas.konzol;
}

// The function form reads any depth without recursing, and so is written;
// the textbook form refuses what its reader would not read back.
TEST(jeloles, mely_kifejezes_nem_rekurzioval_irodik) {
  const betoltve t;
  constexpr int n = 100000;
  std::string mely;
  for (int i = 0; i < n; ++i) mely += "select(";
  mely += "R";
  for (int i = 0; i < n; ++i) mely += ", EQ(a, 1))";
  const relalg::kifejezes_fa fa = relalg::kifejezes_elemez(mely, t.k);
  ASSERT_FALSE(fa.hiba);
  EXPECT_EQ(relalg::jelolessel(fa, t.k, jeloles_mod::fuggveny), mely);
  EXPECT_THROW(relalg::jelolessel(fa, t.k, jeloles_mod::tankonyvi), relalg::kifejezes_hiba);
  EXPECT_FALSE(relalg::jelolessel(fa, t.k, jeloles_mod::latex).empty());
  // Within the bound, the textbook form reads back.
  std::string sekely = "R";
  for (int i = 0; i < 45; ++i) sekely = "select(" + sekely + ", NOT(OR(EQ(a, 1), EQ(b, x))))";
  const relalg::kifejezes_fa s = relalg::kifejezes_elemez(sekely, t.k);
  EXPECT_EQ(fuggvenyalak(relalg::jelolessel(s, t.k, jeloles_mod::tankonyvi), t.k), sekely);
}

// ---- The command line ---------------------------------------------------

TEST(jeloles, kapcsolo) {
  const auto elemez = [](std::vector<const char*> a) {
    a.insert(a.begin(), "relalg");
    return relalg::parancssor_elemez(static_cast<int>(a.size()), a.data());
  };
  relalg::parancssor p = elemez({"--notation=latex", "be", "ki"});
  ASSERT_EQ(p.mit, relalg::parancssor::teendo::futtatas);
  EXPECT_EQ(p.jeloles, jeloles_mod::latex);
  p = elemez({"--notation", "textbook", "be", "ki"});
  EXPECT_EQ(p.jeloles, jeloles_mod::tankonyvi);
  struct hibas {
    std::vector<const char*> a;
    const char* uzenet;
  };
  const std::vector<hibas> hibak{
      {{"--notation=greek", "be", "ki"}, "Hibas ertek a kapcsolohoz: --notation \"greek\""},
      // The page's MathML is no choice of the command line.
      {{"--notation=mathml", "be", "ki"}, "Hibas ertek a kapcsolohoz: --notation \"mathml\""},
      {{"--notation=latex", "--sql", "be", "ki"}, "A --notation es a --sql kapcsolo"},
      {{"--notation=latex", "--trace", "be", "ki"}, "A --notation es a --trace kapcsolo"},
      {{"--notation=latex", "--grade", "f", "v"}, "A --grade es a --notation kapcsolo"},
      {{"--notation=latex", "--mutants", "f"}, "A --mutants es a --notation kapcsolo"},
  };
  for (const hibas& h : hibak) {
    const relalg::parancssor q = elemez(h.a);
    EXPECT_EQ(q.mit, relalg::parancssor::teendo::hiba) << h.a[0];
    EXPECT_NE(q.uzenet.find(h.uzenet), std::string::npos) << q.uzenet;
  }
}

// ---- The warning on a textbook line that may surprise -------------------

TEST(jeloles, meglepo_olvasat_figyelmeztetes) {
  struct eset {
    const char* sor;
    // The warning's position (in characters), 0: no warning.
    int pozicio;
  };
  const std::vector<eset> esetek{
      {"R ∪ T − T", 7},
      {"R − T ∪ T", 7},
      {"R ∪ T ∪ T ∩ T", 11},
      {"R ⋈ S × S", 7},
      {"R ⋈ a = c S − R", 13},
      // One warning for a level, at its first change.
      {"R ∪ T − T ∩ T", 7},
      // Only infix operators at one level count.
      {"R ∪ T ∪ T", 0},
      {"R − T − T", 0},
      {"R − (T ∪ T)", 0},
      {"(R − T) ∪ T", 0},
      {"σ a = 1 (R) ⋈ S", 0},
      {"π a, b (R) ∪ π a, b (T)", 0},
      {"R ⋈ S ⋈ a = c S", 0},
      {"σ a = 1 ∧ b = x ∨ a = 2 (R)", 0},
      // A line the function form reads is never read so.
      {"select(R, EQ(b, x ∪ y − z))", 0},
  };
  // Read only: what evaluation would say of these lines is not looked at.
  for (const eset& e : esetek) {
    const jelolve f = jelol(e.sor, jeloles_mod::fuggveny);
    EXPECT_EQ(f.kod, 0) << e.sor << ": " << f.konzol;
    if (e.pozicio == 0) {
      EXPECT_EQ(f.figyelmeztetesek, "") << e.sor;
    } else {
      EXPECT_NE(f.figyelmeztetesek.find("ket kulonbozo muvelet zarojel nelkul"), std::string::npos)
          << e.sor << ": " << f.figyelmeztetesek;
      EXPECT_NE(f.figyelmeztetesek.find("(pozicio: " + std::to_string(e.pozicio) + ")\n"),
                std::string::npos)
          << e.sor << ": " << f.figyelmeztetesek;
      EXPECT_EQ(f.figyelmeztetesek.find('\n'), f.figyelmeztetesek.size() - 1) << e.sor;
    }
  }
  // The whole text: the reading and the other grouping, each as written.
  EXPECT_EQ(jelol("R ⋈ a = c S − R", jeloles_mod::fuggveny).figyelmeztetesek,
            "Figyelmeztetes: ket kulonbozo muvelet zarojel nelkul (⋈ a = c, −): balrol jobbra "
            "olvasva \"(R ⋈ a = c S) − R\"; ha \"R ⋈ a = c (S − R)\" a szandek, irja igy, "
            "zarojellel (pozicio: 13)\n");
}

}  // namespace
