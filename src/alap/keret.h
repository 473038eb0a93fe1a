// The bounds of one evaluation: how much memory its large buffers (row
// arenas, row lists, hash indexes, sort keys: whatever nagy_foglal gives)
// may hold, and the moment it must end by. Every such buffer is counted as
// it is taken and given back, so the check costs a few instructions per
// buffer, never one per row; the deadline is read at each allocation and at
// each step of the evaluation, so no row loop reads the clock.
#pragma once

#include <chrono>
#include <cstddef>

namespace relalg {

using ora = std::chrono::steady_clock;

// No deadline.
inline constexpr ora::time_point nincs_hatarido = ora::time_point::max();

// The bytes nagy_foglal's buffers hold in the whole process right now.
std::size_t nagy_foglalt_bajtok();

// While it lives, the calling thread's large buffers may hold at most
// `memoria` bytes in all (0: no bound), counting what the process already
// holds, and the calling thread's evaluation ends by `hatarido`. An
// allocation beyond the bound throws memoria_hiba and one after the deadline
// idotullepes_hiba. Threads a task is split over are not bound (their
// buffers still count), so an exception is only ever thrown where the
// evaluation runs. Nested bounds restore the outer ones when they end.
class keret {
 public:
  keret(std::size_t memoria, ora::time_point hatarido);
  ~keret();
  keret(const keret&) = delete;
  keret& operator=(const keret&) = delete;

 private:
  std::size_t regi_memoria_;
  ora::time_point regi_hatarido_;
};

// Throws idotullepes_hiba when the calling thread's deadline has passed.
void hatarido_ellenoriz();

// The accounting of nagy_foglal (nagy_memoria.h): `bajt` bytes are about to
// be taken (throws as keret says, and then nothing is counted), or were
// given back.
void keret_foglal(std::size_t bajt);
void keret_felszabadit(std::size_t bajt) noexcept;

}  // namespace relalg
