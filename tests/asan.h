// RELALG_ASAN is 1 in builds with the address sanitizer, where tests run at
// smaller sizes and skip what the sanitizer's own memory use would distort.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define RELALG_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RELALG_ASAN 1
#endif
#endif

#include <cstddef>

namespace relalg_teszt {

// The sanitizer build runs the large cases at a tenth of the size: it looks
// for memory errors, which show at that size too, and runs many times slower.
#ifdef RELALG_ASAN
inline constexpr std::size_t kicsinyites = 10;
#else
inline constexpr std::size_t kicsinyites = 1;
#endif

}  // namespace relalg_teszt
