// Grading: how two results are compared, that the counterexample is one
// (the two expressions differ on it and agree once any one of its rows is
// taken away, rerun from its text), that nothing of a hidden data set
// reaches any report, and that a pathological answer is an error verdict,
// not a crash or a hang.
#include "javitas.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "betoltes.h"
#include "elemzo.h"
#include "ellenpelda.h"
#include "feladat.h"
#include "folyamat.h"
#include "generalas.h"
#include "javitas_segito.h"
#include "jelentes.h"
#include "kiertekeles.h"
#include "uzenetek.h"

namespace {

using relalg::feladat;
using relalg::feladat_forras;
using relalg::itelet;

using relalg::javitas_teszt::eredmeny;
using relalg::javitas_teszt::feladat_ebbol;

TEST(Javitas, OszlopokOsszevetese) {
  struct eset {
    const char* vart;
    const char* kapott;
    relalg::oszlop_egyeztetes mod;
    bool egyezik;
  };
  const auto nev = relalg::oszlop_egyeztetes::nev_szerint;
  const auto sorrend = relalg::oszlop_egyeztetes::sorrendben;
  const eset esetek[] = {
      // Names unique on both sides: their order does not count, unless asked.
      {"project(product(A, B), x, z)", "project(product(B, A), x, z)", nev, true},
      {"project(product(A, B), x, z)", "project(product(B, A), x, z)", sorrend, false},
      // Names swapped on the values: by name, the values differ.
      {"project(A, x, y)", "rename(A, A(y, x))", nev, false},
      // The relation's name and the type texts do not count.
      {"project(A, x, y)", "rename(A, Masik(x, y))", sorrend, true},
      {"project(A, x, y)", "project(C, x, y)", nev, true},
      // A repeated name: by position.
      {"product(A, A)", "product(A, A)", nev, true},
      {"product(A, A)", "product(rename(A, A(y, x)), A)", nev, false},
      // Different widths, or another name.
      {"project(A, x, y)", "project(A, x)", nev, false},
      {"project(A, x, y)", "rename(A, A(x, z))", nev, false},
  };
  const std::string tablak =
      "\n\nA(x int, y int)\n1,2\n3,4\n\nB(z int)\n7\n\nC(x text, y char(2))\n1,2\n3,4\n";
  for (const eset& e : esetek) {
    const relalg::tabla v = eredmeny(std::string(e.vart) + tablak);
    const relalg::tabla k = eredmeny(std::string(e.kapott) + tablak);
    EXPECT_EQ(relalg::osszevet(v, k, e.mod, 10).egyezik, e.egyezik) << e.vart << " / " << e.kapott;
  }
}

// Named steps in the answer, in the reference, or in both are graded as
// their inline forms: on the public data set and on the generated ones.
TEST(Javitas, LepesekValaszbanEsMegoldasban) {
  const std::string tablak =
      "\n\nHallgato(hkod int, nev char(10), evf int)\n1,Anna,1\n2,Bela,2\n3,Cili,2\n"
      "\nFelvetel(hkod int, kkod char(5))\n1,AB\n2,AB\n2,PR\n3,PR\n";
  const std::string egyben = "project(join(select(Hallgato, EQ(evf, 2)), Felvetel), nev, kkod)";
  const std::string lepesekkel =
      "Masod = σ evf = 2 (Hallgato); M = Masod ⋈ Felvetel; π nev, kkod (M)";
  const std::string rossz = "M = Hallgato ⋈ Felvetel; π nev, kkod (M)";
  struct eset {
    const std::string& megoldas;
    const std::string& valasz;
    itelet vart;
  };
  const eset esetek[] = {
      {egyben, lepesekkel, itelet::helyes},     {lepesekkel, egyben, itelet::helyes},
      {lepesekkel, lepesekkel, itelet::helyes}, {lepesekkel, rossz, itelet::hibas},
      {egyben, rossz, itelet::hibas},
  };
  for (const eset& e : esetek) {
    const feladat f = feladat_ebbol(e.megoldas + tablak);
    const relalg::valasz_eredmeny v = relalg::javit(f, e.valasz);
    for (const relalg::halmaz_eredmeny& h : v.halmazok) {
      EXPECT_EQ(h.it, e.vart) << e.megoldas << " / " << e.valasz << ": " << h.uzenet;
    }
  }
  // Right on the public data, wrong in general: the generated data set,
  // searched from the steps' tree, shows it.
  const relalg::valasz_eredmeny v =
      relalg::javit(feladat_ebbol(lepesekkel + tablak),
                    "Masod = σ evf > 1 (Hallgato); π nev, kkod (Masod ⋈ Felvetel)");
  ASSERT_GE(v.halmazok.size(), 2U);
  EXPECT_EQ(v.halmazok.front().it, itelet::helyes);
  EXPECT_EQ(v.halmazok.back().it, itelet::hibas);
}

TEST(Javitas, HianyzoEsFoloslegesSorok) {
  const std::string tablak = "\n\nA(x int, y int)\n1,2\n3,4\n5,6\n";
  const relalg::tabla v = eredmeny("select(A, NEQ(x, 5))" + tablak);
  const relalg::tabla k = eredmeny("select(A, NEQ(x, 1))" + tablak);
  const relalg::osszevetes o = relalg::osszevet(v, k, relalg::oszlop_egyeztetes::nev_szerint, 10);
  EXPECT_FALSE(o.egyezik);
  EXPECT_TRUE(o.oszlopok_egyeznek);
  ASSERT_EQ(o.hianyzo_db, 1U);
  ASSERT_EQ(o.folosleges_db, 1U);
  EXPECT_EQ(relalg::sor_bajtok(o.hianyzo[0]), std::string_view("1\0"
                                                               "2\0",
                                                               4));
  EXPECT_EQ(relalg::sor_bajtok(o.folosleges[0]), std::string_view("5\0"
                                                                  "6\0",
                                                                  4));
}

// ---- Random pairs of expressions ---------------------------------------

struct kifejezes_generator {
  std::mt19937 g;
  unsigned r() { return static_cast<unsigned>(g()); }
  // The columns of each base.
  // A table alone is no expression: a projection keeping every column is.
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

