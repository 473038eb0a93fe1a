// The built program against file-system faults and resource limits that a
// golden case cannot set up: links between the input and the output, writes
// that fail part-way, and memory limits. POSIX only.

#ifndef _WIN32

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#ifndef RELALG_PROGRAM
#error "RELALG_PROGRAM must name the program under test"
#endif

#include "asan.h"
#include "folyamat.h"

namespace fs = std::filesystem;

namespace {

using teszt::futas;

std::string beolvas(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

void ir(const fs::path& p, const std::string& s) {
  std::ofstream f(p, std::ios::binary);
  f << s;
}

void korlatoz(int fajta, rlim_t ertek) {
  const rlimit k{ertek, ertek};
  if (setrlimit(fajta, &k) != 0) _exit(125);
}

// Runs the program in `mappa` with standard input from /dev/null; `gyerekben`
// runs in the child just before the program starts (to set limits).
futas futtat(const std::vector<std::string>& args, const fs::path& mappa,
             const std::function<void()>& gyerekben = {}) {
  std::vector<std::string> parancs{RELALG_PROGRAM};
  parancs.insert(parancs.end(), args.begin(), args.end());
  return teszt::futtat(parancs, mappa, 300, gyerekben);
}

class Rendszer : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string minta = (fs::temp_directory_path() / "relalg_rendszer_XXXXXX").string();
    ASSERT_NE(mkdtemp(minta.data()), nullptr);
    mappa_ = minta;
  }
  void TearDown() override {
    std::error_code hiba;
    if (!HasFailure()) fs::remove_all(mappa_, hiba);
  }

  fs::path mappa_;
};

const std::string kis_bemenet = "union(A, B)\n\nA(x int)\n1\n\nB(x int)\n2\n";
const std::string kis_kimenet = "union(A, B)\n\nA(x int)\n1\n\nB(x int)\n2\n\nA(x int)\n1\n2\n";

// An input whose output is some megabytes: far more than one write buffer.
std::string nagy_bemenet() {
  std::string s = "union(A, A)\n\nA(x int, y int)\n";
  for (int i = 0; i < 100000; ++i) s += std::to_string(i) + ", ertek" + std::to_string(i) + "\n";
  return s;
}

void hiba_uzenettel(const futas& f, const std::string& uzenet) {
  EXPECT_TRUE(f.kilepett && f.kod == 1) << "exit " << f.kod << (f.kilepett ? "" : " (signal)");
  EXPECT_EQ(f.kimenet, uzenet);
  EXPECT_EQ(f.hibakimenet, "");
}

// The input and the output are one file under two names: the run refuses
// before opening anything, so the input is left whole.
TEST_F(Rendszer, UgyanazAFajlLinkekenAt) {
  struct eset {
    const char* nev;
    std::function<void(const fs::path&, const fs::path&)> keszit;  // (input, other name)
    bool masik_a_kimenet;
  };
  const eset esetek[] = {
      {"hard link", [](const fs::path& be, const fs::path& ki) { fs::create_hard_link(be, ki); },
       true},
      {"output is a symbolic link to the input",
       [](const fs::path& be, const fs::path& ki) { fs::create_symlink(be, ki); }, true},
      {"output is a relative symbolic link to the input",
       [](const fs::path& be, const fs::path& ki) { fs::create_symlink(be.filename(), ki); }, true},
      {"input is a symbolic link to the output",
       [](const fs::path& be, const fs::path& ki) { fs::create_symlink(be, ki); }, false},
      {"chain of symbolic links",
       [](const fs::path& be, const fs::path& ki) {
         fs::create_symlink(be, be.parent_path() / "kozbulso");
         fs::create_symlink(be.parent_path() / "kozbulso", ki);
       },
       true},
  };
  for (const eset& e : esetek) {
    SCOPED_TRACE(e.nev);
    std::error_code hiba;
    fs::remove_all(mappa_ / "kozbulso", hiba);
    fs::remove_all(mappa_ / "masik.txt", hiba);
    const fs::path be = mappa_ / "input.txt";
    ir(be, kis_bemenet);
    e.keszit(be, mappa_ / "masik.txt");
    const std::vector<std::string> args = e.masik_a_kimenet
                                              ? std::vector<std::string>{"input.txt", "masik.txt"}
                                              : std::vector<std::string>{"masik.txt", "input.txt"};
    const futas f = futtat(args, mappa_);
    hiba_uzenettel(f, "A bemeneti es a kimeneti fajl ugyanaz!\n");
    EXPECT_EQ(beolvas(be), kis_bemenet);
  }
}

