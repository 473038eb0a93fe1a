// The warnings about the expression that only the operands can tell: a
// comparison's first argument that names no column, a constant that is a
// column's name but for blanks or case, quoted, or with blanks at an end, a
// comparison whose pairs order differently as text than as numbers or as
// the alphabet, a column compared with itself or named twice in its operand,
// a constant no value meets but for case, accents, leading zeros or an SQL
// wildcard, an empty constant, a decimal comma, a constant one edit from a
// column's name, names a projection does not find or lists out of order
// before a rename, a rename whose list is too long or does not read, and a
// union, minus or intersect of different widths or of one set of names in
// two orders. The evaluator asks before each step; the texts are the
// messages module's.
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
  // The comparison `c` of column `bal` of `t` with its constant, once
  // evaluated: `talalat` rows hold.
  void konstans_eredmenyt_nez(const csomopont& c, const tabla& t, std::size_t bal,
                              std::size_t talalat);
  // The rename `c` of `t`.
  void atnevezest_nez(const csomopont& c, const tabla& t);
  // The union, minus or intersect `c` of `elso` and `masodik`.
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
  // The constant `masodik` of the comparison `c` with column `bal` of `t`.
  void konstanst_nez(const csomopont& c, std::string_view masodik, const tabla& t, std::size_t bal,
                     oszlop_index& ix);
  // A name found more than once among the columns of `t`.
  void ismetlodot_nez(std::string_view nev, const tabla& t, oszlop_index& ix);
  // A constant of an order comparison, or of an equality no value meets,
  // within one edit of a column's name.
  bool oszlopnevszerut_nez(std::string_view masodik, const tabla& t, std::size_t bal,
                           bool egyenloseg, bool nincs_egyezes);

  const kifejezes_fa& fa_;
  figyelmeztetesek& f_;
  // The projections that keep their columns in another order than listed:
  // the node, the kept names as listed and in the relation's order. A
  // later rename gives names by position.
  struct vetitesi_sorrend {
    const csomopont* c;
    std::vector<std::string> felsorolt;
    std::vector<std::string> valodi;
  };
  std::vector<vetitesi_sorrend> vetitesek_;
  // The last comparison already warned about its constant.
  const csomopont* konstans_jelezve_ = nullptr;
};

}  // namespace relalg
