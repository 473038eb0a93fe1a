#ifndef _WIN32

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "rendszer.h"

namespace relalg {

bool ugyanaz_a_fajl(const char* be, const char* ki) {
  struct stat a {};
  struct stat b {};
  return stat(be, &a) == 0 && stat(ki, &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool konyvtar_e(const char* ut) {
  struct stat a {};
  return stat(ut, &a) == 0 && S_ISDIR(a.st_mode);
}

void szunet() {
  std::fflush(stdout);
  if (isatty(STDIN_FILENO) == 0) return;
  std::fputs("Nyomj Entert a kilepeshez...", stdout);
  std::fflush(stdout);
  int c;
  while ((c = std::getchar()) != EOF && c != '\n') {
  }
}

bool crlf_sorvegek() { return false; }

}  // namespace relalg

#endif
