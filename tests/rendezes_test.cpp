// Printing sorts large relations by a different path than small ones; both
// must give the byte-wise row order with repeats dropped.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "kimenet.h"
#include "tabla.h"

namespace {

using sor = std::vector<std::string>;

// Values drawn so that many rows share long prefixes, hold NUL and 0x01
// bytes, high bytes, empty values, and repeat.
std::string veletlen_ertek(std::mt19937& g) {
  static const std::string abc = std::string("ab\x01\xff", 4) + std::string(1, '\0') + "09";
  std::string r = (g() % 3 == 0) ? "prefix-kozos" : "";
  const std::size_t n = g() % 5;
  for (std::size_t i = 0; i < n; ++i) r += abc[g() % abc.size()];
  return r;
}

std::string elvart_kiiras(std::vector<sor> sorok) {
  std::sort(sorok.begin(), sorok.end());
  sorok.erase(std::unique(sorok.begin(), sorok.end()), sorok.end());
  std::string r = "T(a x, b y))\n";
  for (const sor& s : sorok) {
    for (std::size_t i = 0; i < s.size(); ++i) {
      if (i != 0) r += ',';
      r += s[i];
    }
    r += '\n';
  }
  return r;
}

TEST(Rendezes, NagyTablaBajtSorrendbenIsmetlesNelkul) {
  for (const std::size_t n : {10u, 100u, 5000u, 40000u}) {
    SCOPED_TRACE(n);
    std::mt19937 g(static_cast<unsigned>(n));
    relalg::tabla t;
    t.set_def("T(a x, b y)");
    std::vector<sor> sorok;
    for (std::size_t i = 0; i < n; ++i) {
      sor s;
      // Some rows are narrower or wider than the schema.
      const std::size_t szeles = (g() % 10 == 0) ? g() % 4 : 2;
      for (std::size_t j = 0; j < szeles; ++j) s.push_back(veletlen_ertek(g));
      t.add_sor_in_list(s);
      sorok.push_back(s);
    }
    std::string kiirt;
    {
      relalg::kimenet ki(kiirt);
      t.kiir(ki);
    }
    EXPECT_EQ(kiirt, elvart_kiiras(sorok));
  }
}

// Large tables are loaded in runs, each sorted and stored as one piece, then
// merged: rows repeated across runs, rows equal in their first eight bytes,
// empty runs and a single run.
TEST(Rendezes, FutamokOsszefesulese) {
  for (const std::size_t futamszam : {1u, 2u, 7u, 40u}) {
    SCOPED_TRACE(futamszam);
    std::mt19937 g(static_cast<unsigned>(futamszam));
    relalg::tarolo tar;
    std::vector<relalg::tabla::futam> futamok;
    std::vector<sor> mind;
    for (std::size_t f = 0; f < futamszam; ++f) {
      relalg::tabla t;
      t.set_def("T(a x, b y)");
      const std::size_t n = (f % 5 == 3) ? 0 : g() % 3000;
      for (std::size_t i = 0; i < n; ++i) {
        sor s;
        const std::size_t szeles = (g() % 10 == 0) ? g() % 4 : 2;
        for (std::size_t j = 0; j < szeles; ++j) s.push_back(veletlen_ertek(g));
        t.add_sor_in_list(s);
        mind.push_back(s);
      }
      t.rendez();
      futamok.push_back(t.futamba(tar));
      EXPECT_TRUE(t.sorok().empty());
    }
    relalg::tabla t;
    t.set_def("T(a x, b y)");
    t.futamokbol(futamok, std::shared_ptr<relalg::tarolo>(&tar, [](relalg::tarolo*) {}));
    std::string kiirt;
    {
      relalg::kimenet ki(kiirt);
      t.kiir(ki);
    }
    EXPECT_EQ(kiirt, elvart_kiiras(mind));
  }
}

}  // namespace

namespace {

// Many rows merge on several threads, each taking a range of keys cut at
// the runs' samples: the same rows as on one thread, with repeats across
// runs (and across the ranges' edges) dropped once, whatever the count.
TEST(Rendezes, FutamokOsszefeseleseSzalankent) {
  std::mt19937 g(7);
  relalg::tarolo tar;
  std::vector<relalg::tabla::futam> futamok;
  std::vector<sor> mind;
  for (std::size_t f = 0; f < 30; ++f) {
    relalg::tabla t;
    t.set_def("T(a x, b y)");
    // A run far larger than the others, and an empty one.
    const std::size_t n = f == 4 ? 40000 : f == 9 ? 0 : 1000 + g() % 4000;
    for (std::size_t i = 0; i < n; ++i) {
      sor s{veletlen_ertek(g), veletlen_ertek(g)};
      t.add_sor_in_list(s);
      mind.push_back(s);
    }
    t.rendez();
    futamok.push_back(t.futamba(tar));
  }
  ASSERT_GE(mind.size(), 100000u);
  const std::string elvart = elvart_kiiras(mind);
  for (const unsigned szalak : {1u, 2u, 3u, 8u}) {
    SCOPED_TRACE(szalak);
    relalg::tabla t;
    t.set_def("T(a x, b y)");
    t.futamokbol(futamok, std::shared_ptr<relalg::tarolo>(&tar, [](relalg::tarolo*) {}), szalak);
    std::string kiirt;
    {
      relalg::kimenet ki(kiirt);
      t.kiir(ki);
    }
    EXPECT_EQ(kiirt, elvart);
  }
}

}  // namespace
