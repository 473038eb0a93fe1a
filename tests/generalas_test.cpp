// The search over generated databases: the mistakes a fixed data set lets
// through are caught, every counterexample re-runs to a difference and is
// 1-minimal, answers equivalent by construction never get one, declared
// keys and references are kept, and the coverage claims what was searched
// and never more.
#include "generalas.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <regex>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "elemzo.h"
#include "ellenpelda.h"
#include "feladat.h"
#include "javitas.h"
#include "jelentes.h"
#include "kiertekeles.h"
#include "koztes_ertek.h"
#include "sorkod.h"

namespace {

using relalg::elteres_fajta;
using relalg::feladat;
using relalg::generalas_eredmeny;
using relalg::itelet;
using relalg::lefedes;

// The generated line is off: verdicts here are those of the given data
// (the search is called directly where it is tested).
feladat feladat_ebbol(const std::string& megoldas, const std::string& tablak) {
  relalg::feladat_forras f;
  f.megoldas = megoldas + "\n\n" + tablak;
  f.beallitasok = "generalt: ki\n";
  return relalg::feladat_olvas(f);
}

// The example task's tables and data.
const char* const kurzusok =
    "Hallgato(neptun char(6), nev char(30), evfolyam int)\n"
    "AB12CD,Kovacs Anna,1\nEF34GH,Nagy Bence,2\nIJ56KL,Szabo Csilla,3\n"
    "MN78OP,Toth David,4\nQR90ST,Horvath Eszter,2\n\n"
    "Kurzus(kod char(6), cim char(40), kredit int)\n"
    "ADB001,Adatbazisok,5\nALG002,Algoritmusok,6\nHAL003,Halmazelmelet,3\nPRG004,Programozas,4\n\n"
    "Felvetel(hkod char(6), kkod char(6), jegy int)\n"
    "AB12CD,ADB001,5\nAB12CD,HAL003,4\nEF34GH,PRG004,4\nIJ56KL,HAL003,5\n"
    "MN78OP,ALG002,2\nMN78OP,PRG004,5\nQR90ST,ADB001,4\n";

// A library: no two readers share a name and no two books a title here.
const char* const konyvtar =
    "Olvaso(oid int, nev char(20))\n1,Anna\n2,Bela\n3,Csaba\n\n"
    "Konyv(isbn char(13), cim char(40), ev int)\n"
    "111,Egri csillagok,1899\n222,Tuskevar,1957\n333,Abigel,1970\n\n"
    "Kolcsonzes(oid int, isbn char(13))\n1,111\n1,222\n2,111\n";

// Two tables' headers alone: every value is the search's own.
const char* const ket_tabla = "R(a int, b int)\n\nS(c int, d int)\n";

// One search, with the task's bounds changed by `allit`.
struct kereses {
  feladat f;
  std::string valasz;
  generalas_eredmeny r;
};

template <class F>
kereses keres(const std::string& megoldas, const std::string& valasz, const std::string& tablak,
              elteres_fajta elonyben, F allit) {
  kereses k{feladat_ebbol(megoldas, tablak), valasz, {}};
  allit(k.f);
  const relalg::kornyezet& minta = k.f.halmazok.at(0).k;
  const relalg::kifejezes_fa m = relalg::kifejezes_elemez(k.f.megoldas, minta);
  const relalg::kifejezes_fa v = relalg::kifejezes_elemez(k.valasz, minta);
  k.r = relalg::generalt_ellenpelda(minta, m, v, k.f, elonyben);
  return k;
}

kereses keres(const std::string& megoldas, const std::string& valasz, const std::string& tablak,
              elteres_fajta elonyben = elteres_fajta::barmely) {
  return keres(megoldas, valasz, tablak, elonyben, [](feladat&) {});
}

// The verdict of `valasz` on the tables of `tablak` alone, graded as anyone
// would grade it from the counterexample's text.
itelet itelete(const std::string& megoldas, const std::string& valasz, const std::string& tablak) {
  const feladat f = feladat_ebbol(megoldas, tablak);
  return relalg::javit(f, valasz).halmazok.at(0).it;
}

// The values of column `o` of every row of `t`.
std::unordered_set<std::string> ertekei(const relalg::tabla& t, std::size_t o) {
  std::unordered_set<std::string> r;
  for (const relalg::sor_h s : t.sorok()) {
    std::string v;
    relalg::ertek_dekodol(relalg::kodolt_adat(s, o), v);
    r.insert(v);
  }
  return r;
}

// ---- The mistakes a fixed data set lets through -------------------------

TEST(Generalas, AdatAltalAtengedettHibak) {
  struct eset {
    const char* nev;
    const char* tablak;
    const char* megoldas;
    const char* valasz;
  };
  const eset esetek[] = {
      // No grade of 3 in the data: LTE for LT passes it.
      {"LTE LT helyett", kurzusok,
       "project(select(product(Hallgato, Felvetel), AND(EQ(neptun, hkod), LT(jegy, 3))), nev)",
       "project(select(product(Hallgato, Felvetel), AND(EQ(neptun, hkod), LTE(jegy, 3))), nev)"},
      // Students who took every course, answered with a semijoin.
      {"semijoin divide helyett", kurzusok,
       "divide(project(Felvetel, hkod, kkod), rename(project(Kurzus, kod), K(kkod)))",
       "project(semijoin(Felvetel, rename(project(Kurzus, kod), K(kkod))), hkod)"},
      // Readers who borrowed nothing, by name instead of by key.
      {"nevek kulcsok helyett", konyvtar,
       "project(join(minus(project(Olvaso, oid), project(Kolcsonzes, oid)), Olvaso), nev)",
       "minus(project(Olvaso, nev), project(join(Olvaso, Kolcsonzes), nev))"},
      // Titles of books never borrowed: wrong when two books share a title.
      {"cimek minus", konyvtar,
       "project(join(minus(project(Konyv, isbn), project(Kolcsonzes, isbn)), Konyv), cim)",
       "minus(project(Konyv, cim), project(join(Konyv, Kolcsonzes), cim))"},
      // Credits of at least 5, as more than 4: "40" is between the two.
      {"GT 4 GTE 5 helyett", kurzusok, "project(select(Kurzus, GTE(kredit, 5)), cim)",
       "project(select(Kurzus, GT(kredit, 4)), cim)"},
      // Differences the search reaches only with every value it owes: a
      // union's second table takes the first's constants (a value below
      // "0"), and two compared columns take every order, the second below
      // the first included.
      {"unio konstansai", ket_tabla, "select(union(R, rename(S, S(a, b))), GTE(a, 0))",
       "union(select(R, GTE(a, 0)), rename(S, S(a, b)))"},
      // A column that only a minus compares, as part of whole rows, before
      // a projection drops it.
      {"minus egesz sorai", ket_tabla,
       "project(minus(project(R, a, b), rename(project(S, c, d), X(a, b))), a)",
       "minus(project(R, a), project(rename(S, X(a, b)), a))"},
      {"oszlopok sorrendje", ket_tabla, "project(select(R, LT(b, a)), a)",
       "project(select(R, AND(LT(b, a), LT(a, b))), a)"},
  };
  for (const eset& e : esetek) {
    SCOPED_TRACE(e.nev);
    const kereses k = keres(e.megoldas, e.valasz, e.tablak);
    ASSERT_TRUE(k.r.pelda);
    EXPECT_TRUE(k.r.pelda->minimalis);
    const std::string szoveg = relalg::tablak_szovege(k.r.pelda->tablak, SIZE_MAX);
    EXPECT_EQ(itelete(e.megoldas, e.valasz, szoveg), itelet::hibas) << szoveg;
  }
}

// A counterexample that teaches: the division answered with a semijoin,
// whose extra rows the given data sets showed, gets one that shows an extra
// row and keeps every enrolment's course among the courses (not the
// degenerate "took every course of an empty list"), both generated and the
// public data's own made smaller; a join condition left out gets one whose
// enrolments' students and courses exist.
TEST(Generalas, TanitoEllenpelda) {
  struct hivatkozas {
    std::size_t tabla;
    std::size_t oszlop;
    std::size_t cel;
    std::size_t cel_oszlop;
  };
  struct eset {
    const char* nev;
    const char* megoldas;
    const char* valasz;
    elteres_fajta elonyben;
    std::vector<hivatkozas> megtartott;
  };
  const eset esetek[] = {
      {"divide",
       "divide(project(Felvetel, hkod, kkod), rename(project(Kurzus, kod), K(kkod)))",
       "project(semijoin(Felvetel, rename(project(Kurzus, kod), K(kkod))), hkod)",
       elteres_fajta::folosleges,
       {{2, 1, 1, 0}}},
      {"kapcsolat nelkul",
       "project(select(product(product(Hallgato, Felvetel), Kurzus), AND(AND(EQ(neptun, hkod), "
       "EQ(kkod, kod)), GTE(kredit, 5))), nev)",
       "project(select(product(product(Hallgato, Felvetel), Kurzus), AND(EQ(kkod, kod), "
       "GTE(kredit, 5))), nev)",
       elteres_fajta::folosleges,
       {{2, 0, 0, 0}, {2, 1, 1, 0}}},
  };
  for (const eset& e : esetek) {
    SCOPED_TRACE(e.nev);
    const auto ellenoriz = [&](const relalg::ellenpelda& p) {
      const std::string szoveg = relalg::tablak_szovege(p.tablak, SIZE_MAX);
      SCOPED_TRACE(szoveg);
      const relalg::osszevetes o =
          relalg::osszevet(p.vart, p.kapott, relalg::oszlop_egyeztetes::nev_szerint, 0);
      EXPECT_GT(o.folosleges_db, 0U);
      for (const hivatkozas& h : e.megtartott) {
        const std::unordered_set<std::string> cel = ertekei(p.tablak.at(h.cel), h.cel_oszlop);
        for (const std::string& v : ertekei(p.tablak.at(h.tabla), h.oszlop)) {
          EXPECT_TRUE(cel.count(v)) << v;
        }
      }
    };
    const kereses k = keres(e.megoldas, e.valasz, kurzusok, e.elonyben);
    ASSERT_TRUE(k.r.pelda);
    ellenoriz(*k.r.pelda);

    const relalg::kornyezet& minta = k.f.halmazok.at(0).k;
    const relalg::kifejezes_fa m = relalg::kifejezes_elemez(k.f.megoldas, minta);
    const relalg::kifejezes_fa v = relalg::kifejezes_elemez(k.valasz, minta);
    const std::optional<relalg::ellenpelda> p = relalg::ellenpelda_keres(
        minta, m, v, k.f, relalg::nyilvanos_elonyei(minta, m, v, k.f, e.elonyben));
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->minimalis);
    ellenoriz(*p);
  }
}

