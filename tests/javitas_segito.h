// What the grading tests share: a task read from its texts, and the result
// of a plain run of an input text.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "betoltes.h"
#include "elemzo.h"
#include "feladat.h"
#include "kiertekeles.h"

namespace relalg::javitas_teszt {

// The task whose reference and public data set are `megoldas` (a relalg
// input), with its hidden data sets and settings.
inline feladat feladat_ebbol(std::string megoldas,
                             std::vector<std::pair<std::string, std::string>> rejtett = {},
                             std::string beallitasok = {}) {
  feladat_forras f;
  f.megoldas = std::move(megoldas);
  f.rejtett = std::move(rejtett);
  f.beallitasok = std::move(beallitasok);
  return feladat_olvas(f);
}

// The result of an expression on the tables of an input text.
inline tabla eredmeny(const std::string& bemenet) {
  sorolvaso be(bemenet);
  kornyezet k;
  const std::string kif = parancsok(be);
  tablak(be, k, [](tabla&) {});
  const kifejezes_fa fa = kifejezes_elemez(kif, k);
  tabla t = kiertekel(fa, k, {});
  t.rendez();
  return t;
}

}  // namespace relalg::javitas_teszt
