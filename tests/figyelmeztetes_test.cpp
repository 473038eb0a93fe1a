// Warnings: each kind once, on the input that shows it, and inputs that
// must stay silent. A warning never changes the output file or the status.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "futtatas.h"
#include "memoriaban.h"

namespace {

using relalg_teszt::futas;

futas futtat(const std::string& bemenet, bool figyelmeztet = true) {
  relalg::beallitasok b;
  b.figyelmeztetesek = figyelmeztet;
  return relalg_teszt::memoriaban(bemenet, b);
}

const std::string tablak = "A(x int, y int)\n1, 2\n9, 10\n";
// Students, as a course's exercises hold them.
const std::string hallgato =
    "H(nev char(20), kor int, tanszek char(5), varos char(10), jegy int, kredit int)\n"
    "Kov\xC3\xA1"
    "cs Anna, 20, INF, Gy\xC5\x91r, 5, 4\n"
    "Nagy B\xC3\xA9la, 22, MAT, P\xC3\xA9"
    "cs, 3, 6\n"
    "Szab\xC3\xB3 Eva, 21, INF, Szeged, 4, 5\n";

struct eset {
  std::string bemenet;
  // A warning line expected: a part of its text and its place.
  std::string resz;
  std::string hely;
  // How many warning lines the input gives in all.
  std::size_t sorok = 1;
};

TEST(Figyelmeztetes, MindenFajtaEgyszer) {
  const eset esetek[] = {
      // A condition word but for letter case or blanks.
      {"select(A, eq(x, 1))\n\n" + tablak, "\"eq\" nem feltetel szo",
       "- talan \"EQ\"? (pozicio: 11)"},
      {"select(A, EQ (x, 1))\n\n" + tablak, "\"EQ \" nem feltetel szo", "(pozicio: 11)"},
      {"select(A, NOT( EQ(x, 1)))\n\n" + tablak, "\" EQ\" nem feltetel szo", "(pozicio: 15)"},
      // A first argument that names no column, with the nearest name.
      {"select(A, EQ(yy, 1))\n\n" + tablak, "\"yy\" nem oszlopnev", "- talan \"y\"? (pozicio: 14)"},
      // A name that differs from a column's only in case is suggested
      // before one an edit away ("x" comes first and is one edit from "Y").
      {"select(A, EQ(Y, 1))\n\n" + tablak, "\"Y\" nem oszlopnev", "- talan \"y\"? (pozicio: 14)"},
      // A constant that is a column's name but for case, or quoted.
      {"select(A, NEQ(x, Y))\n\n" + tablak, "\"Y\" konstanskent hasonlit",
       "- talan \"y\"? (pozicio: 18)"},
      {"select(A, EQ(x, '1'))\n\n" + tablak, "az idezojelek a konstans reszei",
       "- talan \"1\"? (pozicio: 17)"},
      // An order comparison of numbers of different lengths.
      {"select(A, GT(y, 9))\n\n" + tablak, "a(z) GT szovegkent hasonlit", "(pozicio: 11)"},
      // Arguments a connective or operator does not read; text after the end.
      {"select(A, NOT(AND(EQ(x, 1), EQ(y, 2), EQ(x, 9))))\n\n" + tablak,
       "a(z) AND csak 2 reszfeltetelt olvas", "(pozicio: 37)"},
      // ... where the enclosing connective reads the extra argument instead.
      {"select(A, OR(AND(EQ(x, 1), EQ(y, 2), EQ(x, 9)), EQ(y, 2)))\n\n" + tablak,
       "a(z) AND csak 2 reszfeltetelt olvas", "(pozicio: 36)", 2},
      {"select(A, EQ(x, 1) AND EQ(y, 2))\n\n" + tablak, "a(z) select csak 2 argumentumot olvas",
       "(pozicio: 20)"},
      {"union(A, A) es B\n\n" + tablak, "a kifejezes itt mar veget ert", "(pozicio: 13)"},
      {"union(A, A(x))\n\n" + tablak, "\"A\" tabla, nem muvelet", "(pozicio: 11)"},
      // A projection that keeps nothing; a name it does not find.
      {"project(A, xy)\n\n" + tablak, "egyetlen oszlopot sem tart meg", "(pozicio: 1)", 2},
      {"project(A, x, yy)\n\n" + tablak, "\"yy\" nem oszlopa az operandusnak",
       "- talan \"y\"? (pozicio: 15)"},
      // The tables: a name ending in a blank, tabs for commas, line 2.
      {"union(A, A)\n\nA (x int)\n1\n", "a tabla neve szokozre vegzodik", "(sor: 3)"},
      {"union(A, A)\n\n" + tablak + "3\t4\n", "nincs vesszo, csak tabulator", "(sor: 6)"},
      {"union(A, A)\nA(x int)\n1\n\nA(x int)\n1\n", "a 2. sor mindig kimarad", "(sor: 2)"},
      // Words that are no condition word, with the word or the form meant.
      {"select(A, NE(x, 1))\n\n" + tablak, "\"NE\" nem feltetel szo",
       "- talan \"NEQ\"? (pozicio: 11)"},
      {"select(A, LE(x, 1))\n\n" + tablak, "\"LE\" nem feltetel szo",
       "- talan \"LTE\"? (pozicio: 11)"},
      {"select(A, GE(x, 1))\n\n" + tablak, "\"GE\" nem feltetel szo",
       "- talan \"GTE\"? (pozicio: 11)"},
      {"select(A, EQUAL(x, 1))\n\n" + tablak, "\"EQUAL\"", "- talan \"EQ\"? (pozicio: 11)"},
      {"select(A, NOTEQ(x, 1))\n\n" + tablak, "\"NOTEQ\"", "- talan \"NEQ\"? (pozicio: 11)"},
      {"select(A, LIKE(x, 1))\n\n" + tablak, "\"LIKE\"", "(pozicio: 11)"},
      {"select(A, IN(x, 1))\n\n" + tablak, "\"IN\"",
       "OR(EQ(oszlop, a), EQ(oszlop, b))\"? (pozicio: 11)"},
      {"select(A, NOT(XOR(EQ(x, 1), EQ(y, 2))))\n\n" + tablak, "\"XOR\"", "(pozicio: 15)", 2},
      {"select(A, =(x, 1))\n\n" + tablak, "\"=\" nem feltetel szo",
       "- talan \"EQ\"? (pozicio: 11)"},
      {"select(A, NOT EQ(x, 1))\n\n" + tablak, "\"NOT EQ\"",
       "- talan \"NOT(EQ(...))\"? (pozicio: 11)"},
      {"select(A, AND(x = 1, EQ(y, 2)))\n\n" + tablak, "nem feltetel szo",
       "- talan \"EQ(x, 1)\"? (pozicio: 15)"},
      // Order comparisons whose pairs order otherwise as text: negative
      // numbers of one length, accented letters.
      {"select(T, GT(t, -5))\n\nT(t int)\n-3\n-7\n-4\n", "a(z) GT szovegkent hasonlit",
       "(pozicio: 11)"},
      {"select(N, LT(nev, F))\n\nN(nev char(9))\nAdam\n\xC3\x81"
       "bel\nGeza\n",
       "bajtrol bajtra hasonlit, nem abece szerint", "(pozicio: 11)"},
      // A constant with a blank at an end, or a tab before it.
      {"select(V, EQ(varos, Budapest ))\n\nV(varos char(9))\nBudapest\nPecs\n",
       "szokozzel vagy tabulatorral", "- talan \"Budapest\"? (pozicio: 21)"},
      {"select(V, EQ(varos,\tBudapest))\n\nV(varos char(9))\nBudapest\nPecs\n",
       "szokozzel vagy tabulatorral", "- talan \"Budapest\"? (pozicio: 20)"},
      // A column compared with itself; a name two columns have.
      {"select(A, LT(x, x))\n\n" + tablak, "onmagaval hasonlitja", "(pozicio: 11)"},
      {"project(product(A, A), y)\n\n" + tablak, "\"y\" 2 oszlop neve", "(pozicio: 24)"},
      // Union and minus of different widths.
      {"union(A, B)\n\n" + tablak + "\nB(x int)\n1\n", "kulonbozo szelessegek (2 es 1",
       "(pozicio: 1)"},
      // Rename lists that do not fit.
      {"rename(A, B(p, q,))\n\n" + tablak, "ures nev all a rename listajaban", "(pozicio: 11)"},
      {"rename(A, B(p q))\n\n" + tablak, "hianyzik egy vesszo", "(pozicio: 13)"},
      {"rename(A, B(p, q, r))\n\n" + tablak, "a rename 3 nevet ad", "(pozicio: 11)"},
      // A projection in another order than the relation's, whose columns a
      // rename then names by position (through a selection too); operands
      // of a positional operator with one set of names in two orders.
      {"rename(project(A, y, x), B(p))\n\n" + tablak,
       "sorrendjeben adja az oszlopokat (x, y), nem a felsorolas sorrendjeben, es a(z) rename",
       "(pozicio: 8)"},
      {"rename(select(project(A, y, x), EQ(x, 1)), B(p, q))\n\n" + tablak, "rename pozicio szerint",
       "(pozicio: 15)"},
      {"union(A, rename(A, B(y, x)))\n\n" + tablak, "a(z) union pozicio szerint parositja",
       "(x, y es y, x) (pozicio: 1)"},
      {"minus(A, C)\n\n" + tablak + "\nC(y int, x int)\n2, 1\n", "(x, y es y, x)", "(pozicio: 1)"},
      {"intersect(A, C)\n\n" + tablak + "\nC(y int, x int)\n2, 1\n", "a(z) intersect pozicio",
       "(pozicio: 1)"},
      // A qualified name gets the column after its ".".
      {"project(H, Hallgato.nev, kor)\n\n" + hallgato, "\"Hallgato.nev\" nem oszlopa",
       "- talan \"nev\"? (pozicio: 12)"},
      {"select(H, EQ(Hallgato.kor, 20))\n\n" + hallgato, "\"Hallgato.kor\" nem oszlopnev",
       "- talan \"kor\"? (pozicio: 14)"},
      // Loading: no empty line between tables, an empty line inside one,
      // decimal commas, a definition without types, a blank ending a value.
      {"union(A, A)\n\nA(x int)\n1\nB(y int)\n2\n", "hianyzik elotte egy ures sor", "(sor: 5)"},
      {"union(A, A)\n\nA(x int)\n1\n\n2\n3\n", "ures sor all a tabla belsejeben", "(sor: 6)"},
      {"union(A, A)\n\nA(n char(5), x int)\nAnna, 2,5\n", "3 erteket ad", "(sor: 4)"},
      {"union(A, A)\n\nA(x, y)\n1\n", "nincs tipusa", "(sor: 3)"},
      {"union(A, A)\n\nA(x char(5), y int)\nAnna , 2\n", "szokozre vegzodik", "(sor: 4)"},
      {"union(A, A)\n\nA(x int, y int, z int)\n1, 2, 3\n1, 2\n", "az adatsor 2 erteket ad",
       "a tobbi ures marad (sor: 5)"},
      // A table defined twice: the expression reaches only the first.
      {"union(A, A)\n\nA(x int)\n1\n\nB(x int)\n2\n\nA(x int)\n3\n",
       "\"A\" tablat mar a(z) 3. sor definialta", "(sor: 9)"},
      // A constant that no value meets as written: one does but for case,
      // accents or the writing of a number; a wildcard, an empty constant.
      {"select(H, EQ(tanszek, inf))\n\n" + hallgato,
       "\"inf\" egyetlen ertekkel sem egyezik, csak kis", "- talan \"INF\"? (pozicio: 23)"},
      {"select(H, NEQ(tanszek, inf))\n\n" + hallgato, "csak kis- es nagybetuk nelkul",
       "- talan \"INF\"? (pozicio: 24)"},
      {"select(H, EQ(varos, Gyor))\n\n" + hallgato, "csak ekezetek nelkul",
       "- talan \"Gy\xC5\x91r\"? (pozicio: 21)"},
      {"select(H, EQ(varos, gy\xC5\x91r))\n\n" + hallgato, "csak kis- es nagybetuk nelkul",
       "- talan \"Gy\xC5\x91r\"? (pozicio: 21)"},
      {"select(H, EQ(nev, Kov\xC3\xA1"
       "cs%))\n\n" +
           hallgato,
       "a % itt nem helyettesito jel", "(pozicio: 19)"},
      {"select(H, EQ(nev, %Anna))\n\n" + hallgato, "a % itt nem helyettesito jel", "(pozicio: 19)"},
      {"select(H, EQ(varos, ))\n\n" + hallgato, "masodik erteke ures", "(pozicio: 21)"},
      {"select(H, EQ(jegy, 05))\n\n" + hallgato, "\"05\" szamkent egyezne",
       "- talan \"5\"? (pozicio: 20)"},
      // A decimal comma, which the comparison reads as part of its text.
      {"select(H, GT(kredit, 4,5))\n\n" + hallgato, "\"4,5\" tizedesvesszot tartalmaz",
       "- talan \"4.5\"? (pozicio: 22)"},
      // A word one edit from a column's name, by order against numbers or
      // for equality where no value is equal.
      {"select(H, LT(kor, kr))\n\n" + hallgato, "\"kr\" konstanskent hasonlit",
       "- talan \"kor\"? (pozicio: 19)"},
      {"select(H, EQ(kredit, jgy))\n\n" + hallgato, "\"jgy\" konstanskent hasonlit",
       "- talan \"jegy\"? (pozicio: 22)"},
      // Positions count characters, not bytes.
      {"select(\xC3\x81, eq(x, 1))\n\n\xC3\x81(x int)\n1\n", "\"eq\" nem feltetel szo",
       "(pozicio: 11)"},
  };
  for (const eset& e : esetek) {
    SCOPED_TRACE(e.bemenet);
    const futas f = futtat(e.bemenet);
    const futas csendes = futtat(e.bemenet, false);
    EXPECT_EQ(csendes.figyelmeztetesek, "");
    EXPECT_EQ(f.kod, csendes.kod);
    EXPECT_EQ(f.kimenet, csendes.kimenet);
    EXPECT_EQ(f.konzol, csendes.konzol);
    std::vector<std::string> sorok;
    std::istringstream be(f.figyelmeztetesek);
    for (std::string sor; std::getline(be, sor);) sorok.push_back(sor);
    EXPECT_EQ(sorok.size(), e.sorok) << f.figyelmeztetesek;
    bool megvan = false;
    for (const std::string& sor : sorok) {
      EXPECT_TRUE(sor.starts_with("Figyelmeztetes: ")) << sor;
      megvan = megvan || (sor.find(e.resz) != std::string::npos && sor.ends_with(e.hely));
    }
    EXPECT_TRUE(megvan) << f.figyelmeztetesek;
  }
}

std::string beolvas(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// Intended input stays silent: the bundled example and correct uses of
// every operator and condition, numbers of one length included, each as
// written, with CRLF line ends and with a byte-order mark.
TEST(Figyelmeztetes, HelyesBemenetCsendes) {
  const std::vector<std::string> bemenetek = {
      beolvas(RELALG_PELDA),
      "select(A, AND(EQ(x, 1), NOT(LT(y, 9))))\n\nA(x int, y int)\n1, 2\n3, 4\n",
      "project(product(A, rename(A, B(p, q))), x, q)\n\nA(x int, y int)\n1, 2\n",
      "union(A, minus(A, B))\n\nA(x int)\n1\n\nB(x int)\n1\n",
      "select(A, OR(EQ(x, y), GTE(y, 3)))\n\nA(x int, y int)\n1, 2\n3, 4\n",
      "select(A, EQ(n, Kovacs Anna))\n\nA(n char(20))\nKovacs Anna\n",
      // Each comparison is judged by the pairs it makes: 5, 10, 0 against 0
      // all order alike as text and as numbers, and so do two columns of
      // one length in each row.
      "select(A, GT(pont, 0))\n\nA(pont int)\n5\n10\n0\n",
      "select(A, LT(kezd, veg))\n\nA(kezd int, veg int)\n1, 5\n10, 20\n100, 300\n",
      "select(A, GTE(pont, 50))\n\nA(pont int)\n50\n75\n99\n",
      // A blank after a nested operand is no name.
      "project(select(A, EQ(x, 1)) , y)\n\nA(x int, y int)\n1, 2\n",
      // A quoted constant the data hold with its quotes.
      "select(V, EQ(varos, \"Budapest\"))\n\nV(varos char(20))\n\"Budapest\"\n\"Pecs\"\n",
      // A constant equal to a column's name but for case, which is a value.
      "select(K, EQ(valasz, Nem))\n\nK(nem char(5), valasz char(5))\nno, Igen\nffi, Nem\n",
      // Line 2 a note, line 3 empty.
      "union(A, A)\n3. feladat (megoldas)\n\nA(x int)\n1\n",
      "union(A, A)\nA(x int)\n\nA(x int)\n1\n",
      // Accented text compared for equality, ASCII text ordered.
      "select(N, EQ(nev, \xC3\x81"
      "bel))\n\nN(nev char(9))\n\xC3\x81"
      "bel\nEva\n",
      "select(N, LT(nev, F))\n\nN(nev char(9))\nAdam\nGeza\n",
      "select(T, LT(t, 0))\n\nT(t int)\n-3\n5\n0\n",
      "rename(A, B(p, q))\n\nA(x int, y int)\n1, 2\n",
      "project(product(A, rename(A, B(p, q))), x, p)\n\nA(x int, y int)\n1, 2\n",
      // Correct course queries. Fewer names than columns rename the first
      // ones; a projection listed in another order is right as long as
      // nothing reads its columns by position, or what does agrees with it.
      "rename(H, B(hallgato))\n\n" + hallgato,
      "product(H, rename(H, H2(nev2, kor2)))\n\n" + hallgato,
      "project(H, varos, nev)\n\n" + hallgato,
      "project(select(H, EQ(tanszek, INF)), kredit, jegy, nev)\n\n" + hallgato,
      "union(project(H, kor, nev), project(H, nev, kor))\n\n" + hallgato,
      "rename(project(H, nev, varos, kor), B(n))\n\n" + hallgato,
      "minus(project(H, nev), project(select(H, LT(jegy, 4)), nev))\n\n" + hallgato,
      "intersect(project(H, nev, kor), project(select(H, EQ(varos, Szeged)), kor, nev))\n\n" +
          hallgato,
      // Constants as the data hold them, and ones that no value is near.
      "select(H, EQ(varos, Gy\xC5\x91r))\n\n" + hallgato,
      "select(H, OR(EQ(varos, Debrecen), EQ(tanszek, FIZ)))\n\n" + hallgato,
      "select(H, NEQ(tanszek, INF))\n\n" + hallgato,
      "select(H, AND(EQ(jegy, 5), GTE(kredit, 4)))\n\n" + hallgato,
      "select(H, EQ(jegy, 2))\n\n" + hallgato,
      "select(H, LT(kor, 22))\n\n" + hallgato,
      "select(H, LT(nev, M))\n\n" + hallgato,
      "select(H, EQ(nev, Nagy B\xC3\xA9la))\n\n" + hallgato,
      // A constant with a "%" or a leading zero that the data hold; a
      // decimal point.
      "select(P, EQ(kedv, 10%))\n\nP(kedv char(5))\n10%\n20%\n",
      "select(K, EQ(kod, 007))\n\nK(kod char(3))\n007\n042\n",
      "select(K, GT(ar, 4.5))\n\nK(ar int)\n4.5\n3.2\n",
      // A word near a column's name that is a value of the compared column.
      "select(K, EQ(szin, kek))\n\nK(szin char(5), kok int)\nkek, 1\npiros, 2\n",
      // Empty values asked for with commas; the constant meets one.
      "select(Q, EQ(y, ))\n\nQ(x int, y int, z int)\n1, 2, 3\n4,,\n5\n",
      // A join's condition.
      "join(H, rename(H, G(nev2, kor)), EQ(nev, nev2))\n\n" + hallgato,
  };
  const auto crlf = [](const std::string& s) {
    std::string r;
    for (const char c : s) {
      if (c == '\n') r += '\r';
      r += c;
    }
    return r;
  };
  for (const std::string& b : bemenetek) {
    for (const std::string& valtozat : {b, crlf(b), "\xEF\xBB\xBF" + b}) {
      SCOPED_TRACE(valtozat.substr(0, 200));
      const futas f = futtat(valtozat);
      EXPECT_EQ(f.kod, 0) << f.konzol;
      EXPECT_EQ(f.figyelmeztetesek, "");
    }
  }
}

// Textbook notation, SQL and infix comparisons fail to read: the error
// shows the function form.
TEST(Figyelmeztetes, JelolesHibaban) {
  const std::pair<std::string, std::string> esetek[] = {
      {"sigma_{x=1}(A)", "sigma helyett select("},
      {"SELECT x FROM A", "az SQL SELECT helyett"},
      {"SELECT x FROM A WHERE x = 1", "az SQL WHERE helyett"},
      {"select(A, x = 1)", "\"x = 1\" helyett EQ(x, 1)"},
      {"select(A, x < 5)", "\"x < 5\" helyett LT(x, 5)"},
      {"select(A, x <= 5)", "\"x <= 5\" helyett LTE(x, 5)"},
      {"select(A, x == 1)", "\"x == 1\" helyett EQ(x, 1)"},
      {"select(A, x \xE2\x89\xA0 1)", "helyett NEQ(x, 1)"},
  };
  for (const auto& [kif, resz] : esetek) {
    SCOPED_TRACE(kif);
    const futas f = futtat(kif + "\n\nA(x int)\n1\n");
    EXPECT_EQ(f.kod, 1);
    EXPECT_NE(f.konzol.find(" - fuggvenyalakban: "), std::string::npos) << f.konzol;
    EXPECT_NE(f.konzol.find(resz), std::string::npos) << f.konzol;
  }
  // The textbook notation itself is read now (tankonyvi_test.cpp has its
  // forms): these lines, refused once, run.
  for (const std::string kif : {"\xCF\x80 x (A)", "\xCF\x83 x=1 (A)", "pi x (A)", "A \xC3\x97 A",
                                "A \xE2\x88\xAA A", "A \xE2\x8B\x89 A", "A \xE2\x96\xB7 A"}) {
    SCOPED_TRACE(kif);
    const futas f = futtat(kif + "\n\nA(x int)\n1\n");
    EXPECT_EQ(f.kod, 0) << f.konzol;
  }
}

// An expression continued on line 2 ends early on line 1: the error says
// that the expression is line 1 alone. A note on line 2 (no ")" left open)
// or an expression merely missing its ")" does not get that.
TEST(Figyelmeztetes, TobbsorosKifejezes) {
  const std::string vege = "a kifejezes csak az 1. sor";
  const futas f = futtat("project(A,\n x)\n\nA(x int)\n1\n", false);
  EXPECT_EQ(f.kod, 1);
  EXPECT_NE(f.konzol.find(vege), std::string::npos) << f.konzol;
  for (const std::string b :
       {"project(A, x\n\nA(x int)\n1\n", "project(A, x\n(megjegyzes)\n\nA(x int)\n1\n",
        "project(A, x\nB(x int)\n\nA(x int)\n1\n"}) {
    const futas g = futtat(b);
    EXPECT_EQ(g.kod, 1);
    EXPECT_EQ(g.konzol.find(vege), std::string::npos) << g.konzol;
  }
}

// A run that keeps finding the same mistake reports a hundred and counts
// the rest.
TEST(Figyelmeztetes, HosszuListaLevagva) {
  std::string kif = "project(A";
  for (int i = 0; i < 150; ++i) kif += ", z";
  const futas f = futtat(kif + ")\n\nA(x int)\n1\n");
  EXPECT_EQ(f.kod, 0);
  EXPECT_NE(f.figyelmeztetesek.find("Figyelmeztetes: es meg 51 hasonlo"), std::string::npos);
}

}  // namespace
