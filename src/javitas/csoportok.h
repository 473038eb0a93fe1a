// A class's answers grouped by meaning: answers that agree on every data set,
// given and generated, form one group. Answers arrive one by one (reports
// are written as they are graded), so each gets its group as it arrives and
// keeps it: group 1 is the reference's meaning (answers right on every
// line), the others are numbered 2, 3, ... in the order their first answer
// came. It computes and returns.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fa.h"
#include "feladat.h"
#include "javitas.h"
#include "kornyezet.h"
#include "tabla.h"

namespace relalg {

// The fingerprint of an answer's result `kapott` on a data set whose
// expected result is `vart`: its column names and its rows, both taken in
// the expected column order as grading compares them (mod). Two results
// grading would call the same have the same fingerprint; two different ones
// a different one but for a chance of one in 2^64.
std::uint64_t eredmeny_ujjlenyomata(const tabla& vart, const tabla& kapott, oszlop_egyeztetes mod);

// The group of the reference's meaning.
inline constexpr unsigned megoldas_csoportja = 1;

class csoportosito {
 public:
  explicit csoportosito(const feladat& f);
  ~csoportosito();
  csoportosito(const csoportosito&) = delete;
  csoportosito& operator=(const csoportosito&) = delete;

  // The group of the graded answer `v`, the answers before it given theirs.
  // An answer right on every line is in group 1 (when the task searches
  // generated databases and `v` has no generated line, the search between
  // it and the reference decides too). An answer whose file could
  // not be read is in the group of such answers. Any other joins the first
  // earlier group whose first answer has the same fingerprint on every
  // given data set (a failing evaluation: its message) and, when the task
  // searches generated databases, from which that search finds no
  // difference (an answer that cannot be read as an expression is decided by
  // its fingerprints alone); else it opens a new group.
  unsigned besorol(const valasz_eredmeny& v);

 private:
  struct lenyomat {
    unsigned char fajta;
    std::uint64_t ertek;
    bool operator==(const lenyomat&) const = default;
  };
  struct csoport {
    unsigned szam;
    std::vector<lenyomat> lenyomatok;
    // The first answer's expression (the tree reads it) and its tree, read
    // against minta_, when it reads.
    std::unique_ptr<std::string> kifejezes;
    std::optional<kifejezes_fa> fa;
  };

  std::vector<lenyomat> lenyomatai(const valasz_eredmeny& v) const;
  // Whether the search over generated databases tells the two apart.
  bool kulonbozik(const kifejezes_fa& a, const kifejezes_fa& b) const;

  const feladat& f_;
  // The tables the trees are read against: the public data set, or the
  // headers alone when the task has none.
  kornyezet minta_;
  // The reference read against minta_, for answers graded without the
  // generated line.
  std::optional<kifejezes_fa> megoldas_;
  std::vector<csoport> csoportok_;
  unsigned olvashatatlan_ = 0;
  unsigned kovetkezo_ = megoldas_csoportja + 1;
};

}  // namespace relalg
