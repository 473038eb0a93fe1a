// The built program against file-system faults and resource limits that a
// golden case cannot set up: links between the input and the output, writes
// that fail part-way, and memory limits. POSIX only.

#ifndef _WIN32

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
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

// An interrupt while the output is being written leaves the file that was
// there, never a part of the new one, and nothing beside it.
TEST_F(Rendszer, MegszakitottFutasARegiFajltHagyja) {
  {
    std::ofstream f(mappa_ / "nagy.txt", std::ios::binary);
    f << "union(A, A)\n\nA(x int, y int)\n";
    for (int i = 0; i < 400000; ++i) f << i << ", ertek" << i << '\n';
  }
  const std::string regi = "a korabbi kimenet\n";
  for (const int jel : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(strsignal(jel));
    ir(mappa_ / "ki.txt", regi);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      const int semmi = open("/dev/null", O_RDWR);
      if (semmi < 0 || dup2(semmi, STDIN_FILENO) < 0 || dup2(semmi, STDOUT_FILENO) < 0 ||
          chdir(mappa_.c_str()) != 0) {
        _exit(126);
      }
      execl(RELALG_PROGRAM, RELALG_PROGRAM, "nagy.txt", "ki.txt", static_cast<char*>(nullptr));
      _exit(127);
    }
    // Until the new output holds some of the loaded table (wherever the
    // program writes it), or the run has ended.
    int allapot = 0;
    bool vege = false;
    for (bool irja = false; !irja && !vege;) {
      std::error_code e;
      for (const fs::directory_entry& b : fs::directory_iterator(mappa_, e)) {
        if (b.path().filename() == "nagy.txt") continue;
        const std::uintmax_t meret = fs::file_size(b.path(), e);
        if (!e && meret > 100000) irja = true;
      }
      vege = waitpid(pid, &allapot, WNOHANG) == pid;
      if (!irja && !vege) usleep(200);
    }
    if (!vege) {
      kill(pid, jel);
      ASSERT_EQ(waitpid(pid, &allapot, 0), pid);
    }
    ASSERT_TRUE(WIFSIGNALED(allapot) && WTERMSIG(allapot) == jel)
        << "the run ended before the signal: make the input larger";
    EXPECT_TRUE(beolvas(mappa_ / "ki.txt") == regi) << "the output is not the earlier file";
    std::vector<std::string> maradt;
    for (const fs::directory_entry& b : fs::directory_iterator(mappa_)) {
      maradt.push_back(b.path().filename().string());
    }
    std::sort(maradt.begin(), maradt.end());
    EXPECT_EQ(maradt, (std::vector<std::string>{"ki.txt", "nagy.txt"}));
  }
}

// The output that is a plain file is put in place at the end: a new one gets
// the permissions the umask leaves, an existing one keeps its own, a link
// stays a link to the file written; a pipe, a device and a FIFO are written
// directly.
TEST_F(Rendszer, KimenetFajtai) {
  ir(mappa_ / "be.txt", kis_bemenet);
  const auto umaskkal = [] { umask(027); };
  futas f = futtat({"be.txt", "uj.txt"}, mappa_, umaskkal);
  ASSERT_EQ(f.kod, 0) << f.kimenet;
  EXPECT_EQ(beolvas(mappa_ / "uj.txt"), kis_kimenet);
  EXPECT_EQ(fs::status(mappa_ / "uj.txt").permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

  ir(mappa_ / "regi.txt", "regi\n");
  fs::permissions(mappa_ / "regi.txt",
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
  fs::create_symlink("regi.txt", mappa_ / "link.txt");
  f = futtat({"be.txt", "link.txt"}, mappa_, umaskkal);
  ASSERT_EQ(f.kod, 0) << f.kimenet;
  EXPECT_TRUE(fs::is_symlink(mappa_ / "link.txt"));
  EXPECT_EQ(beolvas(mappa_ / "regi.txt"), kis_kimenet);
  EXPECT_EQ(fs::status(mappa_ / "regi.txt").permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);

  ASSERT_EQ(mkfifo((mappa_ / "fifo").c_str(), 0600), 0);
  const futas csobol = teszt::futtat(
      {"sh", "-c", "cat fifo > fifobol & \"$0\" be.txt fifo; k=$?; wait; exit $k", RELALG_PROGRAM},
      mappa_, 60);
  ASSERT_TRUE(csobol.kilepett && csobol.kod == 0) << csobol.kimenet;
  EXPECT_EQ(beolvas(mappa_ / "fifobol"), kis_kimenet);
  f = futtat({"be.txt", "/dev/null"}, mappa_);
  EXPECT_TRUE(f.kilepett && f.kod == 0) << f.kimenet;

  std::vector<std::string> maradt;
  for (const fs::directory_entry& b : fs::directory_iterator(mappa_)) {
    maradt.push_back(b.path().filename().string());
  }
  std::sort(maradt.begin(), maradt.end());
  EXPECT_EQ(maradt, (std::vector<std::string>{"be.txt", "fifo", "fifobol", "link.txt", "regi.txt",
                                              "uj.txt"}));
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

// A run that fits an address-space limit on one thread fits it on several:
// each thread's own heap and stack, reserved whole, once took the room the
// data needed (a two-million-row table failed on four threads and more under
// about 300 MB, at random, and passed on one; a million rows under 160 MB
// failed on sixteen).
TEST_F(Rendszer, MemoriaKorlatSzalakkal) {
#ifdef RELALG_ASAN
  GTEST_SKIP() << "an address-space limit does not work under the address sanitizer";
#else
  {
    std::ofstream f(mappa_ / "nagy.txt", std::ios::binary);
    f << "union(A, A)\n\nA(x int, y int)\n";
    for (int i = 0; i < 1000000; ++i) f << i << ", ertek" << i << '\n';
  }
  const auto korlattal = [] { korlatoz(RLIMIT_AS, rlim_t{160000} << 10); };
  for (const char* szalak : {"1", "2", "8", "16"}) {
    SCOPED_TRACE(szalak);
    const futas f = futtat({"--threads", szalak, "nagy.txt", "ki.txt"}, mappa_, korlattal);
    EXPECT_TRUE(f.kilepett && f.kod == 0) << f.kimenet;
  }
  fs::remove(mappa_ / "nagy.txt");
#endif
}

}  // namespace

#endif
