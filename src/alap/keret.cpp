/*
 * One atomic count serves the whole process, while the bounds are thread-local and tested only
 * against their own thread's requests. A request is counted before it is tested and taken back
 * before a throw, so threads cannot both pass on the same free room.
 */
#include "keret.h"

#include <atomic>

#include "uzenetek.h"

namespace relalg {

namespace {

std::atomic<std::size_t> foglalt{0};

// The bounds of the calling thread (0 and nincs_hatarido: none).
thread_local std::size_t memoria_korlat_ = 0;
thread_local ora::time_point hatarido_ = nincs_hatarido;

}  // namespace

std::size_t nagy_foglalt_bajtok() { return foglalt.load(std::memory_order_relaxed); }

// An inner bound replaces the outer one, even with a looser value.
keret::keret(std::size_t memoria, ora::time_point hatarido)
    : regi_memoria_(memoria_korlat_), regi_hatarido_(hatarido_) {
  memoria_korlat_ = memoria;
  hatarido_ = hatarido;
}

keret::~keret() {
  memoria_korlat_ = regi_memoria_;
  hatarido_ = regi_hatarido_;
}

void hatarido_ellenoriz() {
  if (hatarido_ != nincs_hatarido && ora::now() >= hatarido_) throw idotullepes_hiba();
}

void keret_foglal(std::size_t bajt) {
  const std::size_t elotte = foglalt.fetch_add(bajt, std::memory_order_relaxed);
  // With limit 100 and 90 held, 20 more fails and the count returns to 90; the second test catches
  // a sum that wraps around.
  if (memoria_korlat_ != 0 && (elotte + bajt > memoria_korlat_ || elotte + bajt < elotte)) {
    foglalt.fetch_sub(bajt, std::memory_order_relaxed);
    throw memoria_hiba();
  }
  if (hatarido_ != nincs_hatarido && ora::now() >= hatarido_) {
    foglalt.fetch_sub(bajt, std::memory_order_relaxed);
    throw idotullepes_hiba();
  }
}

void keret_felszabadit(std::size_t bajt) noexcept {
  foglalt.fetch_sub(bajt, std::memory_order_relaxed);
}

}  // namespace relalg
