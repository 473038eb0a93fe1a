// The relational operators, computed on operands already read from the
// expression. Each returns a new relation; the operands are left as they are.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "fejlec_algebra.h"
#include "tabla.h"

namespace relalg {

// The rows of `elso` followed by the rows of `masodik`, under the name and
// columns of `elso`. Nothing is removed. Many sorted rows are merged on up
// to `szalak` threads, with the same result.
tabla exec_union(tabla elso, const tabla& masodik, unsigned szalak = 1);
// The same for a first operand that is kept as it is (a loaded table): its
// rows are not copied first.
tabla exec_union_megtartva(const tabla& elso, const tabla& masodik, unsigned szalak = 1);

// The rows of `elso` equal to no row of `masodik`, in their order (on up to
// `szalak` threads, with the same result).
tabla exec_minu(tabla elso, const tabla& masodik, unsigned szalak = 1);

// Every row of `elso` joined with every row of `masodik`, the first operand
// varying slowest; each row padded with empty values or cut to the sum of
// the two column counts. Named like `elso`.
// Throws szorzat_memoria_hiba, before anything is allocated, when the result
// would not fit in `korlat` bytes beside what the run already holds.
tabla exec_prod(const tabla& elso, const tabla& masodik, std::size_t korlat);

// The product's relation without rows: named like `elso`, the columns of
// `elso` then those of `masodik`.
tabla szorzat_fejlec(const tabla& elso, const tabla& masodik);

// Throws szorzat_memoria_hiba when the product of the two would not fit in
// `korlat` bytes beside what the run already holds, as exec_prod does.
void szorzat_ellenoriz(const tabla& elso, const tabla& masodik, std::size_t korlat);

// True when every row has exactly as many values as the relation columns.
bool teljes_szelessegu(const tabla& t);

// Keeps, for each name in `nevek`, the first column of that name, in the
// operand's column order. Rows are not merged.
tabla exec_proj(tabla t, const std::vector<std::string_view>& nevek);

// The same in two steps: which columns a projection keeps (one flag per
// column, from megmarado_oszlopok in fejlec_algebra.h), and the projection
// keeping those.
tabla exec_proj(tabla t, const std::vector<char>& marad);
// The same for an operand that is kept as it is: its rows are not copied
// first.
tabla exec_proj_megtartva(const tabla& t, const std::vector<char>& marad);
// True when a projection keeps every column: it leaves the relation as it is.
bool mind_megmarad(const std::vector<char>& marad);

// Renames the relation and its columns by position after a new-name text
// such as "B(p, q)" (its closing parenthesis included), as atnevezett in
// fejlec_algebra.h says.
tabla exec_ren(tabla t, std::string_view uj_nev);

// Keeps the rows whose bit is set in `sorok` (one bit per row, in order).
tabla exec_sel(tabla t, const std::vector<std::uint64_t>& sorok);
// The same for an operand that is kept as it is: only the kept rows are
// copied.
tabla exec_sel_megtartva(const tabla& t, const std::vector<std::uint64_t>& sorok);

// ---- The operators defined by the six above (see the reference) ---------
// Each is computed without building a product where it can be: the rows that
// agree on the common columns are found through a hash index of the second
// operand's keys. The result is the definition's, row for row.

// Natural join on the common columns `k` (kozos_oszlopai, already checked
// for ambiguity): the first operand's columns, then the second's own. Rows
// that lack some of their columns (after a union of different widths) are
// joined as the definition says, through the product (`korlat` as there).
tabla exec_join(const tabla& elso, const tabla& masodik, const kozos_oszlopok& k,
                std::size_t korlat);

// What a theta join's condition is tested on: the product's rows whose
// first-operand columns `elso_kulcs` equal the second-operand columns
// `masodik_kulcs` pairwise (the equalities the condition requires), under
// the product's header; given pairs, every row of both operands has all its
// columns (teljes_szelessegu). Without pairs, the whole product (`korlat` as
// there).
tabla illesztes_jeloltjei(const tabla& elso, const tabla& masodik,
                          const std::vector<std::size_t>& elso_kulcs,
                          const std::vector<std::size_t>& masodik_kulcs, std::size_t korlat);

// The rows of `elso` equal to a row of `masodik`, in their order.
tabla exec_inter(tabla elso, const tabla& masodik);

// The rows of `elso` that agree with some row of `masodik` on every common
// column (`anti`: with none), in their order; without common columns, every
// row when `masodik` has a row (`anti`: when it has none).
tabla exec_semi(tabla elso, const tabla& masodik, const kozos_oszlopok& k, bool anti);

// Division: the value combinations of the first operand's other columns
// that occur in it together with every row of `masodik` (every column of
// `masodik` is common, checked by the caller). An empty `masodik` gives
// every combination of the first operand.
tabla exec_div(const tabla& elso, const tabla& masodik, const kozos_oszlopok& k);

}  // namespace relalg
