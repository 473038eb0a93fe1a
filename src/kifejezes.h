// Evaluation of the expression line: operator names, operands, nesting.
#pragma once

#include <string_view>

#include "kimenet.h"
#include "kornyezet.h"
#include "tabla.h"

namespace relalg {

enum class muvelet : unsigned char { unio, kulonbseg, szorzat, vetites, atnevezes, kivalasztas };

// True for the fifteen keywords: the six operator names and the nine
// condition words.
bool parancs_e(std::string_view str);

// Evaluates the operator `m` whose "(" is under the cursor and returns its
// result, with the cursor on the ")" that ended its last argument. Nested
// operators are evaluated on an explicit stack, so nesting depth is bounded
// only by memory.
tabla parancsot_vegrehajt(muvelet m, kornyezet& k);

// Evaluates the whole expression from the cursor and prints the result.
// Throws kifejezes_hiba for an expression it cannot evaluate.
void parancsok_vegrehajtasa(kornyezet& k, kimenet& ki);

}  // namespace relalg
