// The bound on chains of products. Every product builds its result's columns
// anew, so a chain of nested products costs the sum of their widths even
// when no row is made: that sum is held to the memory limit beside the rows
// the run holds, or a deep chain would run for hours.
#pragma once

#include <cstddef>

#include "fa.h"
#include "kornyezet.h"
#include "tabla.h"

namespace relalg {

class szorzatlanc {
 public:
  szorzatlanc(const kifejezes_fa& fa, const kornyezet& k, std::size_t korlat)
      : fa_(fa), k_(k), korlat_(korlat) {}

  // Bounded from the tree before anything is computed: when the widths of
  // the expression's products cannot fit, throws kifejezes_hiba naming the
  // outermost product of the chain, so that the run stops at once.
  void fabol_ellenoriz() const;

  // A product of `elso` and `masodik` is about to be computed (or left
  // unexpanded): adds its width to the sum, and throws szorzat_memoria_hiba
  // when the sum does not fit.
  void hozzaad(const tabla& elso, const tabla& masodik);

 private:
  const kifejezes_fa& fa_;
  const kornyezet& k_;
  std::size_t korlat_;
  std::size_t oszlopok_ = 0;
};

}  // namespace relalg