// Writes that fail: a full device, small or large output, and a file-size
// limit reached part-way. The run reports it and exits with 1, never 0.
TEST_F(Rendszer, IrasiHiba) {
  ir(mappa_ / "kicsi.txt", kis_bemenet);
  ir(mappa_ / "nagy.txt", nagy_bemenet());
  for (const char* be : {"kicsi.txt", "nagy.txt"}) {
    SCOPED_TRACE(be);
    hiba_uzenettel(futtat({be, "/dev/full"}, mappa_), "Nem sikerult kiirni az output fajlt!\n");
  }

  // A file-size limit: the output holds exactly what fitted.
  const futas teljes = futtat({"nagy.txt", "teljes.txt"}, mappa_);
  ASSERT_EQ(teljes.kod, 0);
  const std::string vart = beolvas(mappa_ / "teljes.txt");
  constexpr rlim_t hatar = 300000;
  ASSERT_GT(vart.size(), hatar);
  const futas f = futtat({"nagy.txt", "csonka.txt"}, mappa_, [] { korlatoz(RLIMIT_FSIZE, hatar); });
  hiba_uzenettel(f, "Nem sikerult kiirni az output fajlt!\n");
  EXPECT_TRUE(beolvas(mappa_ / "csonka.txt") == vart.substr(0, hatar));
}

// A loaded table that is the result is copied within the output file rather
// than formatted again: the same bytes as where it cannot be (a pipe), and a
// file-size limit reached part-way through the copy is reported, the file
// holding exactly what fitted.
TEST_F(Rendszer, BetoltottTablaAKimenetbenMasolva) {
  std::string be = "project(A, x, y)\n\nA(x int, y int)\n";
  for (int i = 0; i < 100000; ++i) be += std::to_string(i) + ", ertek" + std::to_string(i) + "\n";
  ir(mappa_ / "be.txt", be);
  const futas fajlba = futtat({"be.txt", "ki.txt"}, mappa_);
  ASSERT_EQ(fajlba.kod, 0) << fajlba.kimenet;
  const std::string kiirt = beolvas(mappa_ / "ki.txt");
  const std::size_t tabla = kiirt.find("A(x int, y int)\n");
  ASSERT_NE(tabla, std::string::npos);
  const std::size_t hossz = (kiirt.size() - tabla - 1) / 2;
  EXPECT_TRUE(kiirt.compare(tabla + hossz + 1, hossz, kiirt, tabla, hossz) == 0)
      << "the result is not the table's text again";
  const futas csobe = futtat({"be.txt", "/dev/stdout"}, mappa_);
  ASSERT_EQ(csobe.kod, 0);
  EXPECT_TRUE(csobe.kimenet == kiirt)
      << "sizes " << csobe.kimenet.size() << " and " << kiirt.size();

  const rlim_t hatar = kiirt.size() - 1000;
  const futas f =
      futtat({"be.txt", "csonka.txt"}, mappa_, [hatar] { korlatoz(RLIMIT_FSIZE, hatar); });
  hiba_uzenettel(f, "Nem sikerult kiirni az output fajlt!\n");
  EXPECT_TRUE(beolvas(mappa_ / "csonka.txt") == kiirt.substr(0, hatar));
}

// With a lowered address-space limit the product check uses that limit, and
// running out of memory anywhere else is reported too. The sanitizers need
// more address space than any such limit allows, so this runs only without
// them.
TEST_F(Rendszer, MemoriaKorlat) {
#ifdef RELALG_ASAN
  GTEST_SKIP() << "an address-space limit does not work under the address sanitizer";
#else
  constexpr rlim_t hatar = rlim_t{96} << 20;
  const auto korlattal = [] { korlatoz(RLIMIT_AS, hatar); };

  // The run works normally within the limit.
  ir(mappa_ / "kicsi.txt", kis_bemenet);
  const futas rendben = futtat({"kicsi.txt", "ki.txt"}, mappa_, korlattal);
  EXPECT_TRUE(rendben.kilepett && rendben.kod == 0) << rendben.kimenet;
  EXPECT_EQ(beolvas(mappa_ / "ki.txt"), kis_kimenet);

  // A product of about 1 GB: refused from the operand sizes.
  std::string szorzat = "product(A, B)\n\nA(x int)\n";
  for (int i = 0; i < 1000; ++i) szorzat += std::to_string(i) + std::string(1024, '.') + "\n";
  szorzat += "\nB(x int)\n";
  for (int i = 0; i < 1000; ++i) szorzat += std::to_string(i) + "\n";
  ir(mappa_ / "szorzat.txt", szorzat);
  hiba_uzenettel(futtat({"szorzat.txt", "ki.txt"}, mappa_, korlattal),
                 "Nincs eleg memoria a szorzathoz!\n");

  // An input larger than the limit: loading it runs out of memory.
  {
    std::ofstream f(mappa_ / "nagy.txt", std::ios::binary);
    f << "union(A, A)\n\nA(x int)\n";
    const std::string sor(1000, 'x');
    for (int i = 0; i < 128000; ++i) f << i << sor << '\n';
  }
  const futas f = futtat({"nagy.txt", "ki.txt"}, mappa_, korlattal);
  hiba_uzenettel(f, "Nincs eleg memoria!\n");
  EXPECT_EQ(beolvas(mappa_ / "ki.txt").rfind("union(A, A)\n\n", 0), 0u);
  fs::remove(mappa_ / "nagy.txt");
#endif
}

}  // namespace

#endif
