// The condition language of a selection: comparisons of a column with a
// column or a constant, combined with AND, OR and NOT.
//
// A condition decides only which rows a selection keeps, so its value is a
// set of row positions, held as one bit per row.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "kurzor.h"
#include "tabla.h"

namespace relalg {

using sorhalmaz_bitek = std::vector<std::uint64_t>;

// Reads one condition from the cursor (its word first) and evaluates it on
// `t`. Conditions nest to any depth without deep recursion. The cursor is
// left on the ")" that ends the last comparison read.
sorhalmaz_bitek feltetel_olvas(kurzor& c, const tabla& t);

// A comparison word(FIRST, SECOND), with the cursor on the "(" after the
// word: the rows for which it holds. An unknown word holds for no row but
// still reads its two arguments.
sorhalmaz_bitek logikai_eredmeny(std::string_view szo, kurzor& c, const tabla& t);

// A connective (AND, OR or NOT) whose word was just read, with the cursor on
// the "(" after it: reads its sub-conditions and combines them.
sorhalmaz_bitek logikait_vegrehajt(std::string_view szo, kurzor& c, const tabla& t);

// The connectives, combining the sets of their sub-conditions.
void exec_and(sorhalmaz_bitek& elso, const sorhalmaz_bitek& masodik);
void exec_or(sorhalmaz_bitek& elso, const sorhalmaz_bitek& masodik);
void exec_not(sorhalmaz_bitek& elso, std::size_t sorszam);

}  // namespace relalg