// ---- Declared keys and references ---------------------------------------

TEST(Generalas, KulcsokEsHivatkozasok) {
  struct eset {
    const char* nev;
    const char* megoldas;
    const char* valasz;
    relalg::megszoritasok m;
  };
  const eset esetek[] = {
      // Right when each reader has one name.
      {"kulcs",
       "project(select(Olvaso, EQ(nev, Anna)), oid)",
       "minus(project(Olvaso, oid), project(select(Olvaso, NEQ(nev, Anna)), oid))",
       {{{"Olvaso", {"oid"}}}, {}}},
      // Right when every loan's reader exists.
      {"hivatkozas",
       "project(Kolcsonzes, oid)",
       "project(join(Olvaso, Kolcsonzes), oid)",
       {{}, {{"Kolcsonzes", {"oid"}, "Olvaso", {"oid"}}}}},
  };
  for (const eset& e : esetek) {
    SCOPED_TRACE(e.nev);
    const kereses szabad = keres(e.megoldas, e.valasz, konyvtar);
    const kereses kotott = keres(e.megoldas, e.valasz, konyvtar, elteres_fajta::barmely,
                                 [&](feladat& f) { f.b.megszoritas = e.m; });
    ASSERT_TRUE(szabad.r.pelda);
    const std::string szoveg = relalg::tablak_szovege(szabad.r.pelda->tablak, SIZE_MAX);
    EXPECT_EQ(itelete(e.megoldas, e.valasz, szoveg), itelet::hibas) << szoveg;
    EXPECT_FALSE(kotott.r.pelda) << relalg::tablak_szovege(kotott.r.pelda->tablak, SIZE_MAX);
    EXPECT_NE(kotott.r.lefedes.mit, lefedes::minden_adatbazis);
  }
}