  std::string ertek() { return std::to_string(g() % 4); }

  std::string feltetel(const std::vector<std::string>& o, int mely) {
    const unsigned v = mely <= 0 ? r() % 2 : r() % 5;
    static const char* hasonlitasok[] = {"EQ", "NEQ", "LT", "GTE"};
    switch (v) {
      case 0:
      case 1: {
        const std::string elso = o[g() % o.size()];
        const std::string masodik = g() % 2 != 0 ? o[g() % o.size()] : ertek();
        return std::string(hasonlitasok[g() % 4]) + "(" + elso + ", " + masodik + ")";
      }
      case 2:
        return "AND(" + feltetel(o, mely - 1) + ", " + feltetel(o, mely - 1) + ")";
      case 3:
        return "OR(" + feltetel(o, mely - 1) + ", " + feltetel(o, mely - 1) + ")";
      default:
        return "NOT(" + feltetel(o, mely - 1) + ")";
    }
  }

  // An expression over base `alap` with its columns.
  std::string relacio(int alap, int mely) {
    const std::vector<std::string> o = oszlopai(alap);
    const unsigned v = mely <= 0 ? 0 : r() % 4;
    switch (v) {
      case 0:
        return alapok[alap];
      case 1:
        return "select(" + relacio(alap, mely - 1) + ", " + feltetel(o, 2) + ")";
      case 2:
        return "union(" + relacio(alap, mely - 1) + ", " + relacio(alap, mely - 1) + ")";
      default:
        return "minus(" + relacio(alap, mely - 1) + ", " + relacio(alap, mely - 1) + ")";
    }
  }

  // Sometimes projected on a few columns, mostly the same for both.
  std::string vetitve(const std::string& e, int alap, unsigned mag) {
    std::mt19937 h(mag);
    if (h() % 3 == 0) return e;
    std::vector<std::string> o = oszlopai(alap);
    std::string r = "project(" + e;
    std::shuffle(o.begin(), o.end(), h);
    const std::size_t n = 1 + h() % o.size();
    for (std::size_t i = 0; i < n; ++i) r += ", " + o[i];
    return r + ")";
  }

