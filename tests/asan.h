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