// ---- What the statement claims ------------------------------------------

TEST(Generalas, Lefedes) {
  const auto beallit = [](std::size_t sorok, std::size_t adatbazisok) {
    return [=](feladat& f) {
      f.b.generalas.sorok = sorok;
      f.b.generalas.adatbazisok = adatbazisok;
      f.b.generalas.ms = 60000;
    };
  };
  const std::string ref =
      "project(select(product(product(Hallgato, Felvetel), Kurzus), AND(AND(EQ(neptun, hkod), "
      "EQ(kkod, kod)), GTE(kredit, 5))), nev)";
  const std::string joinnal =
      "project(join(join(Hallgato, rename(Felvetel, F(neptun, kod, jegy))), select(Kurzus, "
      "NOT(LT(kredit, 5)))), nev)";
  const std::string j = "join(join(Hallgato, rename(Felvetel, F(neptun, kod, jegy))), Kurzus)";
  const std::string minusszal = "project(minus(" + j + ", select(" + j + ", LT(kredit, 5))), nev)";
  // The positive pair: one row per table decides it.
  {
    const kereses k = keres(ref, joinnal, kurzusok, elteres_fajta::barmely, beallit(3, 20000));
    EXPECT_FALSE(k.r.pelda);
    EXPECT_EQ(k.r.lefedes.mit, lefedes::minden_adatbazis);
    EXPECT_EQ(k.r.lefedes.k, 1U);
  }
  // The same with room for one database: nothing is claimed.
  {
    const kereses k = keres(ref, joinnal, kurzusok, elteres_fajta::barmely, beallit(3, 1));
    EXPECT_FALSE(k.r.pelda);
    EXPECT_EQ(k.r.lefedes.mit, lefedes::probalt);
    EXPECT_EQ(k.r.lefedes.probalt, 1U);
  }
  // An answer that fails on every database: never a difference, and never
  // "the same" either.
  {
    const kereses k = keres("project(Felvetel, hkod)",
                            "divide(project(Felvetel, hkod, kkod), project(Kurzus, kod))", kurzusok,
                            elteres_fajta::barmely, beallit(2, 20000));
    EXPECT_FALSE(k.r.pelda);
    EXPECT_EQ(k.r.lefedes.mit, lefedes::probalt);
  }
  // No time at all: nothing tried, nothing claimed.
  {
    const kereses k = keres(ref, minusszal, kurzusok, elteres_fajta::barmely,
                            [](feladat& f) { f.b.generalas.ms = 0; });
    EXPECT_FALSE(k.r.pelda);
    EXPECT_EQ(k.r.lefedes.mit, lefedes::probalt);
    EXPECT_EQ(k.r.lefedes.probalt, 0U);
  }
  // Ten tables to six rows each: the shapes alone outnumber any budget, and
  // the search still stops at its own.
  {
    std::string tablak;
    std::string unio = "project(T0, a)";
    for (int i = 0; i < 10; ++i) {
      tablak += "T" + std::to_string(i) + "(a int)\n\n";
      if (i > 0) unio = "union(" + unio + ", T" + std::to_string(i) + ")";
    }
    const std::string e = "minus(" + unio + ", project(select(T0, EQ(a, 1)), a))";
    const kereses k = keres(e, e, tablak, elteres_fajta::barmely, beallit(6, 200));
    EXPECT_FALSE(k.r.pelda);
    EXPECT_EQ(k.r.lefedes.mit, lefedes::probalt);
    EXPECT_EQ(k.r.lefedes.probalt, 200U);
  }
  // A minus: no bound decides it; to one row per table it is searched
  // whole, and two rows per table do not fit in the budget.
  {
    const kereses k = keres(ref, minusszal, kurzusok, elteres_fajta::barmely, beallit(3, 2000));
    ASSERT_FALSE(k.r.pelda) << relalg::tablak_szovege(k.r.pelda->tablak, SIZE_MAX);
    EXPECT_EQ(k.r.lefedes.mit, lefedes::legfeljebb_k);
    EXPECT_EQ(k.r.lefedes.k, 1U);
    EXPECT_EQ(k.r.lefedes.probalt, 2000U);
  }
  // Two rows per table as the bound, for the searched to the end.
  {
    const kereses k = keres("project(minus(project(Kurzus, kod), project(Felvetel, kkod)), kod)",
                            "minus(project(Kurzus, kod), rename(project(Felvetel, kkod), K(kod)))",
                            kurzusok, elteres_fajta::barmely, beallit(2, 20000));
    EXPECT_FALSE(k.r.pelda);
    EXPECT_EQ(k.r.lefedes.mit, lefedes::legfeljebb_k);
    EXPECT_EQ(k.r.lefedes.k, 2U);
  }
}

