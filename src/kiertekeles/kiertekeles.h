// Evaluation of an expression tree over the loaded tables. It computes and
// returns; it writes nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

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
// throws szorzat_memoria_hiba. With `ny`, each step's result is recorded
// there as it is computed, so it holds every step made before a failure.
// Nested operators and conditions are evaluated on explicit stacks. With
// `f`, what only the operands' columns tell is suspicious goes there: a
// comparison's first argument that names no column, a constant that is a
// column's name but for blanks or case, or quoted, an order comparison of
// numbers of different lengths, names a projection does not find.
tabla kiertekel(const kifejezes_fa& fa, const kornyezet& k, const beallitasok& b,
                nyomkovetes* ny = nullptr, figyelmeztetesek* f = nullptr);

// The operands of a product left unexpanded, each sorted and without
// repeats, every row of its full width: the product's rows, sorted and
// without repeats, are each row of `elso` followed by each row of
// `masodik`, in that order.
struct szorzat_tenyezok {
  tabla elso;
  tabla masodik;
};

// The result of a whole expression, for printing.
struct kiertekelt {
  // The result; of a product left unexpanded, its header only.
  tabla t;
  // Set instead when the result is a loaded table as it was loaded (sorted,
  // without repeats): it is not copied.
  const tabla* betoltott = nullptr;
  // With `betoltott`, when the result is a selection from it left
  // unexpanded: its rows are those whose bit is set (one bit per row).
  std::optional<std::vector<std::uint64_t>> kivalasztott;
  std::optional<szorzat_tenyezok> szorzat;
};

// As kiertekel, but without a trace the result is held no more than
// printing needs: a product at the top of the expression whose operands'
// rows all have their full width is not expanded (its rows are made as they
// are printed), a selection at the top from a loaded table is left as the
// table and the rows chosen, and a loaded table is not copied.
kiertekelt kiertekel_kiirasra(const kifejezes_fa& fa, const kornyezet& k, const beallitasok& b,
                              figyelmeztetesek* f = nullptr);

}  // namespace relalg
