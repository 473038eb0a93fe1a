/*
 * Gathers output in a buffer and passes it on when room runs out, on kiurit() or at destruction.
 * After one failed file write, hiba_ stays set and later file writes are skipped.
 */
#include "kimenet.h"

#include <new>

namespace relalg {

namespace {
constexpr std::size_t puffer_meret = std::size_t{1} << 18;
}

kimenet::kimenet(std::FILE* f, bool crlf) : f_(f), crlf_(crlf) { puffer_.reserve(puffer_meret); }

kimenet::kimenet(std::string& cel, bool crlf) : cel_(&cel), crlf_(crlf) {
  puffer_.reserve(puffer_meret);
}

kimenet::~kimenet() {
  // What could not be handed over is lost; the run has reported it already,
  // or reports it from hibas().
  try {
    kiurit();
  } catch (const std::bad_alloc&) {
    hiba_ = true;
  }
}

void kimenet::kiurit_ha_kell(std::size_t kell) {
  kiurit();
  if (kell > puffer_.capacity()) puffer_.reserve(kell);
}

void kimenet::atad(std::string_view s) {
  if (cel_ != nullptr) {
    cel_->append(s);
  } else if (!hiba_) {
    if (std::fwrite(s.data(), 1, s.size(), f_) != s.size()) hiba_ = true;
  }
}

void kimenet::nagyot_ir(std::string_view s) {
  if (s.size() < puffer_.capacity()) {
    kiurit_ha_kell(s.size());
    puffer_.append(s);
    return;
  }
  // Earlier buffered bytes go first, or the large text would overtake them.
  atad(puffer_);
  puffer_.clear();
  atad(s);
}

bool kimenet::kiurit() {
  if (!puffer_.empty()) {
    atad(puffer_);
    puffer_.clear();
  }
  // fwrite can succeed while bytes still sit in the stdio buffer; flushing brings a late failure
  // into hiba_.
  if (f_ != nullptr && !hiba_ && std::fflush(f_) != 0) hiba_ = true;
  return !hiba_;
}

}  // namespace relalg
