#include "bemenet.h"

#include <algorithm>
#include <cstring>

namespace relalg {

namespace {
constexpr std::size_t blokk = std::size_t{1} << 18;
}

sorolvaso::sorolvaso(std::FILE* f) : f_(f) {}

sorolvaso::sorolvaso(std::string_view adat) : adat_(adat), fajl_vege_(true) {}

// Appends the next block of the file to the unread rest; false at its end.
bool sorolvaso::tolt() {
  if (fajl_vege_) return false;
  if (eleje_ != 0) {
    std::memmove(puffer_.get(), puffer_.get() + eleje_, hossz_ - eleje_);
    hossz_ -= eleje_;
    eleje_ = 0;
  }
  if (kapacitas_ - hossz_ < blokk) {
    // A line longer than the buffer: room for it and the next block.
    const std::size_t uj = std::max(2 * kapacitas_, hossz_ + blokk);
    std::unique_ptr<char[]> q(new char[uj]);
    if (hossz_ != 0) std::memcpy(q.get(), puffer_.get(), hossz_);
    puffer_ = std::move(q);
    kapacitas_ = uj;
  }
  const std::size_t n = std::fread(puffer_.get() + hossz_, 1, blokk, f_);
  hossz_ += n;
  if (n < blokk) {
    fajl_vege_ = true;
    if (std::ferror(f_) != 0) hiba_ = true;
  }
  adat_ = std::string_view(puffer_.get(), hossz_);
  return n != 0;
}

std::string_view sorolvaso::elore(std::size_t legalabb) {
  while (adat_.size() - eleje_ < legalabb && tolt()) {
  }
  for (;;) {
    const std::string_view v = adat_.substr(eleje_);
    if (fajl_vege_ && v.size() <= legalabb) return v;
    // Up to the last line feed within `legalabb` bytes, else up to the first
    // one after them (a long line).
    std::size_t lf = v.substr(0, std::min(v.size(), legalabb)).rfind('\n');
    if (lf == std::string_view::npos) lf = v.find('\n', legalabb);
    if (lf != std::string_view::npos) return v.substr(0, lf + 1);
    if (fajl_vege_) return v;
    tolt();
  }
}

bool sorolvaso::kovetkezo(std::string_view& sor) {
  std::size_t keresve = eleje_;
  for (;;) {
    const char* p = adat_.data();
    const void* lf =
        keresve < adat_.size() ? std::memchr(p + keresve, '\n', adat_.size() - keresve) : nullptr;
    if (lf != nullptr) {
      const std::size_t vege = static_cast<std::size_t>(static_cast<const char*>(lf) - p);
      std::size_t hossz = vege - eleje_;
      if (hossz > 0 && p[vege - 1] == '\r') --hossz;
      sor = adat_.substr(eleje_, hossz);
      eleje_ = vege + 1;
      return true;
    }
    const std::size_t atnezett = adat_.size() - eleje_;
    if (!tolt()) break;
    keresve = eleje_ + atnezett;
  }
  if (eleje_ >= adat_.size()) return false;
  sor = adat_.substr(eleje_);
  eleje_ = adat_.size();
  return true;
}

}  // namespace relalg
