// The teacher's commands: the variants of a reference (every kind, each
// edit exactly where it belongs), what tells each apart on a task, and the
// hidden data sets --generate-hidden writes, graded by --grade as they are.
#include "mutansok.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "betoltes.h"
#include "elemzo.h"
#include "feladat.h"
#include "folyamat.h"
#include "javitas_segito.h"

namespace {

namespace fs = std::filesystem;
using relalg::mutans_allapot;

relalg::kornyezet tablak_ebbol(const std::string& szoveg) {
  relalg::sorolvaso be(szoveg);
  relalg::parancsok(be);
  relalg::kornyezet k;
  relalg::tablak(be, k, [](relalg::tabla&) {});
  return k;
}

// Three tables, A and B of the same columns, C of others.
const std::string tablak =
    "-\n\nA(x int, y int, z int)\n1,2,3\n\nB(x int, y int, z int)\n4,5,6\n\nC(w int, v int)\n1,2\n";

using valtozatok = std::vector<std::pair<std::string, std::string>>;

valtozatok valtozatai(const std::string& megoldas) {
  const relalg::kornyezet k = tablak_ebbol(tablak);
  const relalg::kifejezes_fa fa = relalg::kifejezes_elemez(megoldas, k);
  valtozatok r;
  for (const relalg::mutans& m : relalg::mutansok(fa, k)) {
    // The edit is where it says: the text is the reference with it applied.
    EXPECT_EQ(m.kifejezes, megoldas.substr(0, m.eleje) + m.uj + megoldas.substr(m.vege));
    r.emplace_back(m.fajta, m.kifejezes);
  }
  return r;
}

std::string kiir(const valtozatok& v) {
  std::ostringstream o;
  for (const auto& [fajta, szoveg] : v) o << "    {\"" << fajta << "\", \"" << szoveg << "\"},\n";
  return o.str();
}

TEST(Mutansok, MindenFajta) {
  const std::vector<std::pair<std::string, valtozatok>> esetek = {
      {"select(A, AND(LT(x, 5), NOT(EQ(y, z))))",
       {
           {"A helyett B", "select(B, AND(LT(x, 5), NOT(EQ(y, z))))"},
           {"AND helyett OR", "select(A, OR(LT(x, 5), NOT(EQ(y, z))))"},
           {"feltetel elhagyva", "select(A, NOT(EQ(y, z)))"},
           {"feltetel elhagyva", "select(A, LT(x, 5))"},
           {"NOT hozzaadva", "select(A, NOT(AND(LT(x, 5), NOT(EQ(y, z)))))"},
           {"LT helyett GT", "select(A, AND(GT(x, 5), NOT(EQ(y, z))))"},
           {"LT helyett LTE", "select(A, AND(LTE(x, 5), NOT(EQ(y, z))))"},
           {"NOT hozzaadva", "select(A, AND(NOT(LT(x, 5)), NOT(EQ(y, z))))"},
           {"5 helyett 6", "select(A, AND(LT(x, 6), NOT(EQ(y, z))))"},
           {"5 helyett 4", "select(A, AND(LT(x, 4), NOT(EQ(y, z))))"},
           {"NOT elhagyva", "select(A, AND(LT(x, 5), EQ(y, z)))"},
           {"EQ helyett NEQ", "select(A, AND(LT(x, 5), NOT(NEQ(y, z))))"},
       }},
      // A theta join's condition, a projection's columns.
      {"project(join(A, C, EQ(y, w)), x, w)",
       {
           {"A helyett B", "project(join(B, C, EQ(y, w)), x, w)"},
           {"illesztesi feltetel elhagyva", "project(join(A, C), x, w)"},
           {"EQ helyett NEQ", "project(join(A, C, NEQ(y, w)), x, w)"},
           {"NOT hozzaadva", "project(join(A, C, NOT(EQ(y, w))), x, w)"},
           {"oszlop elhagyva: x", "project(join(A, C, EQ(y, w)), w)"},
           {"oszlop elhagyva: w", "project(join(A, C, EQ(y, w)), x)"},
           {"oszlop hozzaadva: y", "project(join(A, C, EQ(y, w)), x, w, y)"},
           {"oszlop hozzaadva: z", "project(join(A, C, EQ(y, w)), x, w, z)"},
           {"oszlop hozzaadva: v", "project(join(A, C, EQ(y, w)), x, w, v)"},
       }},
      {"minus(union(A, B), intersect(A, B))",
       {
           {"minus operandusai felcserelve", "minus(intersect(A, B), union(A, B))"},
           {"union helyett intersect", "minus(intersect(A, B), intersect(A, B))"},
           {"A helyett B", "minus(union(B, B), intersect(A, B))"},
           {"B helyett A", "minus(union(A, A), intersect(A, B))"},
           {"intersect helyett union", "minus(union(A, B), union(A, B))"},
           {"A helyett B", "minus(union(A, B), intersect(B, B))"},
           {"B helyett A", "minus(union(A, B), intersect(A, A))"},
       }},
      {"semijoin(A, antijoin(B, C))",
       {
           {"semijoin helyett antijoin", "antijoin(A, antijoin(B, C))"},
           {"A helyett B", "semijoin(B, antijoin(B, C))"},
           {"antijoin helyett semijoin", "semijoin(A, semijoin(B, C))"},
           {"B helyett A", "semijoin(A, antijoin(A, C))"},
       }},
      // The equality that joins a product, and the other condition.
      {"select(product(A, C), AND(EQ(x, w), LT(y, 3)))",
       {
           {"product helyett join", "select(join(A, C), AND(EQ(x, w), LT(y, 3)))"},
           {"A helyett B", "select(product(B, C), AND(EQ(x, w), LT(y, 3)))"},
           {"AND helyett OR", "select(product(A, C), OR(EQ(x, w), LT(y, 3)))"},
           {"illesztesi feltetel elhagyva", "select(product(A, C), LT(y, 3))"},
           {"feltetel elhagyva", "select(product(A, C), EQ(x, w))"},
           {"NOT hozzaadva", "select(product(A, C), NOT(AND(EQ(x, w), LT(y, 3))))"},
           {"EQ helyett NEQ", "select(product(A, C), AND(NEQ(x, w), LT(y, 3)))"},
           {"NOT hozzaadva", "select(product(A, C), AND(NOT(EQ(x, w)), LT(y, 3)))"},
           {"LT helyett GT", "select(product(A, C), AND(EQ(x, w), GT(y, 3)))"},
           {"LT helyett LTE", "select(product(A, C), AND(EQ(x, w), LTE(y, 3)))"},
           {"NOT hozzaadva", "select(product(A, C), AND(EQ(x, w), NOT(LT(y, 3))))"},
           {"3 helyett 4", "select(product(A, C), AND(EQ(x, w), LT(y, 4)))"},
           {"3 helyett 2", "select(product(A, C), AND(EQ(x, w), LT(y, 2)))"},
       }},
      // A single condition dropped; 0 has no whole number below it.
      {"select(A, GTE(x, 0))",
       {
           {"feltetel elhagyva", "A"},
           {"A helyett B", "select(B, GTE(x, 0))"},
           {"GTE helyett LTE", "select(A, LTE(x, 0))"},
           {"GTE helyett GT", "select(A, GT(x, 0))"},
           {"NOT hozzaadva", "select(A, NOT(GTE(x, 0)))"},
           {"0 helyett 1", "select(A, GTE(x, 1))"},
       }},
      // Swapping A and B in join(A, B) twice gives one text once.
      {"join(A, B)",
       {
           {"join helyett product", "product(A, B)"},
           {"A helyett B", "join(B, B)"},
           {"B helyett A", "join(A, A)"},
       }},
      // Not constants: a column as the second value, a number with a
      // leading zero, text.
      {"select(A, AND(GT(x, y), EQ(z, 05)))",
       {
           {"A helyett B", "select(B, AND(GT(x, y), EQ(z, 05)))"},
           {"AND helyett OR", "select(A, OR(GT(x, y), EQ(z, 05)))"},
           {"feltetel elhagyva", "select(A, EQ(z, 05))"},
           {"feltetel elhagyva", "select(A, GT(x, y))"},
           {"NOT hozzaadva", "select(A, NOT(AND(GT(x, y), EQ(z, 05))))"},
           {"GT helyett LT", "select(A, AND(LT(x, y), EQ(z, 05)))"},
           {"GT helyett GTE", "select(A, AND(GTE(x, y), EQ(z, 05)))"},
           {"NOT hozzaadva", "select(A, AND(NOT(GT(x, y)), EQ(z, 05)))"},
           {"EQ helyett NEQ", "select(A, AND(GT(x, y), NEQ(z, 05)))"},
           {"NOT hozzaadva", "select(A, AND(GT(x, y), NOT(EQ(z, 05))))"},
       }},
      // Named steps: a step used twice is changed once, in its own text,
      // and no change reaches from a step into a later part.
      // (Swapping minus's operands would reach from the final expression
      // back into S's text: left out.)
      {"S = select(A, LT(x, 5)); minus(union(B, S), S)",
       {
           {"feltetel elhagyva", "S = A; minus(union(B, S), S)"},
           {"A helyett B", "S = select(B, LT(x, 5)); minus(union(B, S), S)"},
           {"LT helyett GT", "S = select(A, GT(x, 5)); minus(union(B, S), S)"},
           {"LT helyett LTE", "S = select(A, LTE(x, 5)); minus(union(B, S), S)"},
           {"NOT hozzaadva", "S = select(A, NOT(LT(x, 5))); minus(union(B, S), S)"},
           {"5 helyett 6", "S = select(A, LT(x, 6)); minus(union(B, S), S)"},
           {"5 helyett 4", "S = select(A, LT(x, 4)); minus(union(B, S), S)"},
           {"union helyett intersect", "S = select(A, LT(x, 5)); minus(intersect(B, S), S)"},
           {"B helyett A", "S = select(A, LT(x, 5)); minus(union(A, S), S)"},
       }},
  };
  for (const auto& [megoldas, vart] : esetek) {
    const valtozatok kapott = valtozatai(megoldas);
    EXPECT_EQ(kapott, vart) << megoldas << "\n" << kiir(kapott);
  }
}

using relalg::javitas_teszt::feladat_ebbol;

const relalg::mutans_eredmeny& valtozat(const relalg::mutans_jelentes& j,
                                        const std::string& fajta) {
  for (const relalg::mutans_eredmeny& e : j.valtozatok) {
    if (e.m.fajta == fajta) return e;
  }
  ADD_FAILURE() << "no variant " << fajta;
  return j.valtozatok.front();
}

TEST(Mutansok, MiKulonboztetiMeg) {
  // The public rows keep clear of 5: LTE and 5+1 need the hidden row 5,
  // 5-1 a row of 4, which only a generated database has.
  const relalg::feladat f =
      feladat_ebbol("project(select(R, LT(a, 5)), b)\n\nR(a int, b int)\n1,p\n7,q\n",
                    {{"rejtett1", "-\n\nR(a int, b int)\n5,r\n"}});
  const relalg::mutans_jelentes j = relalg::mutansok_pontozasa(f);
  EXPECT_EQ(valtozat(j, "LT helyett GT").allapot, mutans_allapot::adathalmaz);
  EXPECT_EQ(valtozat(j, "LT helyett GT").halmaz, "nyilvanos");
  EXPECT_EQ(valtozat(j, "LT helyett LTE").halmaz, "rejtett1");
  EXPECT_EQ(valtozat(j, "5 helyett 6").halmaz, "rejtett1");
  const relalg::mutans_eredmeny& negy = valtozat(j, "5 helyett 4");
  ASSERT_EQ(negy.allapot, mutans_allapot::generalt);
  ASSERT_TRUE(negy.pelda);
  // The generated database shows the difference, and not from hidden rows.
  EXPECT_NE(negy.pelda->vart.sorok().size(), negy.pelda->kapott.sorok().size());
  const relalg::mutans_pontszam p = j.pontszam();
  EXPECT_EQ(p.megkulonboztetheto, p.adatokkal + 1);

  // A variant that fails on the public data (an ambiguous common column)
  // is left out of the score.
  const relalg::feladat g = feladat_ebbol(
      "project(product(product(R, R), S), c)\n\nR(a int)\n1\n\nS(a int, c int)\n1,2\n");
  const relalg::mutans_jelentes h = relalg::mutansok_pontozasa(g);
  ASSERT_EQ(h.valtozatok.size(), 3u);
  EXPECT_EQ(h.valtozatok[0].m.kifejezes, "project(join(product(R, R), S), c)");
  EXPECT_EQ(h.valtozatok[0].allapot, mutans_allapot::hibas);
  EXPECT_NE(h.valtozatok[0].uzenet.find("Nem egyertelmu kozos oszlop"), std::string::npos);
  // join(R, R) is R: the same on every database.
  EXPECT_EQ(h.valtozatok[1].m.kifejezes, "project(product(join(R, R), S), c)");
  EXPECT_EQ(h.valtozatok[1].allapot, mutans_allapot::egyenerteku);
  EXPECT_EQ(h.valtozatok[2].m.fajta, "oszlop hozzaadva: a");
  EXPECT_EQ(h.valtozatok[2].allapot, mutans_allapot::adathalmaz);
  EXPECT_EQ(h.pontszam().megkulonboztetheto, 1u);
}

// A reference written in the textbook notation is varied in its function
// form: the same variants, each a line that reads, as for the function form.
TEST(Mutansok, TankonyviMegoldas) {
  const std::string adatok = "\n\nR(a int, b char(1))\n1,p\n7,q\n\nS(b char(1))\np\n";
  const relalg::feladat fv = feladat_ebbol("project(select(join(R, S), LT(a, 5)), b)" + adatok);
  const relalg::feladat tk = feladat_ebbol("π b (σ a < 5 (R ⋈ S))" + adatok);
  const relalg::mutans_jelentes a = relalg::mutansok_pontozasa(fv);
  const relalg::mutans_jelentes b = relalg::mutansok_pontozasa(tk);
  ASSERT_EQ(a.valtozatok.size(), b.valtozatok.size());
  for (std::size_t i = 0; i < a.valtozatok.size(); ++i) {
    EXPECT_EQ(a.valtozatok[i].m.kifejezes, b.valtozatok[i].m.kifejezes);
    EXPECT_EQ(a.valtozatok[i].allapot, b.valtozatok[i].allapot) << b.valtozatok[i].m.fajta;
    EXPECT_NE(b.valtozatok[i].allapot, mutans_allapot::hibas) << b.valtozatok[i].uzenet;
  }
}

void fajlba(const fs::path& ut, const std::string& szoveg) {
  std::ofstream(ut, std::ios::binary) << szoveg;
}

std::vector<std::string> sorai(const std::string& s) {
  std::vector<std::string> r;
  std::istringstream be(s);
  for (std::string sor; std::getline(be, sor);) r.push_back(sor);
  return r;
}

std::vector<std::string> mezoi(const std::string& sor) {
  std::vector<std::string> r;
  std::istringstream be(sor);
  for (std::string m; std::getline(be, m, ',');) r.push_back(m);
  return r;
}

// --generate-hidden into a copy of the task folder, then --grade on it:
// each file must tell apart (give 0 points to) every variant the command
// said it does, and every variant that the public data tells apart is
// either in some file's list or said to be left out. `megoldas` is the
// reference, `tablak` the public data set, `beallitasok` feladat.txt.
void generalt_rejtett_javitasban(const std::string& megoldas, const std::string& adatok,
                                 const std::string& beallitasok) {
  SCOPED_TRACE(megoldas);
  const fs::path mappa =
      fs::temp_directory_path() / ("relalg_mutansok_" + std::to_string(getpid()));
  fs::remove_all(mappa);
  fs::create_directories(mappa / "f");
  fajlba(mappa / "f" / "megoldas.txt", megoldas + "\n\n" + adatok);
  if (!beallitasok.empty()) fajlba(mappa / "f" / "feladat.txt", beallitasok);
  const teszt::futas g = teszt::futtat({RELALG_PROGRAM, "--generate-hidden", "f", "f"}, mappa, 120);
  ASSERT_EQ(g.kod, 0) << g.kimenet << g.hibakimenet;
  // Once more into the same folder: its first file is there now.
  const teszt::futas ujra =
      teszt::futtat({RELALG_PROGRAM, "--generate-hidden", "f", "f"}, mappa, 120);
  EXPECT_EQ(ujra.kod, 1);
  EXPECT_NE(ujra.kimenet.find("mar letezik"), std::string::npos) << ujra.kimenet;

  // File -> the variants it tells apart, by number; the ones left out.
  std::map<std::string, std::set<std::size_t>> fajlok;
  std::set<std::size_t> kimaradt;
  std::string fajl;
  bool kimaradtak = false;
  for (const std::string& sor : sorai(g.kimenet)) {
    if (sor.starts_with("rejtett_generalt")) {
      fajl = sor.substr(0, sor.find(':'));
    } else if (sor == "Kimaradt valtozatok:") {
      kimaradtak = true;
    } else if (sor.starts_with("  ")) {
      const std::size_t n = std::stoul(sor.substr(2));
      (kimaradtak ? kimaradt : fajlok[fajl]).insert(n);
    }
  }
  ASSERT_FALSE(fajlok.empty()) << g.kimenet;

  const relalg::kornyezet k = tablak_ebbol("-\n\n" + adatok);
  const std::vector<relalg::mutans> v = relalg::mutansok(relalg::kifejezes_elemez(megoldas, k), k);
  std::vector<std::string> parancs = {RELALG_PROGRAM, "--grade", "f", "--report=csv", "m.txt"};
  fajlba(mappa / "m.txt", megoldas + "\n");
  for (std::size_t i = 0; i < v.size(); ++i) {
    const std::string nev = "v" + std::to_string(i + 1) + ".txt";
    fajlba(mappa / nev, v[i].kifejezes + "\n");
    parancs.push_back(nev);
  }
  const teszt::futas j = teszt::futtat(parancs, mappa, 120);
  ASSERT_EQ(j.kod, 0) << j.kimenet;
  const std::vector<std::string> sorok = sorai(j.kimenet);
  ASSERT_EQ(sorok.size(), v.size() + 2) << j.kimenet;
  const std::vector<std::string> fej = mezoi(sorok[0]);
  std::set<std::size_t> lefedve;
  for (const auto& [nev, lista] : fajlok) {
    const auto oszlop = std::find(fej.begin(), fej.end(), nev.substr(0, nev.size() - 4));
    ASSERT_NE(oszlop, fej.end()) << nev << " is not graded: " << sorok[0];
    const auto o = static_cast<std::size_t>(oszlop - fej.begin());
    EXPECT_NE(mezoi(sorok[1])[o], "0") << "the reference loses the points of " << nev;
    for (const std::size_t n : lista) {
      EXPECT_EQ(mezoi(sorok[n + 1])[o], "0")
          << nev << " does not tell apart " << n << ". " << v[n - 1].kifejezes;
      lefedve.insert(n);
    }
  }
  const std::size_t nyilvanos =
      static_cast<std::size_t>(std::find(fej.begin(), fej.end(), "nyilvanos") - fej.begin());
  for (std::size_t n = 1; n <= v.size(); ++n) {
    if (mezoi(sorok[n + 1])[nyilvanos] == "0") {
      EXPECT_TRUE(lefedve.count(n) != 0 || kimaradt.count(n) != 0)
          << n << ". " << v[n - 1].kifejezes;
    }
  }
  fs::remove_all(mappa);
}

TEST(Mutansok, GeneraltRejtettAdatokAJavitasban) {
  generalt_rejtett_javitasban("project(select(product(R, S), AND(EQ(a, c), GTE(b, 3))), a, d)",
                              "R(a int, b int)\n1,1\n2,5\n\nS(c int, d char(5))\n1,x\n2,y\n9,z\n",
                              "");
  // Declared keys and references: the files meet them (--grade refuses a
  // data set that breaks them), merged ones too.
  generalt_rejtett_javitasban(
      "project(select(join(Olvaso, Kolcsonzes), GT(ev, 2020)), nev)",
      "Olvaso(oid int, nev char(20))\n1,Anna\n2,Bela\n\nKolcsonzes(oid int, isbn char(10), ev "
      "int)\n1,111,2019\n2,222,2022\n",
      "kulcsok: Olvaso(oid)\nhivatkozasok: Kolcsonzes(oid) -> Olvaso(oid)\n");
}

}  // namespace
