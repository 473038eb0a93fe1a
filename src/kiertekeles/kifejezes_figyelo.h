// The warnings about the expression that only the operands can tell: a
// comparison's first argument that names no column, a constant that is a
// column's name but for blanks or case, quoted, or with blanks at an end, a
// comparison whose pairs order differently as text than as numbers or as
// the alphabet, a column compared with itself or named twice in its operand,
// names a projection does not find or lists out of order, a rename whose
// list does not fit, and a union or minus of different widths. The
// evaluator asks before each step; the texts are the messages module's.
//
// Each warning names what makes the query almost surely unintended on
// these rows: a correct query never shows it, so when the data do not
// decide, nothing is said.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "diagnosztika.h"
#include "fa.h"
#include "oszlop_index.h"
#include "tabla.h"

namespace relalg {

class kifejezes_figyelo {
 public:
  kifejezes_figyelo(const kifejezes_fa& fa, figyelmeztetesek& f) : fa_(fa), f_(f) {}

  // The comparison `c` over the rows of `t`, its arguments' columns found
  // at `bal` and `jobb` (the column count: none); `ix` finds `t`'s columns.
  void hasonlitast_nez(const csomopont& c, const tabla& t, std::size_t bal, std::size_t jobb,
                       oszlop_index& ix);
  // The projection `c` of `t` on `nevek`.
  void vetitest_nez(const csomopont& c, const std::vector<std::string_view>& nevek, const tabla& t,
                    oszlop_index& ix);
  // The rename `c` of `t`.
  void atnevezest_nez(const csomopont& c, const tabla& t);
  // The union or minus `c` of `elso` and `masodik`.
  void szelesseget_nez(const csomopont& c, const tabla& elso, const tabla& masodik);
  // A join, semijoin or antijoin `c` whose operands have no common column.
  void illesztest_nez(const csomopont& c);

 private:
  // A warning at `hol`, a part of the expression line.
  void figyelmeztet(std::string_view hol, std::string szoveg);
  std::string_view szovege(const csomopont& c) const {
    return fa_.kifejezes.substr(c.eleje, c.vege - c.eleje);
  }
  // The order comparison `c` of column `bal` with column `jobb` (or, when
  // `jobb` is past the columns, with the encoded constant `konstans`).
  void sorrendet_nez(const csomopont& c, const tabla& t, std::size_t bal, std::size_t jobb,
                     std::string_view konstans);
  // The constant `masodik` compared with column `bal` of `t`.
  void konstanst_nez(std::string_view masodik, const tabla& t, std::size_t bal, oszlop_index& ix);
  // A name found more than once among the columns of `t`.
  void ismetlodot_nez(std::string_view nev, const tabla& t, oszlop_index& ix);

  const kifejezes_fa& fa_;
  figyelmeztetesek& f_;
};

}  // namespace relalg
