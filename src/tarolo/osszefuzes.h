// Rows each made of a row of a first relation followed by a tail from a row
// of a second (the whole row, or some of its values): the rows of a product,
// a natural join and a theta join's candidates. The builder stores them in
// the result's arena and finds out itself whether they come out sorted and
// free of repeats, so that no operator has to say so. They do when the first
// relation is sorted and
// - its rows are taken in their order, and none after a row that is a proper
//   prefix of it (a row of fewer values: each ends with a terminator, so a
//   row of as many values is never a prefix of another), so that the rows
//   made of two of them are ordered as these are, whatever follows;
// - the tails of one row of the first come in increasing order: rows of a
//   sorted second relation in their order, or tails found to increase.
// The checks cost a few comparisons of positions per row, and one of bytes
// where a row of the first is taken after a shorter one or a tail of bytes
// follows another.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "sorkod.h"
#include "tabla.h"

namespace relalg {

class osszefuzott_sorok {
 public:
  // Rows of `elso` followed by tails from rows of `masodik`, stored in the
  // arena of `ide` (the relation they are for, given them with
  // tabla::sorokat_allit); room is made for `varhato` rows.
  osszefuzott_sorok(const tabla& elso, const tabla& masodik, tabla& ide, std::size_t varhato);

  // Row `i` of the first relation followed by row `j` of the second.
  void hozzaad(std::size_t i, std::size_t j) {
    const sor_h b = bs_[j];
    if (rendezett_) {
      // nincs, the largest position, is never passed.
      rendezett_ = i == elozo_i_ ? b_rendezett_ && j > elozo_j_ : uj_elso_sor(i);
    }
    sorok_.push_back(tar_.tarol(sor_bajtok(as_[i]), sor_bajtok(b)));
    elozo_j_ = j;
    elozo_farok_ = sor_bajtok(b);
  }

  // Row `i` of the first relation followed by every row of the second, in
  // their order.
  void mindegyikkel(std::size_t i);

  // Row `i` of the first relation followed by the encoded values `farok`.
  void hozzaad(std::size_t i, std::string_view farok) {
    if (rendezett_) {
      rendezett_ = i == elozo_i_ ? kodolt_hasonlit(elozo_farok_, farok) < 0 : uj_elso_sor(i);
    }
    const std::string_view a = sor_bajtok(as_[i]);
    const sor_h s = tar_.tarol(a, farok);
    sorok_.push_back(s);
    elozo_j_ = nincs;
    elozo_farok_ = sor_bajtok(s).substr(a.size());
  }

  // A row made otherwise (padded or cut): the rows are in no order known.
  void mas_sor(std::string_view kodolt) {
    rendezett_ = false;
    sorok_.push_back(tar_.tarol(kodolt));
  }

 private:
  friend class tabla;
  static constexpr std::size_t nincs = static_cast<std::size_t>(-1);

  // Row `i` of the first relation begins the rows that follow: true while
  // the rows stay sorted (see the top of this file).
  bool uj_elso_sor(std::size_t i) {
    const std::size_t elozo = elozo_i_;
    elozo_i_ = i;
    if (elozo == nincs) return true;
    if (i < elozo) return false;
    const std::string_view e = sor_bajtok(as_[elozo]);
    const std::string_view a = sor_bajtok(as_[i]);
    return e.size() >= a.size() || !a.starts_with(e);
  }

  const sorlista& as_;
  const sorlista& bs_;
  tarolo& tar_;
  sorlista sorok_;
  const bool b_rendezett_;
  bool rendezett_;
  // The first relation's row of the last row added, and its tail: the
  // second relation's row (nincs when it was a tail of bytes), and the
  // tail's bytes.
  std::size_t elozo_i_ = nincs;
  std::size_t elozo_j_ = nincs;
  std::string_view elozo_farok_;
};

}  // namespace relalg
