// The command line: relalg INPUT OUTPUT.
#include <cstdio>
#include <string>

#include "futtatas.h"

#ifdef _WIN32
#include <cstdlib>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

std::FILE* ifile = nullptr;
std::FILE* ofile = nullptr;

#ifdef _WIN32
constexpr bool windows = true;
#else
constexpr bool windows = false;
#endif

// Waits for a key press at the console, and only there.
void szunet() {
  std::fflush(stdout);
#ifdef _WIN32
  std::system("PAUSE");
#else
  if (isatty(STDIN_FILENO) != 0) {
    std::fputs("Nyomj Entert a kilepeshez...", stdout);
    std::fflush(stdout);
    int c;
    while ((c = std::getchar()) != EOF && c != '\n') {
    }
  }
#endif
}

int uzenettel(const std::string& uzenet) {
  std::fputs(uzenet.c_str(), stdout);
  szunet();
  return 1;
}

// True when both paths name one existing file.
bool ugyanaz(const char* be, const char* ki) {
#ifdef _WIN32
  (void)be;
  (void)ki;
  return false;
#else
  struct stat a {};
  struct stat b {};
  return stat(be, &a) == 0 && stat(ki, &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
#endif
}

bool konyvtar(const char* ut) {
#ifdef _WIN32
  (void)ut;
  return false;
#else
  struct stat a {};
  return stat(ut, &a) == 0 && S_ISDIR(a.st_mode);
#endif
}

// Opens both files; returns the message to show, or empty text.
std::string megnyit(const char* be, const char* ki) {
  std::string vissza;
  if (!konyvtar(be)) ifile = std::fopen(be, "rb");
  ofile = std::fopen(ki, "wb");
  if (ifile == nullptr) vissza = "Nem tudtam megnyitni az input fajlt!\n";
  if (ofile == nullptr) vissza = "Nem tudtam megnyitni az output fajlt!\n";
  return vissza;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return uzenettel("Nem megfelelo a parameterek szama!!\n");
  if (ugyanaz(argv[1], argv[2])) return uzenettel("A bemeneti es a kimeneti fajl ugyanaz!\n");
  const std::string hiba = megnyit(argv[1], argv[2]);
  if (!hiba.empty()) {
    if (ofile != nullptr) std::fclose(ofile);
    return uzenettel(hiba);
  }
  std::string konzol;
  int kod;
  {
    relalg::sorolvaso be(ifile);
    relalg::kimenet ki(ofile, windows);
    kod = relalg::futtat(be, ki, konzol);
  }
  if (std::fclose(ofile) != 0 && kod == 0) {
    konzol = "Nem sikerult kiirni az output fajlt!\n";
    kod = 1;
  }
  std::fclose(ifile);
  std::fputs(konzol.c_str(), stdout);
  szunet();
  return kod;
}
