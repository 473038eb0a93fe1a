// Warnings about input that is legal but almost surely a mistake, and the
// helpers that find what the user probably meant.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace relalg {

struct figyelmeztetes {
  // 1-based byte position in the expression line; 0 for a warning about
  // the tables.
  std::size_t pozicio = 0;
  // 1-based input line of a warning about the tables; 0 otherwise.
  std::size_t sor = 0;
  std::string szoveg;
};

// Where a run puts its warnings; a run without warnings gets none, so that
// nothing is looked for. A long list is cut: the rest is only counted.
struct figyelmeztetesek {
  static constexpr std::size_t legfeljebb = 100;
  std::vector<figyelmeztetes> lista;
  std::size_t elhagyott = 0;
  // A line with named steps: a step's copies warn alike, and a warning
  // with the text and position of one already listed is left out.
  bool ismetles_nelkul = false;

  // Whether a warning added now is shown: what only a shown warning needs
  // (the nearest name, a pass over the rows) is worked out only then.
  bool van_hely() const { return lista.size() < legfeljebb; }

  void hozzaad(std::size_t pozicio, std::size_t sor, std::string szoveg) {
    if (ismetles_nelkul) {
      for (const figyelmeztetes& m : lista) {
        if (m.pozicio == pozicio && m.sor == sor && m.szoveg == szoveg) return;
      }
    }
    if (lista.size() < legfeljebb) {
      lista.push_back({pozicio, sor, std::move(szoveg)});
    } else {
      ++elhagyott;
    }
  }
};

// The number of single-byte insertions, deletions and substitutions that
// turn a into b, or more than `korlat` once it is certainly more.
std::size_t szerkesztesi_tavolsag(std::string_view a, std::string_view b, std::size_t korlat);

// The candidate closest to `nev` by edit distance, when one is near enough
// to be a likely slip (at most 2 edits, fewer than the name's length), or
// empty text. Ties go to the first candidate.
std::string_view legkozelebbi(std::string_view nev, const std::vector<std::string_view>& jeloltek);

// The text without blanks and with ASCII letters in upper case: equal
// forms differ only by blanks and letter case.
std::string egyszerusitett(std::string_view s);

// The 1-based character position (UTF-8 sequences counted as one) of the
// 1-based byte position `bajt` of `s`.
std::size_t karakter_pozicio(std::string_view s, std::size_t bajt);

// karakter_pozicio for many positions of one text, each in constant time:
// the characters before every 64th byte are counted once, so that a step per
// node of a deeply nested expression does not rescan the line from its
// start.
class karakter_poziciok {
 public:
  explicit karakter_poziciok(std::string_view s);
  std::size_t operator()(std::size_t bajt) const;

 private:
  static constexpr std::size_t lepes = 64;
  std::string_view s_;
  // Continuation bytes before byte lepes * i.
  std::vector<std::size_t> folytatasok_;
};

}  // namespace relalg
