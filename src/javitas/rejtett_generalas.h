// Hidden data sets made for the teacher: small generated databases that
// together tell apart from the reference every variant of it (mutansok.h)
// that can be told apart, as few and as small as the search makes them.
// It computes the files' texts and returns them; the driver writes them.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "feladat.h"
#include "mutansok.h"

namespace relalg {

struct generalt_adathalmaz {
  // The file's text: line 1 "(ez a sor nem szamit)", then the task's
  // tables, in its order and with its definition lines.
  std::string szoveg;
  std::size_t sorok = 0;
  // The variants (positions in rejtett_javaslat::jelentes.valtozatok) that
  // it tells apart.
  std::vector<std::size_t> megkulonbozteti;
};

struct rejtett_javaslat {
  mutans_jelentes jelentes;
  std::vector<generalt_adathalmaz> halmazok;
  // Variants that can be told apart (by the task's data) but by no
  // generated database within the search's bound.
  std::vector<std::size_t> kimaradt;
};

// The counterexamples of the search for every variant that can be told
// apart, each tried on every such variant; the fewest of them that tell
// apart all those any does, chosen greedily (a tie goes to fewer rows);
// then two merged into one (their rows together) while the merged one
// still tells apart everything both did and meets the task's declared
// constraints. Each is read back as `--grade` reads a hidden data set.
rejtett_javaslat rejtett_adatok(const feladat& f);

// The name of the n-th file (1-based): rejtett_generalt1.txt, ...
std::string generalt_fajlnev(std::size_t n);

}  // namespace relalg
