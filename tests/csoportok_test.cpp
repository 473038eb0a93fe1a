// Answers grouped by meaning, and the class report: a result's fingerprint
// is grading's comparison (the same result in another column order is the
// same, another row or column name is not), groups are decided by the given
// data sets and the search over generated databases and keep their numbers
// as answers stream in, and the HTML page escapes what it shows, never
// shows hidden data and stays a whole document when the batch is cut short.
#include "csoportok.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "betoltes.h"
#include "elemzo.h"
#include "feladat.h"
#include "javitas_segito.h"
#include "jelentes.h"
#include "kiertekeles.h"
#include "osztalyozas.h"
#include "uzenetek.h"

namespace {

using relalg::feladat;
using relalg::oszlop_egyeztetes;

using relalg::javitas_teszt::eredmeny;
using relalg::javitas_teszt::feladat_ebbol;

TEST(Csoportok, UjjlenyomatAzOsszevetesSzerint) {
  const std::string adat = "\n\nR(a int, b int, c text)\n1,2,x\n3,4,y\n";
  const relalg::tabla vart = eredmeny("project(R, a, b)" + adat);
  struct eset {
    const char* a;
    const char* b;
    oszlop_egyeztetes mod;
    bool azonos;
  };
  const eset esetek[] = {
      // Another column order matched by name: the same result.
      {"project(join(project(R, b, c), project(R, a, c)), b, a)", "project(R, a, b)",
       oszlop_egyeztetes::nev_szerint, true},
      // ... but not where the order counts.
      {"project(join(project(R, b, c), project(R, a, c)), b, a)", "project(R, a, b)",
       oszlop_egyeztetes::sorrendben, false},
      {"project(select(R, EQ(a, 1)), a, b)", "project(R, a, b)", oszlop_egyeztetes::nev_szerint,
       false},
      {"project(select(R, EQ(a, 1)), a, b)", "project(select(R, EQ(a, 3)), a, b)",
       oszlop_egyeztetes::nev_szerint, false},
      // The same rows under other names, or of another width.
      {"rename(project(R, a, b), S(a, d))", "project(R, a, b)", oszlop_egyeztetes::nev_szerint,
       false},
      {"project(R, a, b, c)", "project(R, a, b)", oszlop_egyeztetes::nev_szerint, false},
      // An empty result of the right columns against one of other columns.
      {"project(select(R, EQ(a, 9)), a, b)", "project(select(R, EQ(a, 9)), b, c)",
       oszlop_egyeztetes::nev_szerint, false},
  };
  for (const eset& e : esetek) {
    SCOPED_TRACE(std::string(e.a) + " / " + e.b);
    const std::uint64_t a = relalg::eredmeny_ujjlenyomata(vart, eredmeny(e.a + adat), e.mod);
    const std::uint64_t b = relalg::eredmeny_ujjlenyomata(vart, eredmeny(e.b + adat), e.mod);
    EXPECT_EQ(a == b, e.azonos);
  }
}

// Groups as answers arrive. The public data has no row at 4, the hidden one
// none at 3 or 4, so `LT(a, 4)` and `LT(a, 3)` are right on both: only the
// generated databases tell them from the reference and from each other.
TEST(Csoportok, SorrendbenAdottSzamok) {
  const feladat f = feladat_ebbol("select(R, LT(a, 5))\n\nR(a int, b text)\n1,x\n5,y\n7,z\n",
                                  {{"rejtett1", "-\n\nR(a int, b text)\n2,p\n9,q\n"}});
  struct eset {
    const char* kifejezes;
    unsigned csoport;
  };
  const eset esetek[] = {
      {"select(R, LTE(a, 5))", 2},               // wrong on the public data
      {"select(R, LT(a, 4))", 3},                // wrong on generated data only
      {"select(R, NOT(GTE(a, 5)))", 1},          // the reference's meaning, written otherwise
      {"select(R, OR(LT(a, 5), EQ(a, 5)))", 2},  // joins an earlier group, not the last
      {"select(R, LT(a, 3))", 4},                // the same data, another meaning than 3
      {"select(R, NOT(GTE(a, 4)))", 3},          // the meaning of group 3
      {"select(S, LT(a, 5))", 5},                // an error
      {"project(S, a)", 5},                      // the same error elsewhere in the text
      {"select(R, LT(a, 5))", 1},
  };
  relalg::csoportosito cs(f);
  for (const eset& e : esetek) {
    SCOPED_TRACE(e.kifejezes);
    EXPECT_EQ(cs.besorol(relalg::javit(f, e.kifejezes)), e.csoport);
  }
  EXPECT_EQ(cs.besorol(relalg::olvashatatlan(f, "nincs ilyen fajl")), 6U);
}

// Without the search, the given data sets alone decide.
TEST(Csoportok, KeresesNelkulCsakAMegadottAdatok) {
  feladat f = feladat_ebbol("select(R, LT(a, 5))\n\nR(a int, b text)\n1,x\n5,y\n7,z\n");
  f.b.generalt = false;
  relalg::csoportosito cs(f);
  EXPECT_EQ(cs.besorol(relalg::javit(f, "select(R, LT(a, 4))")), 1U);
  EXPECT_EQ(cs.besorol(relalg::javit(f, "select(R, LTE(a, 5))")), 2U);
  EXPECT_EQ(cs.besorol(relalg::javit(f, "select(R, LTE(a, 6))")), 2U);
}

std::string html(const feladat& f, const std::vector<relalg::valasz_forras>& valaszok,
                 std::size_t megallas_utan = SIZE_MAX) {
  std::string r;
  relalg::kimenet ki(r);
  std::size_t kerdes = 0;
  relalg::osztalyoz(f, valaszok, relalg::jelentes_forma::html, ki,
                    [&] { return kerdes++ >= megallas_utan; });
  ki.kiurit();
  return r;
}

TEST(Csoportok, HtmlJelentes) {
  const feladat f = feladat_ebbol(
      "select(R, LT(a, 5))\n\nR(a int, b text)\n1,x\n5,y\n7,z\n",
      {{"rejtett1", "-\n\nR(a int, b text)\n2,titok\n9,rejtettertek\n"}}, "cim: <R> & \"S\"\n");
  const std::vector<relalg::valasz_forras> valaszok = {
      {"<script>alert(1)</script>.txt", "select(R, LT(a, 5))", "", {}},
      {"nagy.txt", "select(R, GT(a, 0))", "", {}},
      {"rejtett_hibas.txt", "select(R, AND(LT(a, 5), NEQ(b, titok)))", "", {}},
      {"nincs.txt", "", "", "Nem olvashato: nincs.txt"},
  };
  const std::string r = html(f, valaszok);
  EXPECT_TRUE(r.starts_with("<!DOCTYPE html>\n")) << r;
  EXPECT_TRUE(r.ends_with("</body>\n</html>\n")) << r;
  // Markup in a name or a title is text.
  EXPECT_EQ(r.find("<script"), std::string::npos) << r;
  EXPECT_NE(r.find("&lt;script&gt;alert(1)&lt;/script&gt;.txt"), std::string::npos) << r;
  EXPECT_NE(r.find("<title>&lt;R&gt; &amp; &quot;S&quot;</title>"), std::string::npos) << r;
  // Nothing of the hidden rows, though one answer is wrong only there
  // (its constant, in its own expression, is the answer's text).
  EXPECT_EQ(r.find("rejtettertek"), std::string::npos) << r;
  // One section per group, the reference's marked; a bar per score, the
  // right answer's at the maximum, the answer wrong only on hidden data at 1.
  const std::string legtobb = "data-pont=\"" + std::to_string(f.maximum()) + "\" data-db=\"1\"";
  for (const std::string& s :
       {std::string("data-csoport=\"1\""), std::string("data-csoport=\"2\""),
        std::string("data-csoport=\"3\""), std::string("data-csoport=\"4\""),
        std::string("class=\"csoport helyes\""), std::string("data-pont=\"0\" data-db=\"2\""),
        std::string("data-pont=\"1\" data-db=\"1\""), legtobb}) {
    EXPECT_NE(r.find(s), std::string::npos) << s << "\n" << r;
  }
  EXPECT_NE(r.find("Legkisebb ellenpelda"), std::string::npos) << r;
}

// Cut short after the first answer: still one whole page, of the answers
// graded, naming the interruption.
TEST(Csoportok, HtmlMegszakitva) {
  const feladat f = feladat_ebbol("select(R, LT(a, 5))\n\nR(a int, b text)\n1,x\n5,y\n");
  const std::vector<relalg::valasz_forras> valaszok = {
      {"elso.txt", "select(R, LT(a, 5))", "", {}},
      {"masodik.txt", "select(R, LT(a, 6))", "", {}},
  };
  const std::string r = html(f, valaszok, 1);
  EXPECT_TRUE(r.ends_with("</body>\n</html>\n")) << r;
  EXPECT_NE(r.find("elso.txt"), std::string::npos) << r;
  EXPECT_EQ(r.find("masodik.txt"), std::string::npos) << r;
  EXPECT_NE(r.find("class=\"megszakitva\""), std::string::npos) << r;
  EXPECT_NE(r.find(relalg::uzenet::javitas_megszakitva(1, 2)), std::string::npos) << r;
}

}  // namespace