  std::string adatok() {
    std::string t = "R(a int, b int)\n";
    for (unsigned i = 0, n = 3 + r() % 8; i < n; ++i) t += ertek() + "," + ertek() + "\n";
    t += "\nS(b int, c int)\n";
    for (unsigned i = 0, n = 3 + r() % 8; i < n; ++i) t += ertek() + "," + ertek() + "\n";
    return t;
  }
};

// The data lines of a relalg input's tables, by position in its lines.
std::vector<std::size_t> adatsorok(const std::vector<std::string>& sorok) {
  std::vector<std::size_t> r;
  bool fejlec = true;
  for (std::size_t i = 0; i < sorok.size(); ++i) {
    if (sorok[i].empty()) {
      fejlec = true;
    } else if (fejlec) {
      fejlec = false;
    } else {
      r.push_back(i);
    }
  }
  return r;
}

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

std::string osszefuz(const std::vector<std::string>& sorok, std::size_t kihagy) {
  std::string r;
  for (std::size_t i = 0; i < sorok.size(); ++i) {
    if (i != kihagy) r += sorok[i] + "\n";
  }
  return r;
}

// The verdict of `valasz` against `megoldas` on the tables of `tablak`
// (the generated line, which this does not read, is off).
itelet itelete(const std::string& megoldas, const std::string& valasz, const std::string& tablak) {
  const feladat f = feladat_ebbol(megoldas + "\n\n" + tablak, {}, "generalt: ki\n");
  return relalg::javit(f, valasz).halmazok.at(0).it;
}

TEST(Javitas, EllenpeldaEgyMinimalis) {
  kifejezes_generator gen{std::mt19937(20261216)};
  int ellenorzott = 0;
  for (int kor = 0; kor < 400; ++kor) {
    const int alap = static_cast<int>(gen.g() % 3);
    const unsigned mag = gen.r();
    const std::string megoldas = gen.vetitve(gen.relacio(alap, 3), alap, mag);
    const std::string valasz =
        gen.vetitve(gen.relacio(alap, 3), alap, gen.r() % 4 == 0 ? gen.r() : mag);
    const std::string tablak = gen.adatok();
    const feladat f = feladat_ebbol(megoldas + "\n\n" + tablak, {}, "generalt: ki\n");
    const relalg::valasz_eredmeny v = relalg::javit(f, valasz);
    const relalg::halmaz_eredmeny& h = v.halmazok.at(0);
    SCOPED_TRACE(megoldas + "\n" + valasz + "\n" + tablak);
    ASSERT_NE(h.it, itelet::hiba) << h.uzenet;
    if (h.it == itelet::helyes) {
      EXPECT_FALSE(h.pelda);
      continue;
    }
    ASSERT_TRUE(h.pelda);
    ASSERT_TRUE(h.pelda->minimalis);
    ++ellenorzott;
    // Rerun from its text, as anyone would.
    const std::string szoveg = relalg::tablak_szovege(h.pelda->tablak, SIZE_MAX);
    EXPECT_EQ(itelete(megoldas, valasz, szoveg), itelet::hibas) << szoveg;
    const std::vector<std::string> sorok = sorokra(szoveg);
    const std::vector<std::size_t> adat = adatsorok(sorok);
    EXPECT_EQ(adat.size(), h.pelda->sorok);
    // 1-minimal in the sense that keeps it teaching: taking away any one
    // row makes the two agree, hides the kind of difference the whole data
    // set showed, or breaks a reference the data holds.
    const relalg::kornyezet& adatok = f.halmazok.at(0).k;
    const relalg::kifejezes_fa mf = relalg::kifejezes_elemez(megoldas, adatok);
    const relalg::kifejezes_fa vf = relalg::kifejezes_elemez(valasz, adatok);
    const relalg::elteres_fajta fajta = !h.oszlopok_egyeznek   ? relalg::elteres_fajta::barmely
                                        : h.folosleges_db != 0 ? relalg::elteres_fajta::folosleges
                                                               : relalg::elteres_fajta::hianyzo;
    const relalg::ellenpelda_elonyok el = relalg::nyilvanos_elonyei(adatok, mf, vf, f, fajta);
    for (const std::size_t i : adat) {
      const feladat g = feladat_ebbol(megoldas + "\n\n" + osszefuz(sorok, i), {}, "generalt: ki\n");
      const relalg::halmaz_eredmeny n = relalg::javit(g, valasz).halmazok.at(0);
      bool elfogadhato = n.it == itelet::helyes ||
                         (fajta == relalg::elteres_fajta::folosleges && n.folosleges_db == 0) ||
                         (fajta == relalg::elteres_fajta::hianyzo && n.hianyzo_db == 0);
      for (const relalg::tartalmazas& t : el.hivatkozasok) {
        elfogadhato =
            elfogadhato || (relalg::tartalmazas_teljesul(t, h.pelda->tablak) &&
                            !relalg::tartalmazas_teljesul(t, g.halmazok.at(0).k.tablak_list));
      }
      EXPECT_TRUE(elfogadhato) << "without line " << i << " of\n" << szoveg;
    }
  }
  // The generator must give wrong answers often enough to test something.
  EXPECT_GT(ellenorzott, 100);
}

// A division answered by a semijoin has extra rows on the public data: its
// counterexample shows an extra row and keeps every enrolment's course,
// rather than emptying the course table to show a missing one.
TEST(Javitas, EllenpeldaTanit) {
  const std::string tablak =
      "Kurzus(kod char(6), cim char(40))\nADB001,Adatbazisok\nALG002,Algoritmusok\n"
      "HAL003,Halmazelmelet\n\n"
      "Felvetel(hkod char(6), kkod char(6))\nAB12CD,ADB001\nAB12CD,HAL003\nEF34GH,ALG002\n"
      "IJ56KL,HAL003\nMN78OP,ADB001\nMN78OP,ALG002\n";
  const feladat f = feladat_ebbol(
      "divide(Felvetel, rename(project(Kurzus, kod), K(kkod)))\n\n" + tablak, {}, "generalt: ki\n");
  const relalg::valasz_eredmeny v =
      relalg::javit(f, "project(semijoin(Felvetel, rename(project(Kurzus, kod), K(kkod))), hkod)");
  const relalg::halmaz_eredmeny& h = v.halmazok.at(0);
  ASSERT_EQ(h.it, itelet::hibas);
  ASSERT_TRUE(h.pelda);
  const std::string szoveg = relalg::tablak_szovege(h.pelda->tablak, SIZE_MAX);
  EXPECT_GT(h.pelda->kapott.sorok().size(), h.pelda->vart.sorok().size()) << szoveg;
  const relalg::tabla& kurzus = h.pelda->tablak.at(0);
  const relalg::tabla& felvetel = h.pelda->tablak.at(1);
  ASSERT_FALSE(kurzus.sorok().empty()) << szoveg;
  for (int i = 0; i < felvetel.get_size(); ++i) {
    bool van = false;
    for (int j = 0; j < kurzus.get_size(); ++j)
      van = van || kurzus.get_sor(j)[0] == felvetel.get_sor(i)[1];
    EXPECT_TRUE(van) << szoveg;
  }
}

// Every listing of rows in a report stops at the task's mutatott_sorok and
// says how many it left out: the counterexample when the search ran out of
// its budget (here: none at all), the results on it, in text and JSON alike.
// The answer's path stays on its header line.
TEST(Javitas, JelentesSoraiKorlatosak) {
  std::string tablak = "R(a int)\n";
  for (int i = 0; i < 50; ++i) tablak += std::to_string(i) + "\n";
  const feladat f =
      feladat_ebbol("project(select(product(R, rename(R, S(b))), LT(a, b)), a)\n\n" + tablak, {},
                    "mutatott_sorok: 3\nkereses: 0\ngeneralt: ki\n");
  relalg::valasz_eredmeny v = relalg::javit(f, "product(R, rename(R, S(b)))");
  v.ut = "nev\nmasik sor.txt";
  ASSERT_TRUE(v.halmazok.at(0).pelda);
  std::string szoveg;
  std::string json;
  {
    relalg::kimenet ki(szoveg);
    relalg::szoveges_jelentes(ki, f, {v});
    ki.kiurit();
  }
  {
    relalg::kimenet ki(json);
    relalg::json_jelentes(ki, f, {v});
    ki.kiurit();
  }
  EXPECT_TRUE(szoveg.starts_with("== nev\\x0Amasik sor.txt: 0/1 pont ==\n")) << szoveg;
  for (const std::string& r : {szoveg, json}) {
    EXPECT_NE(r.find("... es meg 47 sor"), std::string::npos) << r;    // the data set
    EXPECT_NE(r.find("... es meg 2497 sor"), std::string::npos) << r;  // the answer's result
    EXPECT_EQ(r.find("\n49\n"), std::string::npos) << r;
    EXPECT_LT(r.size(), 20000U);
  }
}

// ---- Hidden data sets ----------------------------------------------------

TEST(Javitas, RejtettAdatNemLatszik) {
  // Values found nowhere but in the hidden data sets: the numbers of
  // different lengths would be quoted by the order-comparison warning.
  const std::vector<std::string> titkok = {"qzxTITOK", "987654321", "wvRejtve", "55501"};
  const std::string tablak_fej = "R(a int, b text)\n";
  const feladat f =
      feladat_ebbol("project(select(R, LT(a, 5)), b)\n\n" + tablak_fej + "1,x\n7,y\n3,z\n",
                    {{"rejtett1", "-\n\n" + tablak_fej + "987654321,qzxTITOK\n2,wvRejtve\n"},
                     {"rejtett2", "-\n\n" + tablak_fej + "55501,qzxTITOK\n"}},
                    "pontok: rejtett1=3\n");
  std::vector<relalg::valasz_eredmeny> v;
  for (const char* valasz :
       {"project(select(R, LT(a, 5)), b)", "project(select(R, GT(a, 5)), b)", "R",
        "project(select(R, LT(a, 10)), b)", "project(select(R, EQ(b, \"x\")), b)",
        "project(select(Q, LT(a, 5)), b)", "project(R, a)", "select(R, LT(a, 5))"}) {
    v.push_back(relalg::javit(f, valasz));
    v.back().ut = valasz;
  }
  // Without a public data set the generated databases are shaped by the
  // tables' headers alone: a counterexample made up from the expressions'
  // constants, none of the hidden values.
  const feladat rejtett_csak = feladat_ebbol(
      "project(select(R, LT(a, 5)), b)\n",
      {{"rejtett1", "-\n\n" + tablak_fej + "987654321,qzxTITOK\n2,wvRejtve\n55501,x\n"}});
  for (const char* valasz : {"project(select(R, LTE(a, 5)), b)", "project(R, b)"}) {
    v.push_back(relalg::javit(rejtett_csak, valasz));
    v.back().ut = valasz;
    ASSERT_TRUE(v.back().halmazok.back().generalt);
    EXPECT_TRUE(v.back().halmazok.back().pelda) << valasz;
  }
  std::vector<std::string> jelentesek(4);
  {
    relalg::kimenet ki(jelentesek[0]);
    relalg::szoveges_jelentes(ki, f, v);
    ki.kiurit();
  }
  {
    relalg::kimenet ki(jelentesek[1]);
    relalg::json_jelentes(ki, f, v);
    ki.kiurit();
  }
  {
    relalg::kimenet ki(jelentesek[2]);
    relalg::csv_jelentes(ki, f, v);
    ki.kiurit();
  }
  for (const relalg::valasz_eredmeny& e : v) {
    relalg::kimenet ki(jelentesek[3]);
    relalg::gradescope_jelentes(ki, f, e);
    ki.kiurit();
  }
  // The hidden sets were graded, and wrongly for some answers.
  EXPECT_EQ(v[1].halmazok[1].it, itelet::hibas);
  EXPECT_EQ(v[0].pont, 6U);
  for (const std::string& j : jelentesek) {
    for (const std::string& t : titkok) EXPECT_EQ(j.find(t), std::string::npos) << t << "\n" << j;
  }
}

// ---- Untrusted answers ---------------------------------------------------

TEST(Javitas, KartekonyValaszHibaLesz) {
  std::string tabla = "A(x int, y int)\n";
  for (int i = 0; i < 100; ++i) tabla += std::to_string(i) + "," + std::to_string(i % 7) + "\n";
  const feladat f = feladat_ebbol("project(select(A, EQ(y, 3)), x)\n\n" + tabla);
  const auto eleje = std::chrono::steady_clock::now();
  // A product of 10^10 rows is refused at once.
  const relalg::valasz_eredmeny sz =
      relalg::javit(f, "product(product(product(product(A, A), A), A), A)");
  EXPECT_EQ(sz.halmazok[0].it, itelet::hiba);
  EXPECT_EQ(sz.halmazok[0].uzenet, relalg::uzenet::szorzat_memoria);
  // 100,000 levels of nesting, evaluated and compared, without a crash.
  constexpr int n = 100000;
  std::string mely;
  for (int i = 0; i < n; ++i) mely += "select(";
  mely += "A";
  for (int i = 0; i < n; ++i) mely += ", EQ(y, 3))";
  const relalg::valasz_eredmeny m = relalg::javit(f, "project(" + mely + ", x)");
  EXPECT_EQ(m.halmazok[0].it, itelet::helyes);
  const relalg::valasz_eredmeny h = relalg::javit(f, mely);
  EXPECT_EQ(h.halmazok[0].it, itelet::hibas);
  // A chain of 100,000 products is refused before anything is computed.
  std::string lanc;
  for (int i = 0; i < n; ++i) lanc += "product(";
  lanc += "A";
  for (int i = 0; i < n; ++i) lanc += ", A)";
  const relalg::valasz_eredmeny l = relalg::javit(f, lanc);
  EXPECT_EQ(l.halmazok[0].it, itelet::hiba);
  EXPECT_EQ(l.halmazok[0].uzenet.rfind("Tul hosszu a szorzatok lanca", 0), 0U);
  // No trace of a tree that large in the feedback.
  ASSERT_TRUE(h.halmazok[0].pelda);
  EXPECT_TRUE(h.halmazok[0].pelda->nyomkovetes.empty());
  // Generous, for a loaded machine: the search has a budget of its own.
  EXPECT_LT(std::chrono::steady_clock::now() - eleje, std::chrono::seconds(60));
}

// The task's memory limit holds for every operator, not only for the
// product refused ahead: a chain of joins on a column of few values, or a
// theta join's candidates, stop with the memory verdict as soon as the
// limit is reached.
TEST(Javitas, MemoriakorlatMindenMuveletre) {
  std::string tabla = "H(n int, ev int)\n";
  for (int i = 0; i < 400; ++i) tabla += std::to_string(i) + "," + std::to_string(i % 5) + "\n";
  const feladat f = feladat_ebbol("project(H, ev)\n\n" + tabla, {}, "memoria: 1\n");
  const char* esetek[] = {
      "join(join(rename(H, A(a, ev)), rename(H, B(b, ev))), rename(H, C(c, ev)))",
      "join(join(rename(H, A(a, p)), rename(H, B(b, q)), EQ(p, q)), rename(H, C(c, r)), EQ(q, r))",
  };
  for (const char* kif : esetek) {
    SCOPED_TRACE(kif);
    const relalg::valasz_eredmeny v = relalg::javit(f, kif);
    EXPECT_EQ(v.halmazok[0].it, itelet::hiba);
    EXPECT_EQ(v.halmazok[0].uzenet, relalg::uzenet::memoria);
  }
}

// 100,000 nested selections around a product of 65,536 rows: far more than
// the task's time limit on any machine. Each evaluation stops at the limit
// with a verdict of its own, on every data set.
std::string lassu_valasz() {
  std::string kif;
  constexpr int n = 100000;
  for (int i = 0; i < n; ++i) kif += "select(";
  kif += "product(product(product(R, R), R), R)";
  for (int i = 0; i < n; ++i) kif += ", GT(a, 0))";
  return kif;
}

std::string tizenhat_sor() {
  std::string t = "R(a int)\n";
  for (int i = 1; i <= 16; ++i) t += std::to_string(i) + "\n";
  return t;
}

TEST(Javitas, IdokorlatLejar) {
  const feladat f = feladat_ebbol("project(R, a)\n\n" + tizenhat_sor(),
                                  {{"rejtett1", "-\n\n" + tizenhat_sor()}}, "idokorlat: 200\n");
  const auto eleje = std::chrono::steady_clock::now();
  const relalg::valasz_eredmeny v = relalg::javit(f, lassu_valasz());
  // The generated line is not searched for an answer that fails on every
  // data set: it gets the same verdict.
  ASSERT_EQ(v.halmazok.size(), 3U);
  for (const relalg::halmaz_eredmeny& h : v.halmazok) {
    EXPECT_EQ(h.it, itelet::idotullepes);
    EXPECT_EQ(h.uzenet, relalg::uzenet::idotullepes);
  }
  // The verdict in the reports: its word, and the message.
  std::string szoveg;
  {
    relalg::kimenet ki(szoveg);
    relalg::halmaz_szoveg(ki, f, v.halmazok[0]);
    ki.kiurit();
  }
  EXPECT_EQ(szoveg, "nyilvanos: idotullepes, 0/1 pont\n  " +
                        std::string(relalg::uzenet::idotullepes) + "\n");
  std::string json;
  {
    relalg::kimenet ki(json);
    relalg::json_jelentes(ki, f, {v});
    ki.kiurit();
  }
  EXPECT_NE(json.find("\"itelet\": \"idotullepes\""), std::string::npos) << json;
  // Generous, for a loaded machine: without the limit it takes minutes.
  EXPECT_LT(std::chrono::steady_clock::now() - eleje, std::chrono::seconds(20));
}

// The counterexample search's budget bounds its evaluations too: an
// evaluation that would take minutes is stopped at the budget's end, and
// the search ends with what it has.
TEST(Javitas, KeresesiKeretAzErtekelesekenIs) {
  const feladat f =
      feladat_ebbol("project(R, a)\n\n" + tizenhat_sor(), {}, "kereses: 100\nidokorlat: 100\n");
  const relalg::kornyezet k = relalg::sajat_masolat(f.halmazok[0].k);
  const relalg::kifejezes_fa megoldas = relalg::kifejezes_elemez(f.megoldas, k);
  const std::string lassu = lassu_valasz();
  const relalg::kifejezes_fa valasz = relalg::kifejezes_elemez(lassu, k);
  const auto eleje = std::chrono::steady_clock::now();
  relalg::ellenpelda_keres(k, megoldas, valasz, f);
  EXPECT_LT(std::chrono::steady_clock::now() - eleje, std::chrono::seconds(20));
}

TEST(Javitas, FeladatHibai) {
  const std::string t = "R(a int, b int)\n1,1\n1,2\n\nS(c int)\n1\n";
  const std::string rejtett_s_ures = "-\n\nR(a int, b int)\n1,1\n\nS(c int)\n";
  const struct {
    const char* megoldas;
    std::vector<std::pair<std::string, std::string>> rejtett;
    const char* beallitasok;
    const char* uzenet_eleje;
  } esetek[] = {
      {"project(T, a)", {}, "", "A feladat nem hasznalhato: a megoldas hibat ad"},
      {"project(R, a)",
       {{"rejtett1", "-\n\nR(a text)\n1\n"}},
       "",
       "A feladat nem hasznalhato: a(z) \"rejtett1\""},
      {"project(R, a)",
       {{"rejtett1", "-\n\nQ(a int)\n1\n"}},
       "",
       "A feladat nem hasznalhato: a(z) \"rejtett1\""},
      {"project(R, a)", {}, "pontok: rejtett9=2\n", "A feladat nem hasznalhato: a pontok kozott"},
      {"project(R, a)",
       {},
       "oszlopok: valahogy\n",
       "A feladat nem hasznalhato: ertelmezhetetlen sor"},
      {"project(R, a)",
       {},
       "kotelezo: Select\n",
       "A feladat nem hasznalhato: a beallitasokban nevezett"},
      {"project(R, a)", {}, "idokorlat: 0\n", "A feladat nem hasznalhato: ertelmezhetetlen sor"},
      // The search's settings, each out of its range.
      {"project(R, a)", {}, "generalt: talan\n", "A feladat nem hasznalhato: ertelmezhetetlen sor"},
      {"project(R, a)", {}, "generalt_sorok: 0\n", "A feladat nem hasznalhato: ertelmezhetetlen"},
      {"project(R, a)", {}, "generalt_sorok: 7\n", "A feladat nem hasznalhato: ertelmezhetetlen"},
      {"project(R, a)", {}, "generalt_ido: 0\n", "A feladat nem hasznalhato: ertelmezhetetlen"},
      {"project(R, a)",
       {},
       "generalt_adatbazisok: sok\n",
       "A feladat nem hasznalhato: ertelmezhetetlen"},
      {"project(R, a)", {}, "pontok: generalt=x\n", "A feladat nem hasznalhato: ertelmezhetetlen"},
      // Keys and references: their form, then the tables and columns they
      // name (the line given), then the data that breaks them (the data
      // set, the table and the row named).
      {"project(R, a)", {}, "kulcsok: R(a\n", "A feladat nem hasznalhato: ertelmezhetetlen sor"},
      {"project(R, a)", {}, "kulcsok: R()\n", "A feladat nem hasznalhato: ertelmezhetetlen sor"},
      {"project(R, a)", {}, "kulcsok: R(a,)\n", "A feladat nem hasznalhato: ertelmezhetetlen sor"},
      {"project(R, a)",
       {},
       "hivatkozasok: R(a) S(c)\n",
       "A feladat nem hasznalhato: ertelmezhetetlen sor a beallitasokban (1. sor)"},
      {"project(R, a)",
       {},
       "hivatkozasok: R(a) -> S(c, c)\n",
       "A feladat nem hasznalhato: a hivatkozas ket oldalan mas az oszlopok szama (1. sor): "
       "\"R(a) -> S(c, c)\""},
      {"project(R, a)",
       {},
       "kulcsok: S(c); Q(a)\n",
       "A feladat nem hasznalhato: a megszoritas nem letezo tablat nevez (1. sor): \"Q\""},
      {"project(R, a)",
       {},
       "# megjegyzes\n\nhivatkozasok: R(a) -> S(C)\n",
       "A feladat nem hasznalhato: a megszoritas nem letezo oszlopot nevez (3. sor): \"C\" nem "
       "oszlopa a(z) \"S\" tablanak"},
      {"project(R, a)",
       {},
       "kulcsok: R(a)\n",
       "A feladat nem hasznalhato: a(z) \"nyilvanos\" adatok \"R\" tablajanak ket sora, \"1,1\" es "
       "\"1,2\", megserti a(z) \"R(a)\" kulcsot"},
      {"project(R, a)",
       {{"rejtett1", rejtett_s_ures}},
       "kulcsok: R(a, b)\nhivatkozasok: R(a) -> S(c)\n",
       "A feladat nem hasznalhato: a(z) \"rejtett1\" adatok \"R\" tablajanak \"1,1\" sora megserti "
       "a(z) \"R(a) -> S(c)\" hivatkozast: a hivatkozott sor nincs meg"},
  };
  for (const auto& e : esetek) {
    try {
      feladat_ebbol(std::string(e.megoldas) + "\n\n" + t, e.rejtett, e.beallitasok);
      ADD_FAILURE() << "no error for " << e.megoldas << " / " << e.beallitasok;
    } catch (const relalg::hiba& h) {
      EXPECT_EQ(std::string(h.what()).rfind(e.uzenet_eleje, 0), 0U) << h.what();
    }
  }
  // Settings the task can use: what they set, and the generated line's
  // points in the maximum.
  const feladat g = feladat_ebbol("project(R, a)\n\n" + t, {},
                                  "kulcsok: R(a, b); S(c)\nhivatkozasok: R(a) -> S(c)\n"
                                  "generalt_sorok: 2\ngeneralt_ido: 50\ngeneralt_adatbazisok: 7\n"
                                  "pontok: generalt=3\n");
  ASSERT_EQ(g.b.megszoritas.kulcsok.size(), 2U);
  EXPECT_EQ(g.b.megszoritas.kulcsok[0].oszlopok, (std::vector<std::string>{"a", "b"}));
  ASSERT_EQ(g.b.megszoritas.hivatkozasok.size(), 1U);
  EXPECT_EQ(g.b.megszoritas.hivatkozasok[0].cel, "S");
  EXPECT_EQ(g.b.megszoritas.hivatkozasok[0].cel_oszlopok, std::vector<std::string>{"c"});
  EXPECT_EQ(g.b.generalas.sorok, 2U);
  EXPECT_EQ(g.b.generalas.ms, 50U);
  EXPECT_EQ(g.b.generalas.adatbazisok, 7U);
  EXPECT_EQ(g.maximum(), 4U);
  EXPECT_EQ(feladat_ebbol("project(R, a)\n\n" + t, {}, "pontok: generalt=0\n").maximum(), 1U);
  const feladat ki = feladat_ebbol("project(R, a)\n\n" + t, {}, "generalt: ki\n");
  EXPECT_EQ(ki.maximum(), 1U);
  EXPECT_EQ(relalg::javit(ki, "project(R, a)").halmazok.size(), 1U);
  // Without a public data set, graded on the hidden ones alone, and on the
  // generated databases.
  const feladat f = feladat_ebbol("project(R, a)\n", {{"rejtett1", "-\n\n" + t}});
  const relalg::valasz_eredmeny v = relalg::javit(f, "project(R, a)");
  EXPECT_EQ(v.pont, 2U);
  ASSERT_EQ(v.halmazok.size(), 2U);
  EXPECT_TRUE(v.halmazok[1].generalt);
}

// The worked example grades as its gradebook says.
TEST(Javitas, PeldaFeladat) {
  const std::filesystem::path mappa = std::filesystem::path(RELALG_PELDA).parent_path() / "javitas";
  std::vector<std::string> parancs = {RELALG_PROGRAM, "--grade", "feladat", "--report=csv"};
  std::vector<std::string> valaszok;
  for (const auto& e : std::filesystem::directory_iterator(mappa / "valaszok")) {
    valaszok.push_back("valaszok/" + e.path().filename().string());
  }
  std::sort(valaszok.begin(), valaszok.end());
  parancs.insert(parancs.end(), valaszok.begin(), valaszok.end());
  const teszt::futas f = teszt::futtat(parancs, mappa, 120);
  std::ifstream be(mappa / "jegyzet.csv", std::ios::binary);
  const std::string vart((std::istreambuf_iterator<char>(be)), std::istreambuf_iterator<char>());
  EXPECT_EQ(f.kod, 0);
  EXPECT_EQ(f.kimenet, vart);
}

}  // namespace
