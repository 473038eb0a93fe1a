/*
 * Answers platform questions with fixed values on Windows and holds the console open.
 */
#ifdef _WIN32

#include <cstdio>
#include <cstdlib>

#include "rendszer.h"

namespace relalg {

bool ugyanaz_a_fajl(const char* be, const char* ki) {
  (void)be;
  (void)ki;
  return false;
}

bool konyvtar_e(const char* ut) {
  (void)ut;
  return false;
}

void szunet() {
  // Buffered output must come out before the prompt, which another process prints.
  std::fflush(stdout);
  std::system("PAUSE");
}

bool crlf_sorvegek() { return true; }

}  // namespace relalg

#endif
