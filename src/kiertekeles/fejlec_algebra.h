// What each operator makes of its operands' headers: the result's name and
// columns, and how a projection's names find their columns (one name finds
// its column through oszlop_helye, tabla.h). The operators and the evaluator
// work them out here, and so does the SQL translation, so that a query's
// columns are the program's by construction.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "fa.h"
#include "kornyezet.h"
#include "kulcsszavak.h"
#include "tabla.h"

namespace relalg {

using oszloplista = std::vector<tabla::tipus>;

// A relation's header: its name and its columns, without rows.
struct fejlec {
  std::string nev;
  oszloplista oszlopok;
};

fejlec fejlece(const tabla& t);

// Product: the columns of the first operand, then those of the second; the
// result is named like the first.
oszloplista szorzat_oszlopai(const oszloplista& elso, const oszloplista& masodik);

// Projection: which columns a projection on `nevek` keeps (one flag per
// column: for each name the first column of that name), and the kept
// columns in their order.
std::vector<char> megmarado_oszlopok(const oszloplista& oszlopok,
                                     const std::vector<std::string_view>& nevek);
oszloplista vetitett_oszlopok(const oszloplista& oszlopok, const std::vector<char>& marad);

// Rename: the header after a new-name text such as "B(p, q)" (its closing
// parenthesis included): the relation takes the name, its columns the
// names by position; columns past the list keep theirs, names past the
// columns are dropped.
fejlec atnevezett(fejlec regi, std::string_view uj_nev);

// The columns that a natural join, a semijoin, an antijoin and a division
// match on: those named the same in both operands.
struct kozos_oszlopok {
  // Pairwise, in the second operand's column order: a common column's
  // position in the first operand and in the second.
  std::vector<std::size_t> elso;
  std::vector<std::size_t> masodik;
  // One flag per column of the second operand: 1 when the first has no
  // column of its name.
  std::vector<char> masodik_sajat;
  // A common name that one operand has more than once (the first such, in
  // the first operand's column order, then in the second's), which leaves
  // the match ambiguous: empty when there is none. `ketertelmu_masodikban`
  // says which operand repeats it.
  std::string ketertelmu;
  bool ketertelmu_masodikban = false;
};
kozos_oszlopok kozos_oszlopai(const oszloplista& elso, const oszloplista& masodik);

// The same for the operator node `c` of `fa` (a natural join, a semijoin, an
// antijoin or a division), as evaluation and the SQL translation both need
// it: throws kifejezes_hiba for an ambiguous common column (at the operand
// that repeats it) and, for a division, for a column of the second operand
// that the first does not have (at the second operand).
kozos_oszlopok kozos_oszlopai(const kifejezes_fa& fa, const csomopont& c, const oszloplista& elso,
                              const oszloplista& masodik);

// Works out the header of every relation step of `fa` that was read whole
// (all of them, unless reading stopped early) from the loaded tables of
// `k`, in the order of evaluation, and throws at the first
// step whose operands' headers its operator refuses, as evaluation would
// (kozos_oszlopai): so that a run that is not evaluated (--sql) stops with
// the same message before it refuses anything of its own.
void fejlecet_ellenoriz(const kifejezes_fa& fa, const kornyezet& k);

// Natural join: the first operand's columns in order, then the second's
// columns whose names the first does not have, in their order.
oszloplista illesztes_oszlopai(const oszloplista& elso, const oszloplista& masodik,
                               const kozos_oszlopok& k);

// Division: which of the first operand's columns the result keeps, those
// that are not common (one flag per column, for vetitett_oszlopok); and the
// first column of the second operand that the first does not have, which
// division refuses (the number of its columns when there is none).
std::vector<char> hanyados_marad(const oszloplista& elso, const kozos_oszlopok& k);
std::size_t hianyzo_oszlop(const kozos_oszlopok& k);

// The number of columns of the result of `m`, from its operands' (`masodik`
// for the product and the join, `nevek` the length of a projection's list):
// an upper bound for the projection, whose names may repeat or be missing,
// for the natural join (the common columns are counted once) and for the
// division (the second operand's columns are left out).
std::size_t eredmeny_szelessege(muvelet m, std::size_t elso, std::size_t masodik,
                                std::size_t nevek);

}  // namespace relalg
