#include "memoria.h"

#include <cstdlib>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/resource.h>
#include <unistd.h>
#endif
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace relalg {

namespace {

#ifndef _WIN32
// A resource limit of the process, or 0 when it is not set.
double rlimit_erteke(int fajta) {
  rlimit k{};
  if (getrlimit(fajta, &k) != 0 || k.rlim_cur == RLIM_INFINITY) return 0;
  return static_cast<double>(k.rlim_cur);
}

// The lower of the address-space and data limits, or 0 when neither is set.
double rendszer_korlat() {
  const double a = rlimit_erteke(RLIMIT_AS);
  const double d = rlimit_erteke(RLIMIT_DATA);
  if (a == 0 || (d != 0 && d < a)) return d;
  return a;
}
#endif

}  // namespace

std::size_t memoria_korlat(std::size_t beallitott) {
  if (beallitott != 0) return beallitott;
  double fizikai = 0;
#ifdef _WIN32
  MEMORYSTATUSEX allapot{};
  allapot.dwLength = sizeof allapot;
  if (GlobalMemoryStatusEx(&allapot) != 0) fizikai = static_cast<double>(allapot.ullTotalPhys);
#else
  const long lapok = sysconf(_SC_PHYS_PAGES);
  const long lapmeret = sysconf(_SC_PAGE_SIZE);
  if (lapok > 0 && lapmeret > 0)
    fizikai = static_cast<double>(lapok) * static_cast<double>(lapmeret);
#endif
  if (fizikai <= 0) fizikai = 4.0 * 1024 * 1024 * 1024;
#ifndef _WIN32
  const double korlat = rendszer_korlat();
  if (korlat > 0 && korlat < fizikai) fizikai = korlat;
#endif
  return static_cast<std::size_t>(fizikai * 0.75);
}

void korlat_alatt_kozos_kupac() {
#if defined(__GLIBC__)
  if (rendszer_korlat() > 0) mallopt(M_ARENA_MAX, 1);
#endif
}

unsigned szalak_korlat_alatt(unsigned szalak) {
#ifndef _WIN32
  // The limit is read once: it is the process's own and does not change.
  static const double korlat = rendszer_korlat();
  if (korlat > 0) {
    constexpr double szalankent = 32.0 * 1024 * 1024;
    const double legfeljebb = korlat / szalankent < 1 ? 1 : korlat / szalankent;
    if (static_cast<double>(szalak) > legfeljebb) return static_cast<unsigned>(legfeljebb);
  }
#endif
  return szalak;
}

bool szorzat_elfer(std::size_t a_sorok, std::size_t b_sorok, std::size_t a_bajt, std::size_t b_bajt,
                   std::size_t oszlopszam, std::size_t foglalt, std::size_t korlat) {
  const double sorok = static_cast<double>(a_sorok) * static_cast<double>(b_sorok);
  // Each result row: its handle, its length word, both operands' bytes, and
  // room for padding values.
  const double bajtok = sorok * (8.0 + 4.0 + 2.0 * static_cast<double>(oszlopszam)) +
                        static_cast<double>(a_bajt) * static_cast<double>(b_sorok) +
                        static_cast<double>(b_bajt) * static_cast<double>(a_sorok);
  return sorok < 2147483647.0 &&
         bajtok + static_cast<double>(foglalt) < static_cast<double>(korlat);
}

}  // namespace relalg