TEST(Generalas, KoztesErtekek) {
  using relalg::koztes_ertekek;
  // Numbers around a number, nearest first, where the text order allows.
  EXPECT_EQ(koztes_ertekek(std::string("5"), std::nullopt, 2, {}, {}),
            (std::vector<std::string>{"6", "7"}));
  EXPECT_EQ(koztes_ertekek(std::nullopt, std::string("5"), 2, {}, {}),
            (std::vector<std::string>{"4", "3"}));
  // "10" sorts before "5": between them, 2, 3 and 4 do.
  for (const std::string& v : koztes_ertekek(std::string("10"), std::string("5"), 5, {}, {})) {
    EXPECT_TRUE("10" < v && v < "5") << v;
  }
  // The teacher's values first, none that must be avoided.
  EXPECT_EQ(koztes_ertekek(std::nullopt, std::nullopt, 2, {"Bela", "Anna"}, {"Bela"}),
            (std::vector<std::string>{"Anna", "0"}));
  // Between a text and itself with one byte more, no writable text.
  EXPECT_TRUE(koztes_ertekek(std::string("a"), std::string("a!"), 3, {}, {}).empty());
  for (const std::string& v : koztes_ertekek(std::string("a"), std::string("a0"), 5, {}, {})) {
    EXPECT_TRUE(relalg::irhato_ertek(v) && "a" < v && v < "a0") << v;
  }
}

}  // namespace

