// Reading the expression line into a tree (see fa.h). Reading follows the
// language's delimiter rules exactly; it computes nothing.
#pragma once

#include <string_view>

#include "diagnosztika.h"
#include "fa.h"
#include "kornyezet.h"

namespace relalg {

// Reads the whole expression. An operand that names no loaded table of `k`,
// an unknown operator, a missing "(" and an early end stop the reading; the
// tree then says where (kifejezes_fa::hiba). Nesting depth is bounded only
// by memory: nothing here recurses. With `f`, what reading alone can tell
// is suspicious goes there: a condition word that is one but for letter case
// or blanks, arguments an operator or connective does not read, text after
// the expression.
kifejezes_fa kifejezes_elemez(std::string_view kifejezes, const kornyezet& k,
                              figyelmeztetesek* f = nullptr);

}  // namespace relalg
