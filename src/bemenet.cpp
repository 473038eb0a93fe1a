/*
 * Hands out input line by line as views into one block of text, either the caller's memory or a
 * buffer refilled from a file. When no line end is found in the unread text, the buffer is topped
 * up and the search resumes. A view from a file is good only until the next call, since a refill
 * moves the text.
 */
#include "bemenet.h"

#include <cstring>

namespace relalg {

namespace {
constexpr std::size_t blokk = std::size_t{1} << 18;
}

sorolvaso::sorolvaso(std::FILE* f) : f_(f) {}

// Marked as at its end from the start, so f_ is never read.
sorolvaso::sorolvaso(std::string_view adat) : adat_(adat), fajl_vege_(true) {}

// Appends the next block of the file to the unread rest; false at its end.
bool sorolvaso::tolt() {
  if (fajl_vege_) return false;
  if (eleje_ != 0) {
    // Drops the lines already handed out, so the buffer holds little more than one block plus an
    // unfinished line.
    puffer_.erase(0, eleje_);
    eleje_ = 0;
  }
  const std::size_t regi = puffer_.size();
  puffer_.resize(regi + blokk);
  const std::size_t n = std::fread(puffer_.data() + regi, 1, blokk, f_);
  puffer_.resize(regi + n);
  // A short read means the end or an error; only ferror tells them apart.
  if (n < blokk) {
    fajl_vege_ = true;
    if (std::ferror(f_) != 0) hiba_ = true;
  }
  // Needed even when nothing was read, as the erase and resize above leave the old view stale.
  adat_ = puffer_;
  return n != 0;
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
      // For "ab\r\n" the line end is at 3, and the length drops from 3 to 2.
      if (hossz > 0 && p[vege - 1] == '\r') --hossz;
      sor = adat_.substr(eleje_, hossz);
      eleje_ = vege + 1;
      return true;
    }
    const std::size_t atnezett = adat_.size() - eleje_;
    if (!tolt()) break;
    // The refill moved eleje_ to 0, so the position is rebuilt from it; text already searched is
    // not searched again.
    keresve = eleje_ + atnezett;
  }
  if (eleje_ >= adat_.size()) return false;
  sor = adat_.substr(eleje_);
  eleje_ = adat_.size();
  return true;
}

}  // namespace relalg
