// The expression cursor: a position in the expression line that only moves
// forward. Every reader of the expression goes through it, and none reads
// past the end of the line.
#pragma once

#include <cstddef>
#include <string_view>

#include "diagnosztika.h"
#include "uzenetek.h"

namespace relalg {

class kurzor {
 public:
  explicit kurzor(std::string_view parancs, std::size_t parancs_str_it = 0)
      : s_(parancs), it_(parancs_str_it) {}

  bool vege() const { return it_ >= s_.size(); }
  char most() const { return s_[it_]; }
  bool most_e(char c) const { return !vege() && s_[it_] == c; }
  // 0-based offset and 1-based position of the character under the cursor.
  std::size_t hely() const { return it_; }
  std::size_t pozicio() const { return it_ + 1; }

  // Steps over one character, whatever it is. At the end of the line, the
  // expression ends early: `vart` says what was expected.
  void lep(std::string_view vart) {
    if (vege()) varatlan_vege(vart);
    ++it_;
  }

  // Collects the characters up to, not including, the first `a` or `b`,
  // and leaves the cursor on that character; `vart` as for lep().
  std::string_view olvas_amig(char a, char b, std::string_view vart) {
    const std::size_t eleje = it_;
    while (it_ < s_.size() && s_[it_] != a && s_[it_] != b) ++it_;
    if (vege()) varatlan_vege(vart);
    return s_.substr(eleje, it_ - eleje);
  }
  std::string_view olvas_amig(char a, std::string_view vart) { return olvas_amig(a, a, vart); }
  // The same up to the first `a`, `b` or `c`.
  std::string_view olvas_amig(char a, char b, char c, std::string_view vart) {
    const std::size_t eleje = it_;
    while (it_ < s_.size() && s_[it_] != a && s_[it_] != b && s_[it_] != c) ++it_;
    if (vege()) varatlan_vege(vart);
    return s_.substr(eleje, it_ - eleje);
  }

  // Steps over every character in `mik` for as long as one stands here.
  void atugrik(std::string_view mik) {
    while (it_ < s_.size() && mik.find(s_[it_]) != std::string_view::npos) ++it_;
  }
  // The separator skip between arguments: blanks, commas and ")".
  void elvalasztok() { atugrik(" ,)"); }

  [[noreturn]] void varatlan_vege(std::string_view vart) const {
    throw kifejezes_hiba(uzenet::varatlan_vege(karakter_pozicio(s_, s_.size() + 1), vart),
                         s_.size() + 1);
  }

 private:
  std::string_view s_;
  std::size_t it_;
};

}  // namespace relalg
