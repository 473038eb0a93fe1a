// The search for the smallest counterexample: a subset of a data set's rows
// on which the answer's result and the reference's still differ. The rows
// are halved first, then taken away one by one, until taking away any one
// row makes the two agree (1-minimal), or the time or step budget runs out.
#pragma once

#include <optional>

#include "ertekosztalyok.h"
#include "fa.h"
#include "feladat.h"
#include "javitas.h"
#include "nyomkovetes.h"

namespace relalg {

// The kind of difference a counterexample is preferred to show: the one
// the given data sets showed.
enum class elteres_fajta : unsigned char { barmely, folosleges, hianyzo };

// What a counterexample is preferred to keep while rows are taken away, so
// that it teaches: the kind of difference it shows (extra rows of the
// answer, or missing ones), and the references its data holds. A subset
// that loses what the whole kept is not taken, so "1-minimal" then means:
// taking away any one row makes the two agree, or hides the preferred kind,
// or breaks one of these references.
struct ellenpelda_elonyok {
  elteres_fajta fajta = elteres_fajta::barmely;
  // References the data holds by itself (kikovetkeztetett_hivatkozasok)
  // and the task's declared ones.
  std::vector<tartalmazas> hivatkozasok;
};

// Whether the comparison shows the kind `f` (barmely: any difference).
bool mutatja(const osszevetes& o, elteres_fajta f);

// `alap` holds the data set's tables, on which the two trees differ (the
// caller has found so). Every evaluation of the search ends by its budget
// (f.b.kereses_ms); the two results on the subset found are computed once
// more, each under the time limit of one evaluation. Empty when the two do
// not both succeed there (an answer that fails on some subset, for one, is
// never shown failing), and when they agree there. What the whole data set
// shows of `elonyok` every subset tried keeps.
std::optional<ellenpelda> ellenpelda_keres(const kornyezet& alap, const kifejezes_fa& megoldas,
                                           const kifejezes_fa& valasz, const feladat& f,
                                           const ellenpelda_elonyok& elonyok = {});

// The result of a tree on `k`, sorted and without repeats, or nothing when
// the evaluation fails; idotullepes_hiba, the end of a budget, goes on.
std::optional<tabla> rendezett_eredmeny(const kifejezes_fa& fa, const kornyezet& k,
                                        const beallitasok& b, nyomkovetes* nyom = nullptr);

// The data set's tables, their rows copied into an arena of their own, so
// that whatever an evaluation on them stores goes with them.
kornyezet sajat_masolat(const kornyezet& k);

}  // namespace relalg
