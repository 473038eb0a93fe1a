// The grading batch tried from outside: a report that cannot be written is
// said, and a batch stopped by a signal keeps what it graded, its report
// closed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "folyamat.h"

namespace {

namespace fs = std::filesystem;

// A task whose wrong answers take a while each (the counterexample search
// over a product), and `db` different wrong answers after a right one.
fs::path lassu_feladat(std::size_t db, std::vector<std::string>& valaszok) {
  const fs::path mappa =
      fs::temp_directory_path() / ("relalg_javitas_kulso_" + std::to_string(getpid()));
  fs::remove_all(mappa);
  fs::create_directories(mappa / "f");
  std::ofstream m(mappa / "f" / "megoldas.txt", std::ios::binary);
  m << "project(product(R, rename(R, S(b))), a)\n\nR(a int)\n";
  for (int i = 0; i < 300; ++i) m << i << "\n";
  m.close();
  std::ofstream(mappa / "v0.txt", std::ios::binary) << "project(product(R, rename(R, S(b))), a)\n";
  valaszok = {"v0.txt"};
  for (std::size_t i = 1; i <= db; ++i) {
    const std::string nev = "v" + std::to_string(i) + ".txt";
    std::ofstream(mappa / nev, std::ios::binary)
        << "project(select(product(R, rename(R, S(b))), LT(b, " << i << ")), a)\n";
    valaszok.push_back(nev);
  }
  return mappa;
}

struct megszakitott {
  int kod = -1;
  std::string kimenet;
};

// Runs the program and sends SIGTERM once its standard output holds
// `jel`; reads on to the end.
megszakitott megszakitva_futtat(const std::vector<std::string>& parancs, const fs::path& mappa,
                                const std::string& jel) {
  megszakitott r;
  int ki[2];
  if (pipe2(ki, O_CLOEXEC) != 0) return r;
  std::vector<char*> argv;
  for (const auto& s : parancs) argv.push_back(const_cast<char*>(s.c_str()));
  argv.push_back(nullptr);
  const std::string hely = mappa.string();
  const pid_t pid = fork();
  if (pid == 0) {
    if (dup2(ki[1], STDOUT_FILENO) < 0 || chdir(hely.c_str()) != 0) _exit(126);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(ki[1]);
  bool kuldve = false;
  const auto hatarido = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  for (;;) {
    char buf[4096];
    const ssize_t n = read(ki[0], buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    r.kimenet.append(buf, static_cast<std::size_t>(n));
    if (!kuldve && r.kimenet.find(jel) != std::string::npos) {
      kill(pid, SIGTERM);
      kuldve = true;
    }
    if (std::chrono::steady_clock::now() > hatarido) kill(pid, SIGKILL);
  }
  close(ki[0]);
  int allapot = 0;
  while (waitpid(pid, &allapot, 0) < 0 && errno == EINTR) {
  }
  r.kod = WIFEXITED(allapot) ? WEXITSTATUS(allapot) : -WTERMSIG(allapot);
  return r;
}

std::size_t elofordulas(const std::string& s, const std::string& minta) {
  std::size_t n = 0;
  for (std::size_t i = s.find(minta); i != std::string::npos; i = s.find(minta, i + 1)) ++n;
  return n;
}

// SIGTERM after the first answer's part: the batch stops between two
// answers, the parts written stay, the report is closed and the exit
// status is 1. The text and the CSV report say it on their last line, the
// JSON document inside itself.
TEST(JavitasKulso, MegszakitottKotegMegtartjaAJegyeket) {
  std::vector<std::string> valaszok;
  const fs::path mappa = lassu_feladat(30, valaszok);
  struct eset {
    const char* forma;
    const char* jel;  // seen once the first answer's part is out
    const char* fej;  // one per answer's part
  };
  for (const eset& e : {eset{"text", "== v1.txt", "== v"}, eset{"csv", "v0.txt,", "\nv"},
                        eset{"json", "\"ut\": \"v1.txt\"", "\"ut\": "}}) {
    SCOPED_TRACE(e.forma);
    std::vector<std::string> p = {RELALG_PROGRAM, "--grade", "f",
                                  std::string("--report=") + e.forma};
    p.insert(p.end(), valaszok.begin(), valaszok.end());
    const megszakitott r = megszakitva_futtat(p, mappa, e.jel);
    EXPECT_EQ(r.kod, 1);
    const std::size_t reszek = elofordulas(r.kimenet, e.fej);
    EXPECT_GE(reszek, 1U);
    EXPECT_LT(reszek, valaszok.size()) << r.kimenet;
    const std::string uzenet = "A javitas megszakadt: " + std::to_string(reszek) + " valasz a " +
                               std::to_string(valaszok.size()) + "-bol";
    if (std::string(e.forma) == "json") {
      EXPECT_NE(r.kimenet.find("  ],\n  \"megszakitva\": \"" + uzenet), std::string::npos)
          << r.kimenet;
      EXPECT_TRUE(r.kimenet.ends_with("\"\n}\n")) << r.kimenet;
    } else {
      const std::size_t utolso = r.kimenet.rfind('\n', r.kimenet.size() - 2);
      EXPECT_TRUE(r.kimenet.substr(utolso + 1).starts_with(uzenet)) << r.kimenet;
    }
  }
  fs::remove_all(mappa);
}

// A report into a full device or a closed standard output: exit status 1
// and the plain run's message on the error stream.
TEST(JavitasKulso, KiirhatatlanJelentes) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  std::vector<std::string> valaszok;
  const fs::path mappa = lassu_feladat(1, valaszok);
  for (const char* atiranyitas : {" > /dev/full", " >&-"}) {
    for (const char* forma : {"text", "json"}) {
      SCOPED_TRACE(std::string(atiranyitas) + " " + forma);
      const std::vector<std::string> p = {
          "sh", "-c",
          std::string("exec \"$0\" --grade f --report=") + forma + " v0.txt v1.txt" + atiranyitas,
          RELALG_PROGRAM};
      const teszt::futas f = teszt::futtat(p, mappa, 120);
      ASSERT_TRUE(f.kilepett);
      EXPECT_EQ(f.kod, 1);
      EXPECT_EQ(f.hibakimenet, "Nem sikerult kiirni a szabvanyos kimenetre!\n");
    }
  }
  fs::remove_all(mappa);
}

}  // namespace