// ---- Random pairs -------------------------------------------------------

// Pairs of expressions over R(a, b) and S(b, c), equivalent by construction:
// each step is written once as itself and once by the operators'
// definitions (intersect by two minuses, a semijoin by a join and a
// projection, AND by nested selections or De Morgan, OR by a union, a
// comparison by the NOT of its opposite).
struct par_generator {
  std::mt19937 g;
  unsigned r(unsigned n) { return static_cast<unsigned>(g() % n); }

  struct par {
    std::string a;
    std::string b;
    bool pozitiv = true;
  };

  static constexpr const char* alapok[] = {"project(R, a, b)", "project(S, b, c)",
                                           "product(R, rename(S, T(p, q)))"};
  static std::vector<std::string> oszlopai(int alap) {
    switch (alap) {
      case 0:
        return {"a", "b"};
      case 1:
        return {"b", "c"};
      default:
        return {"a", "b", "p", "q"};
    }
  }

  par feltetel(const std::vector<std::string>& o, int mely) {
    static const char* const szavak[] = {"EQ", "NEQ", "LT", "LTE", "GT", "GTE"};
    static const char* const ellentetek[] = {"NEQ", "EQ", "GTE", "GT", "LTE", "LT"};
    const unsigned v = mely <= 0 ? 0 : r(4);
    if (v == 0) {
      const unsigned h = r(6);
      const std::string elso = o[r(static_cast<unsigned>(o.size()))];
      const std::string masodik =
          r(2) != 0 ? o[r(static_cast<unsigned>(o.size()))] : std::to_string(r(3));
      const std::string args = "(" + elso + ", " + masodik + ")";
      return {szavak[h] + args,
              r(2) != 0 ? szavak[h] + args : "NOT(" + std::string(ellentetek[h]) + args + ")"};
    }
    const par p = feltetel(o, mely - 1);
    const par q = feltetel(o, mely - 1);
    if (v == 1) {
      return {"AND(" + p.a + ", " + q.a + ")", "NOT(OR(NOT(" + p.b + "), NOT(" + q.b + ")))"};
    }
    if (v == 2) return {"OR(" + p.a + ", " + q.a + ")", "OR(" + q.b + ", " + p.b + ")"};
    return {"NOT(" + p.a + ")", "NOT(" + p.b + ")"};
  }

