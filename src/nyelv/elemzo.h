// Reading the expression line into a tree (see fa.h). Reading follows the
// language's delimiter rules exactly; it computes nothing.
#pragma once

#include <string_view>

#include "diagnosztika.h"
#include "fa.h"
#include "kornyezet.h"
#include "lepesek.h"

namespace relalg {

// Reads the whole expression. An operand that names no loaded table of `k`,
// an unknown operator, a missing "(" and an early end stop the reading; the
// tree then says where (kifejezes_fa::hiba). Nesting depth is bounded only
// by memory: nothing here recurses. With `f`, what reading alone can tell
// is suspicious goes there: a condition word that is one but for letter case
// or blanks, arguments an operator or connective does not read, text after
// the expression.
// A line that starts with a named step ("Name = E; ... FINAL") is read
// part by part (lepesek.h): one tree, each use of a step a copy of its nodes.
kifejezes_fa kifejezes_elemez(std::string_view kifejezes, const kornyezet& k,
                              figyelmeztetesek* f = nullptr);

// One part of a line: the expression that starts at `eleje` of `eddig`
// (the line up to the part's end), in either notation; with `nevek`, the
// steps it may name. Offsets and positions are into `eddig`.
kifejezes_fa kifejezes_resz_elemez(std::string_view eddig, std::size_t eleje, const kornyezet& k,
                                   figyelmeztetesek* f, const lepes_nevek* nevek);

}  // namespace relalg
