// The search for the smallest counterexample: a subset of a data set's rows
// on which the answer's result and the reference's still differ. The rows
// are halved first, then taken away one by one, until taking away any one
// row makes the two agree (1-minimal), or the time or step budget runs out.
#pragma once

#include <optional>

#include "fa.h"
#include "feladat.h"
#include "javitas.h"

namespace relalg {

// `alap` holds the data set's tables, on which the two trees differ (the
// caller has found so). Every evaluation of the search ends by its budget
// (f.b.kereses_ms); the two results on the subset found are computed once
// more, each under the time limit of one evaluation. Empty when the two do
// not both succeed there (an answer that fails on some subset, for one, is
// never shown failing).
std::optional<ellenpelda> ellenpelda_keres(const kornyezet& alap, const kifejezes_fa& megoldas,
                                           const kifejezes_fa& valasz, const feladat& f);

// The data set's tables, their rows copied into an arena of their own, so
// that whatever an evaluation on them stores goes with them.
kornyezet sajat_masolat(const kornyezet& k);

}  // namespace relalg
