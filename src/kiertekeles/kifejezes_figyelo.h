// The warnings about the expression that only the operands' columns can
// tell: a comparison's first argument that names no column, a constant that
// is a column's name but for blanks or case, or quoted, an order comparison
// of numbers of different lengths, names a projection does not find. The
// evaluator asks before each comparison and projection; the texts are the
// messages module's.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "diagnosztika.h"
#include "fa.h"
#include "tabla.h"

namespace relalg {

class kifejezes_figyelo {
 public:
  kifejezes_figyelo(const kifejezes_fa& fa, figyelmeztetesek& f) : fa_(fa), f_(f) {}

  // The comparison `c` over the rows of `t`.
  void hasonlitast_nez(const csomopont& c, const tabla& t);
  // The projection `c` of `t` on `nevek`.
  void vetitest_nez(const csomopont& c, const std::vector<std::string_view>& nevek, const tabla& t);
  // A join, semijoin or antijoin `c` whose operands have no common column.
  void illesztest_nez(const csomopont& c);

 private:
  // A warning at `hol`, a part of the expression line.
  void figyelmeztet(std::string_view hol, std::string szoveg);

  const kifejezes_fa& fa_;
  figyelmeztetesek& f_;
};

}  // namespace relalg
