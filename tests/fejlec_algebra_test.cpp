// Unit tests of the header algebra, the one place where the evaluator and the
// SQL translation learn a result's columns: rename by position, the
// projection's name resolution (both of its lookups), and the widths the
// bound on chains of products adds up.

#include "fejlec_algebra.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace relalg {
namespace {

oszloplista oszlopok(const std::vector<std::string>& nevek) {
  oszloplista r;
  for (const std::string& n : nevek) r.push_back({n, "string"});
  return r;
}

std::vector<std::string> nevei(const oszloplista& o) {
  std::vector<std::string> r;
  for (const tabla::tipus& t : o) r.push_back(t.nev);
  return r;
}

TEST(FejlecAlgebra, AtnevezesPoziciorol) {
  struct eset {
    std::string_view uj_nev;
    std::string nev;
    std::vector<std::string> oszlopok;
  };
  // The operand is A(a, b, c); the text is read up to the first ")", which
  // it keeps.
  const eset esetek[] = {
      {"B)", "B", {"a", "b", "c"}},     {"B(p, q, r)", "B", {"p", "q", "r"}},
      {"B(p)", "B", {"p", "b", "c"}},   {"B(p, q, r, s, t)", "B", {"p", "q", "r"}},
      {"B(p,q)", "B", {"p", "q", "c"}}, {"B()", "B", {"", "b", "c"}},
  };
  for (const eset& e : esetek) {
    const fejlec f = atnevezett({"A", oszlopok({"a", "b", "c"})}, e.uj_nev);
    EXPECT_EQ(f.nev, e.nev) << e.uj_nev;
    EXPECT_EQ(nevei(f.oszlopok), e.oszlopok) << e.uj_nev;
    for (const tabla::tipus& t : f.oszlopok) EXPECT_EQ(t.t, "string");
  }
}

TEST(FejlecAlgebra, VetitesElsoOszlopotTartjaMegOszlopSorrendben) {
  const oszloplista o = oszlopok({"a", "b", "a", "c"});
  const std::vector<std::string_view> nevek{"c", "a", "x", "c", ""};
  const std::vector<char> marad = megmarado_oszlopok(o, nevek);
  EXPECT_EQ(marad, (std::vector<char>{1, 0, 0, 1}));
  EXPECT_EQ(nevei(vetitett_oszlopok(o, marad)), (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(oszlop_helye(o, "a"), 0U);
  EXPECT_EQ(oszlop_helye(o, "x"), o.size());
}

TEST(FejlecAlgebra, SokNevesVetitesUgyanazt) {
  // Past 4096 name-column pairs the names are looked up in an index: the
  // same columns must come out.
  std::vector<std::string> sok;
  for (int i = 0; i < 300; ++i) sok.push_back(std::to_string(i % 200));
  const oszloplista o = oszlopok(sok);
  std::vector<std::string_view> nevek;
  for (int i = 150; i < 250; i += 5) nevek.push_back(o[static_cast<std::size_t>(i)].nev);
  nevek.push_back("nincs");
  const std::vector<char> indexszel = megmarado_oszlopok(o, nevek);
  ASSERT_GT(o.size() * nevek.size(), 4096U);
  std::vector<char> egyenkent(o.size(), 0);
  for (const std::string_view n : nevek) {
    const std::size_t i = oszlop_helye(o, n);
    if (i < o.size()) egyenkent[i] = 1;
  }
  EXPECT_EQ(indexszel, egyenkent);
}

TEST(FejlecAlgebra, SzorzatEsSzelessegek) {
  EXPECT_EQ(nevei(szorzat_oszlopai(oszlopok({"a", "b"}), oszlopok({"a", "c"}))),
            (std::vector<std::string>{"a", "b", "a", "c"}));
  EXPECT_EQ(eredmeny_szelessege(muvelet::szorzat, 2, 3, 0), 5U);
  EXPECT_EQ(eredmeny_szelessege(muvelet::vetites, 4, 0, 2), 2U);
  EXPECT_EQ(eredmeny_szelessege(muvelet::vetites, 2, 0, 5), 2U);
  for (const muvelet m :
       {muvelet::unio, muvelet::kulonbseg, muvelet::atnevezes, muvelet::kivalasztas}) {
    EXPECT_EQ(eredmeny_szelessege(m, 3, 7, 1), 3U);
  }
}

}  // namespace
}  // namespace relalg
