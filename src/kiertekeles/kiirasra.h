// Evaluation for printing: the result of a whole expression held no more than
// printing needs. A product at the top whose operands' rows all have their
// full width is not expanded (its rows are made as they are printed), a
// selection at the top from a loaded table is left as the table and the rows
// chosen, and a loaded table is not copied. The writers print any of these
// shapes with one call (eredmeny_kiir in kiiro.h).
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

// As kiertekel (kiertekeles.h), the result held as said above. With a trace
// (`nyom`), every step is computed and recorded, the result included, and it
// is returned in `t`.
kiertekelt kiertekel_kiirasra(const kifejezes_fa& fa, const kornyezet& k, const beallitasok& b,
                              nyomkovetes* nyom = nullptr, figyelmeztetesek* f = nullptr);

}  // namespace relalg
