// Evaluation of an expression tree over the loaded tables. It computes and
// returns; it writes nothing.
#pragma once

#include "beallitasok.h"
#include "diagnosztika.h"
#include "fa.h"
#include "kornyezet.h"
#include "nyomkovetes.h"
#include "tabla.h"

namespace relalg {

// Evaluates the nodes of `fa` in the order they were completed and returns
// the result of the whole expression. When reading the expression stopped
// early, every node completed before that point is evaluated first, and
// then its error is thrown (kifejezes_hiba). A product that would not fit
// throws szorzat_memoria_hiba. With `nyom`, each step's result is recorded
// there as it is computed, so it holds every step made before a failure.
// Nested operators and conditions are evaluated on explicit stacks. With
// `f`, what only the operands' columns tell is suspicious goes there: a
// comparison's first argument that names no column, a constant that is a
// column's name but for blanks or case, or quoted, an order comparison of
// numbers of different lengths, names a projection does not find.
tabla kiertekel(const kifejezes_fa& fa, const kornyezet& k, const beallitasok& b,
                nyomkovetes* nyom = nullptr, figyelmeztetesek* f = nullptr);

}  // namespace relalg
