// Large tables are loaded, sorted and printed on several threads: the output
// must not depend on the thread count. Small tables never take those paths,
// so the inputs here are large enough to cross every threshold (more data
// lines than are read on one thread, several parse batches, rows printed in
// several rounds).
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "folyamat.h"
#include "memoriaban.h"
#include "parancssor.h"
#include "parhuzamos.h"

namespace {

// Values that share prefixes, hold the escaped bytes 00 and 01, high bytes
// and empty text, and repeat.
std::string ertek(std::mt19937& g) {
  static const std::string abc = std::string("ab\x01\xff", 4) + std::string(1, '\0') + "09";
  std::string r = (g() % 3 == 0) ? "kozos-elotag" : "";
  const std::size_t n = g() % 6;
  for (std::size_t i = 0; i < n; ++i) r += abc[g() % abc.size()];
  return r;
}

// A table block: about one row in ten has missing values or an extra one,
// some lines end in "\r\n", some separators lack the blank, and repeats.
std::string tabla_blokk(const std::string& def, std::size_t sorok, unsigned mag) {
  std::mt19937 g(mag);
  std::string r = def + "\n";
  std::vector<std::string> eddig;
  for (std::size_t i = 0; i < sorok; ++i) {
    if (!eddig.empty() && g() % 50 == 0) {
      r += eddig[g() % eddig.size()];
      continue;
    }
    std::string sor;
    const std::size_t db = (g() % 10 == 0) ? 1 + g() % 4 : 3;
    for (std::size_t j = 0; j < db; ++j) {
      if (j != 0) sor += (g() % 4 == 0) ? "," : ", ";
      sor += ertek(g);
    }
    // An empty line would end the table.
    if (sor.empty()) sor = "e";
    sor += (g() % 7 == 0) ? "\r\n" : "\n";
    if (eddig.size() < 1000) eddig.push_back(sor);
    r += sor;
  }
  return r;
}

relalg_teszt::futas futtat(const std::string& bemenet, unsigned szalak, bool crlf) {
  relalg::beallitasok b;
  b.szalak = szalak;
  b.crlf = crlf;
  b.figyelmeztetesek = false;
  return relalg_teszt::memoriaban(bemenet, b);
}

TEST(Szalak, KimenetMindenSzalszamnalUgyanaz) {
  const std::string tablak = tabla_blokk("A(a int, b int, c int)", 150000, 1) + "\n" +
                             tabla_blokk("B(a int, b int, c int)", 90000, 2) + "\n" +
                             tabla_blokk("C(d int)", 3, 3);
  const std::vector<std::string> kifejezesek = {
      "project(A, a, b, c)",   "union(A, B)",   "minus(A, B)",
      "select(A, LT(a, b))",   "product(A, C)", "project(union(A, B), b)",
      "union(minus(A, B), B)",
  };
  for (const std::string& k : kifejezesek) {
    const std::string bemenet = k + "\n\n" + tablak;
    // Line ends are the same code for every expression: "\r\n" once.
    const std::vector<bool> sorvegek =
        k == kifejezesek.front() ? std::vector<bool>{false, true} : std::vector<bool>{false};
    for (const bool crlf : sorvegek) {
      SCOPED_TRACE(k + (crlf ? " (crlf)" : ""));
      const relalg_teszt::futas egy = futtat(bemenet, 1, crlf);
      ASSERT_EQ(egy.kod, 0) << egy.konzol;
      for (const unsigned sz : {2u, 8u}) {
        SCOPED_TRACE(sz);
        const relalg_teszt::futas tobb = futtat(bemenet, sz, crlf);
        EXPECT_EQ(tobb.kod, egy.kod);
        EXPECT_EQ(tobb.konzol, egy.konzol);
        // Compared without printing megabytes on a failure.
        EXPECT_TRUE(tobb.kimenet == egy.kimenet)
            << "outputs differ, sizes " << egy.kimenet.size() << " and " << tobb.kimenet.size();
      }
      if (crlf || k != kifejezesek.front()) continue;
      // The one-thread output itself: table A printed as its distinct rows
      // in order, value by value.
      std::set<std::vector<std::string>> sorok;
      const std::string a = tabla_blokk("A(a int, b int, c int)", 150000, 1);
      std::size_t p = a.find('\n') + 1;
      while (p < a.size()) {
        std::size_t v = a.find('\n', p);
        std::string sor = a.substr(p, v - p);
        if (!sor.empty() && sor.back() == '\r') sor.pop_back();
        p = v + 1;
        // Normalised as printing writes it: exactly three values, "," apart.
        std::vector<std::string> ertekek;
        std::size_t q = 0;
        for (int i = 0; i < 3; ++i) {
          std::size_t w = q;
          while (w < sor.size() && sor[w] != ',') ++w;
          ertekek.push_back(sor.substr(q, w - q));
          q = w;
          while (q < sor.size() && (sor[q] == ',' || sor[q] == ' ')) ++q;
        }
        sorok.insert(ertekek);
      }
      std::string elvart = "A(a int, b int, c int)\n";
      for (const std::vector<std::string>& s : sorok)
        elvart += s[0] + "," + s[1] + "," + s[2] + "\n";
      const std::size_t eleje = egy.kimenet.find("A(a int, b int, c int)\n");
      ASSERT_NE(eleje, std::string::npos);
      EXPECT_TRUE(egy.kimenet.compare(eleje, elvart.size(), elvart) == 0);
    }
  }
}

// A table of several runs on several threads: each run is sorted in the
// background while the next one is parsed, or, once the parsing has waited
// too long, on every thread again; the rows are those of one thread.
TEST(Szalak, SokFutamosTablaMindenSzalszamnalUgyanaz) {
  const std::string bemenet = "project(A, a, b)\n\n" + tabla_blokk("A(a int, b int)", 420000, 6);
  const relalg_teszt::futas egy = futtat(bemenet, 1, false);
  ASSERT_EQ(egy.kod, 0) << egy.konzol;
  for (const unsigned sz : {2u, 3u}) {
    SCOPED_TRACE(sz);
    const relalg_teszt::futas tobb = futtat(bemenet, sz, false);
    EXPECT_EQ(tobb.kod, 0) << tobb.konzol;
    EXPECT_TRUE(tobb.kimenet == egy.kimenet)
        << "outputs differ, sizes " << egy.kimenet.size() << " and " << tobb.kimenet.size();
  }
}

// The program reads a file in blocks, and past the first lines of a large
// table hands whole blocks of lines to the threads: a line longer than a
// block, a table ended by "\r\n" and by several empty lines, and a last line
// without its line feed (ending in "\r") must read as they do line by line,
// and as the same input read from memory.
TEST(Szalak, FajlBlokkonkentOlvasva) {
  namespace fs = std::filesystem;
  std::string minta = (fs::temp_directory_path() / "relalg_szalak_XXXXXX").string();
  ASSERT_NE(mkdtemp(minta.data()), nullptr);
  const fs::path mappa = minta;
  std::string a = tabla_blokk("A(a int, b int, c int)", 120000, 4);
  // A line of 1.5 MB well past the first lines.
  std::size_t p = 0;
  for (int i = 0; i < 90000; ++i) p = a.find('\n', p) + 1;
  a.insert(p, "hosszu" + std::string(1500000, 'x') + ", 1, 2\n");
  std::string b = tabla_blokk("B(a int, b int, c int)", 80000, 5);
  b.pop_back();
  b += "\r";
  const std::string bemenet = "union(A, B)\n\n" + a + "\r\n\n\n" + b;
  std::ofstream(mappa / "be.txt", std::ios::binary) << bemenet;
  relalg::beallitasok beall;
  beall.figyelmeztetesek = false;
  const relalg_teszt::futas memoriaban = relalg_teszt::memoriaban(bemenet, beall);
  ASSERT_EQ(memoriaban.kod, 0) << memoriaban.konzol;
  for (const char* szalak : {"1", "2", "3"}) {
    SCOPED_TRACE(szalak);
    const teszt::futas f = teszt::futtat(
        {RELALG_PROGRAM, "--no-warnings", "--threads", szalak, "be.txt", "ki.txt"}, mappa, 120);
    ASSERT_EQ(f.kod, 0) << teszt::leiras(f) << f.kimenet;
    std::ifstream ki(mappa / "ki.txt", std::ios::binary);
    const std::string kiirt((std::istreambuf_iterator<char>(ki)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(kiirt == memoriaban.kimenet)
        << "outputs differ, sizes " << memoriaban.kimenet.size() << " and " << kiirt.size();
  }
  std::error_code hiba;
  fs::remove_all(mappa, hiba);
}

TEST(Szalak, MindenFeladatEgyszerFutLe) {
  for (const unsigned sz : {1u, 2u, 8u}) {
    for (const std::size_t n : {0u, 1u, 7u, 1000u}) {
      std::vector<std::atomic<int>> hanyszor(n);
      relalg::parhuzamosan(n, sz, [&](std::size_t i) { hanyszor[i].fetch_add(1); });
      for (std::size_t i = 0; i < n; ++i) EXPECT_EQ(hanyszor[i].load(), 1) << sz << " " << i;
    }
  }
}

// A task on a thread of its own: its work is seen once bevar() returns, its
// exception is thrown there, and an object let go without bevar() still
// waits for its task.
TEST(Szalak, HatterbenFutoFeladat) {
  int eredmeny = 0;
  relalg::hatterben kesz([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    eredmeny = 42;
  });
  kesz.bevar();
  EXPECT_EQ(eredmeny, 42);

  relalg::hatterben hibas([] { throw std::runtime_error("x"); });
  EXPECT_THROW(hibas.bevar(), std::runtime_error);

  std::atomic<bool> lefutott{false};
  {
    relalg::hatterben elengedett([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      lefutott.store(true);
    });
  }
  EXPECT_TRUE(lefutott.load());
}

TEST(Szalak, KivetelAHivohozJut) {
  for (const unsigned sz : {1u, 2u, 8u}) {
    std::atomic<int> lefutott{0};
    EXPECT_THROW(relalg::parhuzamosan(100, sz,
                                      [&](std::size_t i) {
                                        if (i == 3) throw std::runtime_error("x");
                                        lefutott.fetch_add(1);
                                      }),
                 std::runtime_error);
    EXPECT_LT(lefutott.load(), 100);
  }
}

// Results made on several threads and taken in order on the calling one:
// every result taken once, in order, from the slot it was made in, never
// overwritten before it was taken; an exception on either side stops the
// rest and reaches the caller.
TEST(Szalak, SorrendbenAtveve) {
  for (const unsigned sz : {1u, 2u, 8u}) {
    for (const std::size_t n : {0u, 1u, 7u, 1000u}) {
      for (const std::size_t ablak : {1u, 2u, 16u}) {
        SCOPED_TRACE(std::to_string(sz) + " threads, " + std::to_string(n) + " tasks, " +
                     std::to_string(ablak) + " slots");
        std::vector<std::size_t> helyek(ablak, SIZE_MAX);
        std::vector<std::size_t> atvett;
        relalg::sorrendben(
            n, sz, ablak, [&](std::size_t i, std::size_t h) { helyek[h] = i; },
            [&](std::size_t i, std::size_t h) {
              EXPECT_EQ(helyek[h], i);
              atvett.push_back(i);
            });
        ASSERT_EQ(atvett.size(), n);
        for (std::size_t i = 0; i < n; ++i) EXPECT_EQ(atvett[i], i);
      }
    }
    std::atomic<int> keszult{0};
    EXPECT_THROW(relalg::sorrendben(
                     100, sz, 4,
                     [&](std::size_t i, std::size_t) {
                       if (i == 3) throw std::runtime_error("x");
                       keszult.fetch_add(1);
                     },
                     [](std::size_t, std::size_t) {}),
                 std::runtime_error);
    EXPECT_LT(keszult.load(), 100);
    EXPECT_THROW(relalg::sorrendben(
                     100, sz, 4, [](std::size_t, std::size_t) {},
                     [](std::size_t i, std::size_t) {
                       if (i == 5) throw std::runtime_error("y");
                     }),
                 std::runtime_error);
  }
}

TEST(Szalak, SzalszamOlvasasa) {
  struct eset {
    const char* szoveg;
    bool jo;
    unsigned ertek;
  };
  for (const eset& e :
       {eset{"1", true, 1}, eset{"8", true, 8}, eset{"256", true, 256}, eset{"0", false, 0},
        eset{"257", false, 0}, eset{"", false, 0}, eset{"-1", false, 0}, eset{"2x", false, 0},
        eset{" 2", false, 0}, eset{"99999999999", false, 0}}) {
    unsigned n = 0;
    EXPECT_EQ(relalg::szalszam_olvas(e.szoveg, n), e.jo) << e.szoveg;
    if (e.jo) {
      EXPECT_EQ(n, e.ertek) << e.szoveg;
    }
  }
  struct parancs {
    std::vector<const char*> argv;
    unsigned szalak;
    bool hiba;
  };
  for (const parancs& p : {parancs{{"relalg", "--threads", "3", "be", "ki"}, 3, false},
                           parancs{{"relalg", "--threads=4", "be", "ki"}, 4, false},
                           parancs{{"relalg", "be", "ki"}, 0, false},
                           parancs{{"relalg", "--threads", "0", "be", "ki"}, 0, true},
                           parancs{{"relalg", "--threads=", "be", "ki"}, 0, true},
                           parancs{{"relalg", "--threads"}, 0, true}}) {
    const relalg::parancssor r =
        relalg::parancssor_elemez(static_cast<int>(p.argv.size()), p.argv.data());
    EXPECT_EQ(r.mit == relalg::parancssor::teendo::hiba, p.hiba) << p.argv[1];
    if (!p.hiba) {
      EXPECT_EQ(r.b.szalak, p.szalak) << p.argv[1];
    }
  }
}

}  // namespace
