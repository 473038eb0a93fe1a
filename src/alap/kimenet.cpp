#include "kimenet.h"

#include <new>

#include "rendszer.h"

namespace relalg {

namespace {
constexpr std::size_t puffer_meret = std::size_t{1} << 18;
}

kimenet::kimenet(std::FILE* f, bool crlf)
    : f_(f),
      kezdo_(std::ftell(f)),
      puffer_(new char[puffer_meret]),
      kapacitas_(puffer_meret),
      crlf_(crlf) {}

kimenet::kimenet(std::string& cel, bool crlf)
    : cel_(&cel),
      kezdo_(static_cast<std::int64_t>(cel.size())),
      puffer_(new char[puffer_meret]),
      kapacitas_(puffer_meret),
      crlf_(crlf) {}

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
  atadott_ += s.size();
}

bool kimenet::ismetel(std::uint64_t eleje, std::uint64_t hossz) {
  if (kezdo_ < 0 || eleje + hossz > pozicio()) return false;
  if (!kiurit()) return true;  // the failure is reported as it is
  const std::uint64_t honnan = static_cast<std::uint64_t>(kezdo_) + eleje;
  if (cel_ != nullptr) {
    // Bytes held in memory: their offsets fit its size type. Room first, so
    // that the copy's source stays where it is.
    const auto n = static_cast<std::size_t>(hossz);
    cel_->reserve(cel_->size() + n);
    cel_->append(cel_->data() + static_cast<std::size_t>(honnan), n);
  } else {
    switch (fajlon_belul_ismetel(f_, honnan, hossz)) {
      case ismetles::kesz:
        break;
      case ismetles::nem_megy:
        return false;
      case ismetles::hiba:
        hiba_ = true;
        break;
    }
  }
  atadott_ += hossz;
  return true;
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