  par relacio(int alap, int mely) {
    const std::vector<std::string> o = oszlopai(alap);
    const unsigned v = mely <= 0 ? 0 : r(6);
    if (v == 0) return {alapok[alap], alapok[alap]};
    const par x = relacio(alap, mely - 1);
    if (v == 1) {
      const par c = feltetel(o, 1);
      const par d = feltetel(o, 1);
      switch (r(3)) {
        case 0:
          return {"select(" + x.a + ", " + c.a + ")", "select(" + x.b + ", " + c.b + ")",
                  x.pozitiv};
        case 1:
          return {"select(select(" + x.a + ", " + c.a + "), " + d.a + ")",
                  "select(" + x.b + ", AND(" + c.b + ", " + d.b + "))", x.pozitiv};
        default:
          return {"union(select(" + x.a + ", " + c.a + "), select(" + x.a + ", " + d.a + "))",
                  "select(" + x.b + ", OR(" + c.b + ", " + d.b + "))", x.pozitiv};
      }
    }
    if (v == 5) {
      // A semijoin with the other table's common column.
      if (alap == 0) {
        return {"semijoin(" + x.a + ", project(S, b))",
                "project(join(" + x.b + ", project(S, b)), a, b)", x.pozitiv};
      }
      if (alap == 1) {
        return {"semijoin(" + x.a + ", project(R, b))",
                "project(join(" + x.b + ", project(R, b)), b, c)", x.pozitiv};
      }
      return x;
    }
    const par y = relacio(alap, mely - 1);
    const bool pozitiv = x.pozitiv && y.pozitiv;
    switch (v) {
      case 2:
        return {"union(" + x.a + ", " + y.a + ")", "union(" + y.b + ", " + x.b + ")", pozitiv};
      case 3:
        return {"minus(" + x.a + ", " + y.a + ")", "minus(" + x.b + ", " + y.b + ")", false};
      default:
        return {"intersect(" + x.a + ", " + y.a + ")",
                "minus(" + x.b + ", minus(" + x.b + ", " + y.b + "))", false};
    }
  }
};

// The rows of a counterexample's text, by line, and the text without one.
std::vector<std::string> sorokra(const std::string& s) {
  std::vector<std::string> r;
  std::size_t eleje = 0;
  while (eleje < s.size()) {
    const std::size_t vege = s.find('\n', eleje);
    r.push_back(s.substr(eleje, vege - eleje));
    if (vege == std::string::npos) break;
    eleje = vege + 1;
  }
  return r;
}

