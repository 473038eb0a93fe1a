#include "kimenet.h"

#include <new>

namespace relalg {

namespace {
constexpr std::size_t puffer_meret = std::size_t{1} << 18;
}

kimenet::kimenet(std::FILE* f, bool crlf)
    : f_(f), puffer_(new char[puffer_meret]), kapacitas_(puffer_meret), crlf_(crlf) {}

kimenet::kimenet(std::string& cel, bool crlf)
    : cel_(&cel), puffer_(new char[puffer_meret]), kapacitas_(puffer_meret), crlf_(crlf) {}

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
  if (kell > kapacitas_) {
    puffer_.reset(new char[kell]);
    kapacitas_ = kell;
  }
}

void kimenet::atad(std::string_view s) {
  if (cel_ != nullptr) {
    cel_->append(s);
  } else if (!hiba_) {
    if (std::fwrite(s.data(), 1, s.size(), f_) != s.size()) hiba_ = true;
  }
}

void kimenet::nagyot_ir(std::string_view s) {
  if (s.size() < kapacitas_) {
    kiurit_ha_kell(s.size());
    std::memcpy(puffer_.get() + hossz_, s.data(), s.size());
    hossz_ += s.size();
    return;
  }
  atad({puffer_.get(), hossz_});
  hossz_ = 0;
  atad(s);
}

bool kimenet::kiurit() {
  if (hossz_ != 0) {
    atad({puffer_.get(), hossz_});
    hossz_ = 0;
  }
  if (f_ != nullptr && !hiba_ && std::fflush(f_) != 0) hiba_ = true;
  return !hiba_;
}

}  // namespace relalg
