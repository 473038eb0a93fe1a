// A set of rows compared by their encoded bytes: open addressing with
// linear probing, grown as rows are added.
#pragma once

#include <bit>
#include <cstddef>
#include <string_view>
#include <vector>

#include "sorkod.h"

namespace relalg {

class sorhalmaz {
 public:
  explicit sorhalmaz(std::size_t varhato = 0) { ujrahasit(std::bit_ceil(varhato * 2 + 16)); }

  // Adds a row; false when an equal row was already in the set.
  bool betesz(sor_h s) {
    if ((db_ + 1) * 2 > helyek_.size()) ujrahasit(helyek_.size() * 2);
    std::size_t i = sor_hash(sor_bajtok(s)) & maszk_;
    while (helyek_[i] != nullptr) {
      if (sor_egyenlo(helyek_[i], s)) return false;
      i = (i + 1) & maszk_;
    }
    helyek_[i] = s;
    ++db_;
    return true;
  }

  // The row of the set whose encoding is `bajtok`, or nullptr.
  sor_h keres(std::string_view bajtok) const {
    std::size_t i = sor_hash(bajtok) & maszk_;
    while (helyek_[i] != nullptr) {
      if (sor_bajtok(helyek_[i]) == bajtok) return helyek_[i];
      i = (i + 1) & maszk_;
    }
    return nullptr;
  }

  bool benne(sor_h s) const { return keres(sor_bajtok(s)) != nullptr; }

 private:
  void ujrahasit(std::size_t meret) {
    sorlista regi = std::move(helyek_);
    helyek_.assign(meret, nullptr);
    maszk_ = meret - 1;
    for (const sor_h s : regi) {
      if (s == nullptr) continue;
      std::size_t i = sor_hash(sor_bajtok(s)) & maszk_;
      while (helyek_[i] != nullptr) i = (i + 1) & maszk_;
      helyek_[i] = s;
    }
  }

  sorlista helyek_;
  std::size_t maszk_ = 0;
  std::size_t db_ = 0;
};

}  // namespace relalg