TEST(Generalas, VeletlenParok) {
  par_generator gen{std::mt19937(20261218)};
  const std::string fejlecek = "R(a int, b int)\n\nS(b int, c int)\n";
  const auto beallit = [](feladat& f) {
    f.b.generalas.sorok = 3;
    f.b.generalas.adatbazisok = 1500;
    f.b.generalas.ms = 60000;
  };
  int ellenpeldak = 0;
  int pozitivak = 0;
  int allitasok = 0;
  for (int kor = 0; kor < 160; ++kor) {
    const int alap = static_cast<int>(gen.r(3));
    const par_generator::par p = gen.relacio(alap, 2);
    // Equivalent by construction: never a counterexample; positive pairs
    // decided on every database.
    {
      SCOPED_TRACE(p.a + "\n" + p.b);
      const kereses k = keres(p.a, p.b, fejlecek, elteres_fajta::barmely, beallit);
      EXPECT_FALSE(k.r.pelda) << relalg::tablak_szovege(k.r.pelda->tablak, SIZE_MAX);
      if (p.pozitiv) {
        ++pozitivak;
        EXPECT_EQ(k.r.lefedes.mit, lefedes::minden_adatbazis);
      } else {
        EXPECT_NE(k.r.lefedes.mit, lefedes::minden_adatbazis);
      }
    }
    // Against another expression, itself with one constant moved, or with
    // a comparison that agrees with it on whole numbers only (LT(x, 1) as
    // LTE(x, 0), which "00" tells apart): any counterexample re-runs to a
    // difference and loses it with any one row taken away.
    std::string masik;
    switch (gen.r(3)) {
      case 0:
        masik = gen.relacio(alap, 2).a;
        break;
      case 1: {
        masik = p.b;
        const std::size_t i = masik.find_first_of("012", masik.find('('));
        if (i != std::string::npos && i > 0 && masik[i - 1] == ' ') {
          masik[i] = masik[i] == '2' ? '0' : '2';
        }
        break;
      }
      default: {
        static const std::regex egesz_hasonlitas(R"((LT|GT)\((\w+), ([0-2])\))");
        masik = p.b;
        std::smatch t;
        if (std::regex_search(p.b, t, egesz_hasonlitas)) {
          const bool lt = t[1] == "LT";
          const int c = std::stoi(t[3]) + (lt ? -1 : 1);
          masik = t.prefix().str() + (lt ? "LTE(" : "GTE(") + t[2].str() + ", " +
                  std::to_string(c) + ")" + t.suffix().str();
        }
        break;
      }
    }
    // Every other round with public data whose values come first and whose
    // own references are kept, preferring extra rows.
    std::string tablak = fejlecek;
    elteres_fajta elonyben = elteres_fajta::barmely;
    if (kor % 2 != 0) {
      elonyben = elteres_fajta::folosleges;
      tablak = "R(a int, b int)\n";
      for (unsigned i = 0, n = 2 + gen.r(4); i < n; ++i) {
        tablak += std::to_string(gen.r(4)) + "," + std::to_string(gen.r(4)) + "\n";
      }
      tablak += "\nS(b int, c int)\n";
      for (unsigned i = 0, n = 2 + gen.r(4); i < n; ++i) {
        tablak += std::to_string(gen.r(4)) + "," + std::to_string(gen.r(4)) + "\n";
      }
    }
    SCOPED_TRACE(p.a + "\n" + masik + "\n" + tablak);
    const kereses k = keres(p.a, masik, tablak, elonyben, beallit);
    if (!k.r.pelda) {
      // A bound claimed is checked against plain enumeration: every
      // database of at most one row per table over values around the
      // constants 0, 1 and 2.
      if (k.r.lefedes.mit != lefedes::probalt) {
        ++allitasok;
        static const char* const ertekek[] = {"-1", "0", "00", "1", "10", "2", "3"};
        std::vector<std::vector<std::string>> sorok{{}};
        for (const char* x : ertekek) {
          for (const char* y : ertekek) sorok.push_back({x, y});
        }
        const relalg::kornyezet& minta = k.f.halmazok.at(0).k;
        const relalg::kifejezes_fa mf = relalg::kifejezes_elemez(k.f.megoldas, minta);
        const relalg::kifejezes_fa vf = relalg::kifejezes_elemez(masik, minta);
        for (const auto& r : sorok) {
          for (const auto& s : sorok) {
            relalg::kornyezet db;
            for (std::size_t t = 0; t < 2; ++t) {
              relalg::tabla uj(db.tar);
              uj.set_nev(minta.tablak_list[t].nev());
              uj.oszlopokat_allit(minta.tablak_list[t].oszlopok());
              uj.set_meret(2);
              const auto& sor = t == 0 ? r : s;
              if (!sor.empty()) uj.add_sor_in_list(sor);
              db.tabla_hozzaad(std::move(uj));
            }
            relalg::tabla va = relalg::kiertekel(mf, db, k.f.futas);
            relalg::tabla ka = relalg::kiertekel(vf, db, k.f.futas);
            va.rendez();
            ka.rendez();
            ASSERT_TRUE(relalg::osszevet(va, ka, k.f.b.oszlopok, 0).egyezik)
                << relalg::tablak_szovege(db.tablak_list, SIZE_MAX);
          }
        }
      }
      continue;
    }
    ++ellenpeldak;
    const std::string szoveg = relalg::tablak_szovege(k.r.pelda->tablak, SIZE_MAX);
    EXPECT_TRUE(k.r.pelda->minimalis);
    EXPECT_EQ(itelete(p.a, masik, szoveg), itelet::hibas) << szoveg;
    // 1-minimal: taking away any one row makes the two agree, hides the
    // extra rows it showed, or breaks a reference it kept.
    const relalg::kornyezet& minta = k.f.halmazok.at(0).k;
    const relalg::kifejezes_fa mf = relalg::kifejezes_elemez(k.f.megoldas, minta);
    const relalg::kifejezes_fa vf = relalg::kifejezes_elemez(masik, minta);
    const relalg::ellenpelda_elonyok el = relalg::nyilvanos_elonyei(minta, mf, vf, k.f, elonyben);
    const bool tobbet_mutat =
        relalg::mutatja(relalg::osszevet(k.r.pelda->vart, k.r.pelda->kapott, k.f.b.oszlopok, 0),
                        elteres_fajta::folosleges);
    const auto elfogadhato = [&](const std::string& nelkule) {
      const feladat g = feladat_ebbol(p.a, nelkule);
      const relalg::halmaz_eredmeny h = relalg::javit(g, masik).halmazok.at(0);
      if (h.it == itelet::helyes) return true;
      if (elonyben == elteres_fajta::folosleges && tobbet_mutat && h.folosleges_db == 0) {
        return true;
      }
      for (const relalg::tartalmazas& t : el.hivatkozasok) {
        if (relalg::tartalmazas_teljesul(t, k.r.pelda->tablak) &&
            !relalg::tartalmazas_teljesul(t, g.halmazok.at(0).k.tablak_list)) {
          return true;
        }
      }
      return false;
    };
    const std::vector<std::string> sorok = sorokra(szoveg);
    bool fejlec = true;
    for (std::size_t i = 0; i < sorok.size(); ++i) {
      if (sorok[i].empty() || fejlec) {
        fejlec = sorok[i].empty();
        continue;
      }
      std::string nelkule;
      for (std::size_t j = 0; j < sorok.size(); ++j) {
        if (j != i) nelkule += sorok[j] + "\n";
      }
      EXPECT_TRUE(elfogadhato(nelkule)) << "without line " << i << " of\n" << szoveg;
    }
  }
  // The generator must give both kinds often enough to test something.
  EXPECT_GT(ellenpeldak, 30);
  EXPECT_GT(pozitivak, 30);
  EXPECT_GT(allitasok, 5);
}
