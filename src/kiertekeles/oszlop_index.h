// Columns found by name in constant time. A relation's column is otherwise
// found by scanning its column list, which a long condition over a wide
// relation (thousands of comparisons, a million columns) repeats for every
// name. The index is built once for the relation at hand, only when it is
// wide, and forgotten at each relation step, when the relation changes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

#include "diagnosztika.h"
#include "tabla.h"

namespace relalg {

class oszlop_index {
 public:
  // The position of the first column named `nev` in `t`, or the column
  // count when there is none (as tabla::adat_oszlop).
  std::size_t helye(const tabla& t, std::string_view nev) {
    if (!epit(t)) return t.adat_oszlop(nev);
    const auto it = m_.find(nev);
    return it == m_.end() ? t.oszlopok().size() : it->second.elso;
  }
  // How many columns of `t` are named `nev`.
  std::size_t darab(const tabla& t, std::string_view nev) {
    if (!epit(t)) {
      std::size_t n = 0;
      for (const tabla::tipus& o : t.oszlopok()) {
        if (o.nev == nev) ++n;
      }
      return n;
    }
    const auto it = m_.find(nev);
    return it == m_.end() ? 0 : it->second.darab;
  }
  // The first column of `t` whose name is `egyszeru` but for blanks and
  // letter case (egyszerusitett), or null.
  const tabla::tipus* hasonlo(const tabla& t, const std::string& egyszeru) {
    if (!epit(t)) {
      for (const tabla::tipus& o : t.oszlopok()) {
        if (egyszerusitett(o.nev) == egyszeru) return &o;
      }
      return nullptr;
    }
    if (egyszeru_.empty()) {
      for (const tabla::tipus& o : t.oszlopok()) egyszeru_.try_emplace(egyszerusitett(o.nev), &o);
    }
    const auto it = egyszeru_.find(egyszeru);
    return it == egyszeru_.end() ? nullptr : it->second;
  }
  // The relation changes: the next question builds anew.
  void elfelejt() {
    t_ = nullptr;
    m_.clear();
    egyszeru_.clear();
  }

 private:
  struct hely {
    std::size_t elso;
    std::size_t darab;
  };
  // Narrow relations are scanned: an index would cost more than it saves.
  static constexpr std::size_t szeles = 64;

  bool epit(const tabla& t) {
    const auto& o = t.oszlopok();
    if (o.size() < szeles) return false;
    if (t_ == &t && adat_ == o.data() && meret_ == o.size()) return true;
    m_.clear();
    egyszeru_.clear();
    m_.reserve(o.size());
    for (std::size_t i = 0; i < o.size(); ++i) {
      auto [it, uj] = m_.try_emplace(o[i].nev, hely{i, 0});
      ++it->second.darab;
      static_cast<void>(uj);
    }
    t_ = &t;
    adat_ = o.data();
    meret_ = o.size();
    return true;
  }

  const tabla* t_ = nullptr;
  const tabla::tipus* adat_ = nullptr;
  std::size_t meret_ = 0;
  std::unordered_map<std::string_view, hely> m_;
  // Built on the first question of hasonlo.
  std::unordered_map<std::string, const tabla::tipus*> egyszeru_;
};

}  // namespace relalg
