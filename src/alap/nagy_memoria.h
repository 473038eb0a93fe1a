// Allocation of large, long-lived buffers (row arenas, row lists, sort
// keys). Where the system offers it, buffers of a few megabytes and up are
// backed by huge pages: loading a million rows then costs a few thousand page
// faults instead of tens of thousands, and far fewer TLB misses.
#pragma once

#include <cstddef>
#include <new>
#include <vector>

namespace relalg {

// At least `bajt` bytes; throws std::bad_alloc. Release with
// nagy_felszabadit, giving the same size.
void* nagy_foglal(std::size_t bajt);
void nagy_felszabadit(void* p, std::size_t bajt) noexcept;

template <class T>
struct nagy_foglalo {
  using value_type = T;

  nagy_foglalo() = default;
  template <class U>
  nagy_foglalo(const nagy_foglalo<U>&) noexcept {}

  T* allocate(std::size_t n) {
    if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_alloc();
    return static_cast<T*>(nagy_foglal(n * sizeof(T)));
  }
  void deallocate(T* p, std::size_t n) noexcept { nagy_felszabadit(p, n * sizeof(T)); }

  friend bool operator==(const nagy_foglalo&, const nagy_foglalo&) { return true; }
};

// A vector whose buffer comes from nagy_foglal.
template <class T>
using nagy_vektor = std::vector<T, nagy_foglalo<T>>;

}  // namespace relalg
