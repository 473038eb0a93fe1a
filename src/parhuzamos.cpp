/*
 * Turns a requested thread count, where 0 means unset, into at least one.
 */
#include "parhuzamos.h"

namespace relalg {

unsigned szalszam(unsigned kert) {
#if defined(__EMSCRIPTEN__)
  (void)kert;
  return 1;
#else
  if (kert != 0) return kert;
  const unsigned gep = std::thread::hardware_concurrency();
  return gep == 0 ? 1 : gep;
#endif
}

}  // namespace relalg
