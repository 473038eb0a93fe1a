// Unit tests of the relation's rows as a whole: copies that never share a
// change, rows appended from another relation, and the order flag (which
// operation sets, keeps or clears it, the check behind its assertions, and
// a wrong flag stopped by the debug build).

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "sorkod.h"
#include "tabla.h"
#include "tabla_segito.h"

using namespace std::string_literals;

namespace relalg::tabla_teszt {
namespace {

// ---------------------------------------------------------------------------
// Copies

TEST(TablaMasolat, PrintingACopyLeavesTheSourceAsItWas) {
  tabla forras = adatsorokkal("T(a int)", {"9", "10", "10", "9"});
  const sorlista elotte = minden_sor(forras);

  tabla masolat(forras);
  EXPECT_EQ(nyomtat(masolat), "T(a int)\n10\n9\n");
  EXPECT_EQ(minden_sor(forras), elotte);
  EXPECT_EQ(forras.get_size(), 4);

  tabla hozzarendelt = definialt("U(x int)");
  hozzarendelt = forras;
  EXPECT_EQ(nyomtat(hozzarendelt), "T(a int)\n10\n9\n");
  EXPECT_EQ(minden_sor(forras), elotte);
  EXPECT_EQ(nyomtat(forras), "T(a int)\n10\n9\n");
}

// Each change made to one relation; the other must keep its name, schema,
// meret and rows.
struct valtoztatas {
  const char* leiras;
  void (*muvelet)(tabla&);
};

const std::vector<valtoztatas>& valtoztatasok() {
  static const std::vector<valtoztatas> v = {
      {"set_nev", [](tabla& t) { t.set_nev("Masik"); }},
      {"set_attributum", [](tabla& t) { t.set_attributum(0, "z"); }},
      {"delete_oszlop", [](tabla& t) { t.delete_oszlop(0); }},
      {"delete_oszlop past the schema", [](tabla& t) { t.delete_oszlop(2); }},
      {"delete_sor", [](tabla& t) { t.delete_sor(0); }},
      {"add_sor", [](tabla& t) { t.add_sor("0, 0"); }},
      {"add_sor_in_list",
       [](tabla& t) {
         t.add_sor_in_list({"0", "0", "0"});
       }},
      {"kiir", [](tabla& t) { nyomtat(t); }},
      {"oszlopok",
       [](tabla& t) {
         t.oszlopot_hozzaad({"u", "int"});
       }},
  };
  return v;
}

struct pillanatkep {
  std::string nev;
  std::string def;
  std::int32_t meret;
  sorlista sorok;
  bool operator==(const pillanatkep&) const = default;
};

pillanatkep kep(const tabla& t) { return {t.get_nev(), t.get_def(), t.get_meret(), minden_sor(t)}; }

tabla masolando() {
  return listakkal("T(a int, b text)", {{"3", "c"}, {"1", "a"}, {"3", "c"}, {"2", "b", "x"}});
}

TEST(TablaMasolat, ChangesToTheCopyNeverReachTheSource) {
  for (const valtoztatas& v : valtoztatasok()) {
    SCOPED_TRACE(v.leiras);
    tabla forras = masolando();
    const pillanatkep elotte = kep(forras);
    tabla masolat(forras);
    v.muvelet(masolat);
    EXPECT_EQ(kep(forras), elotte);
    tabla hozzarendelt;
    hozzarendelt = forras;
    v.muvelet(hozzarendelt);
    EXPECT_EQ(kep(forras), elotte);
  }
}

TEST(TablaMasolat, ChangesToTheSourceNeverReachTheCopy) {
  for (const valtoztatas& v : valtoztatasok()) {
    SCOPED_TRACE(v.leiras);
    tabla forras = masolando();
    tabla masolat(forras);
    tabla hozzarendelt;
    hozzarendelt = forras;
    const pillanatkep elotte = kep(masolat);
    v.muvelet(forras);
    EXPECT_EQ(kep(masolat), elotte);
    EXPECT_EQ(kep(hozzarendelt), elotte);
  }
}

TEST(TablaMasolat, CopyOfANewRelation) {
  tabla uj;
  tabla masolat(uj);
  EXPECT_EQ(masolat.get_meret(), uj.get_meret());
  EXPECT_EQ(masolat.get_nev(), "");
  EXPECT_EQ(masolat.get_def_size(), 0);
  EXPECT_EQ(masolat.get_size(), 0);
}

// ---------------------------------------------------------------------------
// Appending the rows of another relation

TEST(TablaSorokHozzafuzese, SameRowsWhetherOrNotTheArenaIsShared) {
  auto kozos = std::make_shared<tarolo>();
  tabla masik(kozos);
  masik.set_def("B(a int, b text)");
  masik.add_sor("2, b");
  masik.add_sor_in_list({"\0"s, "\xFF", "x"});

  tabla azonos(kozos);
  azonos.set_def("A(a int, b text)");
  azonos.add_sor("1, a");
  tabla kulon = definialt("A(a int, b text)");
  kulon.add_sor("1, a");

  const sorlista vart = {{"1", "a"}, {"2", "b"}, {"\0"s, "\xFF", "x"}};
  for (tabla* t : {&azonos, &kulon}) {
    t->sorokat_hozzaad(masik);
    EXPECT_EQ(minden_sor(*t), vart);
    t->delete_oszlop(0);
    EXPECT_EQ(minden_sor(masik), (sorlista{{"2", "b"}, {"\0"s, "\xFF", "x"}}));
  }
}

// ---------------------------------------------------------------------------
// The order flag: each operation that produces rows states it

// The merging union and difference trust rendezett(); a flag left true over
// unsorted rows would print wrong rows without an error.
TEST(TablaRendezettseg, AzOperacioMondjaMeg) {
  tabla t = definialt("A(a int)");
  for (const char* s : {"3", "1", "2", "1"}) t.add_sor(s);
  EXPECT_FALSE(t.rendezett());
  t.rendez();
  ASSERT_TRUE(t.rendezett());
  EXPECT_EQ(minden_sor(t), (sorlista{{"1"}, {"2"}, {"3"}}));

  // A subset keeps the order, in place and as a copy.
  const tabla masolat = t.megtartott_sorok([](std::size_t i, sor_h) { return i != 1; }, 2);
  EXPECT_TRUE(masolat.rendezett());
  EXPECT_EQ(minden_sor(masolat), (sorlista{{"1"}, {"3"}}));
  EXPECT_TRUE(masolat.egy_taroloban(t));
  EXPECT_EQ(t.get_size(), 3);
  t.sorokat_megtart([](std::size_t i, sor_h) { return i != 0; });
  EXPECT_TRUE(t.rendezett());
  EXPECT_EQ(minden_sor(t), (sorlista{{"2"}, {"3"}}));

  // Rows taken out come back in no order known: only the store says they
  // are sorted.
  relalg::sorlista sorok = t.sorokat_kivesz();
  EXPECT_FALSE(t.rendezett());
  EXPECT_EQ(t.get_size(), 0);
  std::swap(sorok[0], sorok[1]);
  t.sorokat_allit(sorok);
  EXPECT_FALSE(t.rendezett());
  t.rendez();
  EXPECT_TRUE(t.rendezett());
  EXPECT_EQ(minden_sor(t), (sorlista{{"2"}, {"3"}}));
  t.add_sor("0");
  EXPECT_FALSE(t.rendezett());
  t.rendez();
  t.add_sor_in_list({"9"});
  EXPECT_FALSE(t.rendezett());

  const tabla ures = t.ures_masolat();
  EXPECT_EQ(ures.nev(), "A");
  EXPECT_EQ(ures.get_def(), "a int");
  EXPECT_EQ(ures.get_meret(), 1);
  EXPECT_EQ(ures.get_size(), 0);
}

// The check behind the debug build's assertions on the order flag: rows in
// the order of their encoded bytes (value by value, unsigned bytes, a row
// before the rows it begins), no two equal. A check that let a wrong order
// through would make every assertion on the flag worthless.
TEST(TablaRendezettseg, RendezettEgyediekSorrendje) {
  struct eset {
    sorlista sorok;
    bool rendezett;
  };
  const eset esetek[] = {
      {{}, true},
      {{{"a"}}, true},
      {{{"a"}, {"a", ""}, {"a", "b"}, {"ab"}, {"b"}}, true},
      {{{""}, {"\0"s}, {"\x01"}, {"\x7F"}, {"\xFF"}}, true},
      {{{"a"}, {"a"}}, false},
      {{{"b"}, {"a"}}, false},
      {{{"a", "b"}, {"a"}}, false},
      {{{"ab"}, {"a", "b"}}, false},
      {{{"\xFF"}, {"\x01"}}, false},
      {{{"\x01"}, {"\0"s}}, false},
  };
  for (const eset& e : esetek) {
    const tabla t = listakkal("T(a x, b y)", e.sorok);
    EXPECT_EQ(rendezett_egyediek(t.sorok()), e.rendezett) << sorok_szovege(e.sorok);
  }
}

// A run whose flag says sorted over rows that are not (the loader handing
// the merge a run it mixed up) stops the debug build before the merge
// trusts it.
TEST(TablaRendezettsegDeathTest, HamisanRendezettFutamotAzAssertionMegallit) {
#ifdef NDEBUG
  GTEST_SKIP() << "the assertions are in the debug build only";
#else
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  auto tar = std::make_shared<tarolo>();
  tabla rendezetlen = listakkal("T(a x)", {{"2"}, {"1"}});
  tabla rendezett = listakkal("T(a x)", {{"1"}, {"2"}});
  rendezett.rendez();
  const tabla::futam rossz = rendezetlen.futamba(*tar);
  tabla::futam f = rendezett.futamba(*tar);
  ASSERT_TRUE(f.rendezett());
  f.eleje = rossz.eleje;
  f.vege = rossz.vege;
  f.mintak = rossz.mintak;
  tabla t = definialt("T(a x)");
  EXPECT_DEATH(t.futamokbol({f}, tar), "futam_rendezett");
#endif
}

}  // namespace
}  // namespace relalg::tabla_teszt
