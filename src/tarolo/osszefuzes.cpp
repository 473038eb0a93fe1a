/*
 * Adds all the rows for one first-relation row after a single order check, then hands the row
 * handles and order flag to the relation whose arena holds their bytes.
 */
#include "osszefuzes.h"

#include <cassert>
#include <utility>

namespace relalg {

osszefuzott_sorok::osszefuzott_sorok(const tabla& elso, const tabla& masodik, tabla& ide,
                                     std::size_t varhato)
    : as_(elso.sorok()),
      bs_(masodik.sorok()),
      tar_(ide.taroloja()),
      b_rendezett_(masodik.rendezett()),
      rendezett_(elso.rendezett()) {
  sorok_.reserve(varhato);
}

void osszefuzott_sorok::mindegyikkel(std::size_t i) {
  // Leaves elozo_i_ at the last row that really added something, and keeps back() below off an
  // empty list.
  if (bs_.empty()) return;
  // Again after some of its rows, the first row's tails would start over.
  if (rendezett_) rendezett_ = i != elozo_i_ && uj_elso_sor(i) && b_rendezett_;
  const std::string_view a = sor_bajtok(as_[i]);
  for (const sor_h b : bs_) sorok_.push_back(tar_.tarol(a, sor_bajtok(b)));
  elozo_j_ = bs_.size() - 1;
  elozo_farok_ = sor_bajtok(bs_.back());
}

void tabla::sorokat_allit(osszefuzott_sorok&& s) {
  // The handles point into this arena, so the relation must own it to keep them valid.
  assert(&s.tar_ == _tarolo.get());
  _tabla = std::move(s.sorok_);
  _rendezett = s.rendezett_;
  rendet_ellenoriz();
}

}  // namespace relalg
