// The search over generated databases: small databases over the task's
// tables and columns, smallest first, on which an answer and the reference
// differ. The values tried are chosen so that every comparison of either
// expression can come out either way (doc/javitas.md says why that makes a
// search to k rows per table complete). It computes and returns.
#pragma once

#include "ellenpelda.h"
#include "fa.h"
#include "feladat.h"
#include "javitas.h"
#include "kornyezet.h"

namespace relalg {

struct generalas_eredmeny {
  // A database on which the two differ (tables in the task's order), re-
  // evaluated and made 1-minimal, with both results and the answer's trace.
  std::optional<ellenpelda> pelda;
  kereses_lefedese lefedes;
};

// `minta` holds the task's tables (the public data set, or the headers
// alone): their names and columns shape the databases and their values are
// tried first. `megoldas` and `valasz` are read against `minta`. The search
// keeps to f.b.generalas and f.b.megszoritas, and every evaluation to the
// task's memory limit.
generalas_eredmeny generalt_ellenpelda(const kornyezet& minta, const kifejezes_fa& megoldas,
                                       const kifejezes_fa& valasz, const feladat& f,
                                       elteres_fajta elonyben = elteres_fajta::barmely);

// The preferences of the public data set's own counterexample, so that its
// shrink teaches as the search's does: the kind `elonyben`, the references
// the data holds between columns the two expressions compare or join
// (kikovetkeztetett_hivatkozasok), and the task's declared references.
ellenpelda_elonyok nyilvanos_elonyei(const kornyezet& minta, const kifejezes_fa& megoldas,
                                     const kifejezes_fa& valasz, const feladat& f,
                                     elteres_fajta elonyben);

}  // namespace relalg
