/*
 * Picks a thread count that respects the process's memory limit, and runs one background task: the
 * constructor starts it, futtat keeps whatever it throws in hiba_, and bevar joins the thread and
 * throws that on the caller's side.
 */
#include "parhuzamos.h"

#include <system_error>
#include <utility>

#include "memoria.h"

#if defined(__linux__)
#include <sched.h>
#endif

namespace relalg {

unsigned szalszam(unsigned kert) {
#if defined(__EMSCRIPTEN__)
  (void)kert;
  return 1;
#else
  if (kert != 0) return szalak_korlat_alatt(kert);
#if defined(__linux__)
  // The cores this process may run on (taskset, containers), which can be
  // fewer than the machine has.
  cpu_set_t cpuk;
  if (sched_getaffinity(0, sizeof(cpuk), &cpuk) == 0) {
    const int n = CPU_COUNT(&cpuk);
    if (n > 0) return szalak_korlat_alatt(static_cast<unsigned>(n));
  }
#endif
  const unsigned gep = std::thread::hardware_concurrency();
  return szalak_korlat_alatt(gep == 0 ? 1 : gep);
#endif
}

hatterben::hatterben(std::function<void()> f) : f_(std::move(f)) {
#if !defined(__EMSCRIPTEN__)
  try {
    szal_ = std::thread([this] { futtat(); });
    return;
  } catch (const std::system_error&) {
    // No thread: the task runs here.
  }
#endif
  futtat();
}

hatterben::~hatterben() {
#if !defined(__EMSCRIPTEN__)
  if (szal_.joinable()) szal_.join();
#endif
}

void hatterben::futtat() noexcept {
  try {
    f_();
  } catch (...) {
    hiba_ = std::current_exception();
  }
}

void hatterben::bevar() {
#if !defined(__EMSCRIPTEN__)
  if (szal_.joinable()) szal_.join();
#endif
  // Read only after the join, which makes the task's write to hiba_ visible here. The exchange
  // empties it, so a second call does not throw the same exception again.
  if (hiba_) std::rethrow_exception(std::exchange(hiba_, nullptr));
}

}  // namespace relalg
