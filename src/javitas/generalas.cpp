#include "generalas.h"

namespace relalg {

// Placeholder until the search lands: nothing searched.
generalas_eredmeny generalt_ellenpelda(const kornyezet&, const kifejezes_fa&, const kifejezes_fa&,
                                       const feladat&, elteres_fajta) {
  return {};
}

}  // namespace relalg
