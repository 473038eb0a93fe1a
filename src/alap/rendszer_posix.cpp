#ifndef _WIN32

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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

bool kozonseges_fajl_vagy_nincs(const char* ut) {
  struct stat a {};
  if (stat(ut, &a) != 0) return errno == ENOENT;
  return S_ISREG(a.st_mode);
}

ismetles fajlon_belul_ismetel(std::FILE* f, std::uint64_t eleje, std::uint64_t hossz) {
#if defined(__linux__)
  const int fd = fileno(f);
  auto honnan = static_cast<off_t>(eleje);
  bool elso = true;
  while (hossz > 0) {
    const ssize_t n = copy_file_range(fd, &honnan, fd, nullptr, hossz, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // Refused before anything was copied: the file is not open for
      // reading, or this system cannot copy within a file.
      if (elso && (n == 0 || errno == EBADF || errno == EXDEV || errno == EINVAL ||
                   errno == ENOSYS || errno == EOPNOTSUPP || errno == EPERM)) {
        return ismetles::nem_megy;
      }
      return ismetles::hiba;
    }
    hossz -= static_cast<std::uint64_t>(n);
    elso = false;
  }
  return ismetles::kesz;
#else
  (void)f;
  (void)eleje;
  (void)hossz;
  return ismetles::nem_megy;
#endif
}

}  // namespace relalg

#endif
