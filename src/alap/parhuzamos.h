// Work split over threads: a fixed number of independent tasks, handed out
// in order to the calling thread and a few helpers started for them. Builds
// without threads (WebAssembly) run every task on the calling thread.
#pragma once

#include <atomic>
#include <cstddef>
#include <exception>
#include <functional>

#if !defined(__EMSCRIPTEN__)
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>
#endif

namespace relalg {

// Below this many rows a relation is parsed, sorted, copied and printed on
// the calling thread alone: on smaller tables starting threads costs more
// than it saves, and small runs then never start any.
inline constexpr std::size_t parhuzamos_kuszob = std::size_t{1} << 16;

// The threads a run may use: `kert`, or the machine's cores for 0; always
// 1 where there are no threads.
unsigned szalszam(unsigned kert);

// The threads to work on a relation of `sorok` rows with: one below
// parhuzamos_kuszob, else szalszam(kert).
inline unsigned szalak_sorokhoz(std::size_t sorok, unsigned kert) {
  return sorok < parhuzamos_kuszob ? 1 : szalszam(kert);
}

#if !defined(__EMSCRIPTEN__)
namespace reszletek {

// Up to `db` helper threads running `munkas`: fewer, or none, when no more
// can be started, and the calling thread then does what is left.
template <class M>
std::vector<std::thread> segitok(std::size_t db, const M& munkas) {
  std::vector<std::thread> r;
  try {
    r.reserve(db);
    for (std::size_t i = 0; i < db; ++i) r.emplace_back(munkas);
  } catch (...) {
  }
  return r;
}

}  // namespace reszletek
#endif

// Calls f(i) once for every i in [0, n), on up to `szalak` threads, the
// calling one among them, and returns when every call has ended. The first
// exception a call throws is thrown here once all threads have stopped; the
// tasks not yet started then do not start. When a helper thread cannot be
// started, the others do its share.
template <class F>
void parhuzamosan(std::size_t n, unsigned szalak, const F& f) {
#if !defined(__EMSCRIPTEN__)
  if (szalak > 1 && n > 1) {
    std::atomic<std::size_t> kov{0};
    std::atomic<bool> leallt{false};
    std::exception_ptr hiba;
    std::mutex zar;
    const auto munkas = [&]() noexcept {
      try {
        for (;;) {
          if (leallt.load(std::memory_order_relaxed)) return;
          const std::size_t i = kov.fetch_add(1, std::memory_order_relaxed);
          if (i >= n) return;
          f(i);
        }
      } catch (...) {
        const std::lock_guard<std::mutex> l(zar);
        if (!hiba) hiba = std::current_exception();
        leallt.store(true, std::memory_order_relaxed);
      }
    };
    std::vector<std::thread> segito_szalak =
        reszletek::segitok((szalak < n ? szalak : n) - 1, munkas);
    munkas();
    for (std::thread& t : segito_szalak) t.join();
    if (hiba) std::rethrow_exception(hiba);
    return;
  }
#else
  (void)szalak;
#endif
  for (std::size_t i = 0; i < n; ++i) f(i);
}

// Calls keszit(i, hely) for every i in [0, n) on up to `szalak` threads,
// and atvesz(i, hely) on the calling thread in the order of i, each as soon
// as keszit(i) has ended: `hely`, in [0, ablak), is the slot where task i's
// result waits, free again once atvesz(i) has returned, so that at most
// `ablak` results wait at a time. While the next result is not ready, the
// calling thread makes results too. The first exception either call throws
// is thrown here once all threads have stopped; nothing more starts then.
// (Near 80 lines, and kept whole: the makers' and the taker's waits on the
// one lock, its slots and its stop are read together or not at all.)
template <class K, class A>
void sorrendben(std::size_t n, unsigned szalak, std::size_t ablak, const K& keszit,
                const A& atvesz) {
#if !defined(__EMSCRIPTEN__)
  if (szalak > 1 && n > 1 && ablak > 1) {
    std::mutex zar;
    std::condition_variable valtozott;
    std::size_t kov = 0;
    std::size_t atvett = 0;
    // kesz[h]: the task whose result waits in slot h, or none.
    constexpr std::size_t nincs = SIZE_MAX;
    std::vector<std::size_t> kesz(ablak, nincs);
    bool leallt = false;
    std::exception_ptr hiba;
    const auto igenyelheto = [&] { return kov < n && kov < atvett + ablak; };
    // Runs task kov (the lock held on entry and on return).
    const auto keszit_egyet = [&](std::unique_lock<std::mutex>& l) {
      const std::size_t i = kov++;
      l.unlock();
      try {
        keszit(i, i % ablak);
      } catch (...) {
        l.lock();
        if (!hiba) hiba = std::current_exception();
        leallt = true;
        valtozott.notify_all();
        return;
      }
      l.lock();
      kesz[i % ablak] = i;
      valtozott.notify_all();
    };
    const auto munkas = [&]() noexcept {
      std::unique_lock<std::mutex> l(zar);
      for (;;) {
        valtozott.wait(l, [&] { return leallt || kov >= n || igenyelheto(); });
        if (leallt || kov >= n) return;
        keszit_egyet(l);
      }
    };
    std::vector<std::thread> segito_szalak =
        reszletek::segitok((szalak < n ? szalak : n) - 1, munkas);
    {
      std::unique_lock<std::mutex> l(zar);
      while (atvett < n && !leallt) {
        const std::size_t h = atvett % ablak;
        if (kesz[h] == atvett) {
          l.unlock();
          try {
            atvesz(atvett, h);
          } catch (...) {
            l.lock();
            if (!hiba) hiba = std::current_exception();
            leallt = true;
            break;
          }
          l.lock();
          kesz[h] = nincs;
          ++atvett;
          valtozott.notify_all();
        } else if (igenyelheto()) {
          keszit_egyet(l);
        } else {
          valtozott.wait(l);
        }
      }
      leallt = true;
      valtozott.notify_all();
    }
    for (std::thread& t : segito_szalak) t.join();
    if (hiba) std::rethrow_exception(hiba);
    return;
  }
#else
  (void)szalak;
  (void)ablak;
#endif
  for (std::size_t i = 0; i < n; ++i) {
    keszit(i, std::size_t{0});
    atvesz(i, std::size_t{0});
  }
}

// One task run on a thread of its own while the caller goes on; bevar()
// waits for it and throws what it threw. Where no thread can be started (or
// there are none), the task runs at once, in the constructor. The object
// waits for the task before it goes.
class hatterben {
 public:
  explicit hatterben(std::function<void()> f);
  ~hatterben();
  hatterben(const hatterben&) = delete;
  hatterben& operator=(const hatterben&) = delete;
  void bevar();

 private:
  void futtat() noexcept;
  std::function<void()> f_;
  std::exception_ptr hiba_;
#if !defined(__EMSCRIPTEN__)
  std::thread szal_;
#endif
};

}  // namespace relalg
