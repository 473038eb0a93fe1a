// The condition language of a selection, evaluated: comparisons of a column
// with a column or a constant, combined with AND, OR and NOT.
//
// A condition decides only which rows a selection keeps, so its value is a
// set of row positions, held as one bit per row.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "kulcsszavak.h"
#include "tabla.h"

namespace relalg {

// Whether a comparison `h` holds for an outcome `r` of a three-way compare
// (negative, zero, positive).
inline bool teljesul(hasonlitas h, int r) {
  switch (h) {
    case hasonlitas::eq:
      return r == 0;
    case hasonlitas::neq:
      return r != 0;
    case hasonlitas::lt:
      return r < 0;
    case hasonlitas::lte:
      return r <= 0;
    case hasonlitas::gt:
      return r > 0;
    case hasonlitas::gte:
      return r >= 0;
  }
  return false;
}

using sorhalmaz_bitek = std::vector<std::uint64_t>;

// Whether row `i` is in the set. A selection's rows reach the output along
// three paths, and each tests its rows with this: computed from a relation of
// its own (exec_sel, in place), from a loaded table (exec_sel_megtartva, the
// rows copied), or, at the top of the expression, printed straight from the
// loaded table without being held (kivalasztva_kiir).
inline bool benne_van(const std::uint64_t* bitek, std::size_t i) {
  return ((bitek[i / 64] >> (i % 64)) & 1U) != 0;
}

// The rows of `t` for which word(elso, masodik) holds; `h` is null for a
// word that is no comparison, which holds for no row. The first value names
// a column; the second is the column of that name when there is one, and
// otherwise a constant.
sorhalmaz_bitek logikai_eredmeny(const kulcsszo* h, std::string_view elso, std::string_view masodik,
                                 const tabla& t);
// The same with the columns found already: `bal` the first value's, `jobb`
// the second's (the column count of `t` when it names none: a constant).
sorhalmaz_bitek logikai_eredmeny(const kulcsszo* h, std::size_t bal, std::size_t jobb,
                                 std::string_view masodik, const tabla& t);

// The set of all `sorszam` rows.
sorhalmaz_bitek minden_sor(std::size_t sorszam);

// Combines into `elso` the value of a connective: AND and OR with `masodik`,
// NOT alone (then `masodik` is not read); `sorszam` is the number of rows.
void logikait_vegrehajt(osszekoto o, sorhalmaz_bitek& elso, const sorhalmaz_bitek& masodik,
                        std::size_t sorszam);

// The number of rows in a set.
std::size_t elemszam(const sorhalmaz_bitek& s);

}  // namespace relalg
