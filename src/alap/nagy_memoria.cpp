#include "nagy_memoria.h"

#include <cstdint>
#include <cstdlib>

#include "keret.h"

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace relalg {

#if defined(__linux__)

namespace {

constexpr std::size_t hatar = std::size_t{2} << 20;  // one huge page

// Sizes are rounded to whole small pages, not huge ones: a buffer just over a
// huge page then takes one huge page and a few small ones, not two huge ones.
constexpr std::size_t lap = 4096;
std::size_t kerekitve(std::size_t bajt) { return (bajt + lap - 1) / lap * lap; }

}  // namespace

// Large buffers are mapped directly, aligned to a huge page, and handed back
// to the system as soon as they are released.
void* nagy_foglal(std::size_t bajt) {
  keret_foglal(bajt);
  if (bajt < hatar) {
    void* p = std::malloc(bajt == 0 ? 1 : bajt);
    if (p == nullptr) {
      keret_felszabadit(bajt);
      throw std::bad_alloc();
    }
    return p;
  }
  const std::size_t meret = kerekitve(bajt);
  void* nyers =
      mmap(nullptr, meret + hatar, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (nyers == MAP_FAILED) {
    keret_felszabadit(bajt);
    throw std::bad_alloc();
  }
  const auto kezdet = reinterpret_cast<std::uintptr_t>(nyers);
  const std::uintptr_t igazitott = (kezdet + hatar - 1) / hatar * hatar;
  if (igazitott != kezdet) munmap(nyers, igazitott - kezdet);
  const std::size_t utana = kezdet + meret + hatar - (igazitott + meret);
  if (utana != 0) munmap(reinterpret_cast<void*>(igazitott + meret), utana);
  void* p = reinterpret_cast<void*>(igazitott);
  madvise(p, meret, MADV_HUGEPAGE);
  return p;
}

void nagy_felszabadit(void* p, std::size_t bajt) noexcept {
  if (p == nullptr) return;
  keret_felszabadit(bajt);
  if (bajt < hatar) {
    std::free(p);
  } else {
    munmap(p, kerekitve(bajt));
  }
}

#else

void* nagy_foglal(std::size_t bajt) {
  keret_foglal(bajt);
  void* p = std::malloc(bajt == 0 ? 1 : bajt);
  if (p == nullptr) {
    keret_felszabadit(bajt);
    throw std::bad_alloc();
  }
  return p;
}

void nagy_felszabadit(void* p, std::size_t bajt) noexcept {
  if (p == nullptr) return;
  keret_felszabadit(bajt);
  std::free(p);
}

#endif

}  // namespace relalg
