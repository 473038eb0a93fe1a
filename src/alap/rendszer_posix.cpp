/*
 * Answers questions about paths and the console through POSIX calls, and writes an output file
 * that takes its target's place only once complete. megnyit creates a uniquely named file beside
 * the target and records its name for the signal handler; helyere closes it and renames it over
 * the target. When helyere is not called, the destructor removes it. The recorded name is one per
 * process and points into ideiglenes_, so it is cleared when that file is placed or removed.
 */
#ifndef _WIN32

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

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
    // The null output offset makes the kernel write at the descriptor's own position and advance
    // it, while honnan tracks the source separately. A call may copy less than asked, hence the
    // loop over what is left of hossz.
    const ssize_t n = copy_file_range(fd, &honnan, fd, nullptr, hossz, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // Refused before anything was copied: the file is not open for
      // reading, or this system cannot copy within a file.
      if (elso && (n == 0 || errno == EBADF || errno == EXDEV || errno == EINVAL ||
                   errno == ENOSYS || errno == EOPNOTSUPP || errno == EPERM)) {
        return ismetles::nem_megy;
      }
      // After a first successful copy part of the bytes is already in the file, so the caller can
      // no longer fall back to writing them itself.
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

namespace {

// The new output file while it is not in place: an interrupt removes it.
const char* volatile megszakitaskor_torlendo = nullptr;

extern "C" void megszakitaskor(int jel) {
  const char* ut = megszakitaskor_torlendo;
  if (ut != nullptr) unlink(ut);
  // The handler was reset on entry and the signal is not blocked: it ends
  // the program as it would have without the handler.
  raise(jel);
}

void megszakitast_figyel() {
  static bool figyel = false;
  if (figyel) return;
  figyel = true;
  for (const int jel : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction regi {};
    // A signal the process was started to ignore, as under nohup, stays ignored.
    if (sigaction(jel, nullptr, &regi) != 0 || regi.sa_handler == SIG_IGN) continue;
    struct sigaction uj {};
    uj.sa_handler = megszakitaskor;
    sigemptyset(&uj.sa_mask);
    uj.sa_flags = static_cast<int>(SA_RESETHAND | SA_NODEFER);
    sigaction(jel, &uj, nullptr);
  }
}

}  // namespace

std::FILE* csere_fajl::megnyit(const char* ut) {
  struct stat a {};
  cel_ = ut;
  bool van = false;
  if (lstat(ut, &a) == 0) {
    if (S_ISLNK(a.st_mode)) {
      // The linked file is replaced, the link stays.
      char* valodi = realpath(ut, nullptr);
      if (valodi == nullptr) return nullptr;
      cel_ = valodi;
      std::free(valodi);
      if (stat(cel_.c_str(), &a) != 0) return nullptr;
    }
    if (!S_ISREG(a.st_mode)) return nullptr;
    van = true;
  } else if (errno != ENOENT) {
    return nullptr;
  }
  int fd = -1;
  // O_EXCL refuses a name that already exists, so only EEXIST moves on to the next number; another
  // error would recur. Sharing the target's folder lets the later rename stay within one file
  // system.
  for (unsigned i = 0; fd < 0 && i < 100; ++i) {
    ideiglenes_ = cel_ + ".relalg-" + std::to_string(getpid()) + "-" + std::to_string(i);
    fd = open(ideiglenes_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return nullptr;
  megszakitast_figyel();
  megszakitaskor_torlendo = ideiglenes_.c_str();
  // The mode given to open is cut by the umask, so a replaced file's permission bits are set
  // explicitly.
  if (van) (void)fchmod(fd, a.st_mode & 0777);
  f_ = fdopen(fd, "w+b");
  if (f_ == nullptr) {
    close(fd);
    megszakitaskor_torlendo = nullptr;
    unlink(ideiglenes_.c_str());
  }
  return f_;
}

bool csere_fajl::helyere() {
  if (f_ == nullptr) return false;
  const bool zarva = std::fclose(f_) == 0;
  f_ = nullptr;
  const bool helyen = zarva && std::rename(ideiglenes_.c_str(), cel_.c_str()) == 0;
  // Cleared only after the rename, so an interrupt before it still removes the new file.
  megszakitaskor_torlendo = nullptr;
  if (!helyen) unlink(ideiglenes_.c_str());
  return helyen;
}

csere_fajl::~csere_fajl() {
  if (f_ == nullptr) return;
  std::fclose(f_);
  megszakitaskor_torlendo = nullptr;
  unlink(ideiglenes_.c_str());
}

}  // namespace relalg

#endif
