// Limits that keep the run from asking for more memory than the machine has.
#pragma once

#include <cstddef>

namespace relalg {

// The memory the run may use at most, in bytes: most of the physical memory,
// or of the process's own address-space limit when that is lower.
std::size_t memoria_korlat();

// Replaces the limit that memoria_korlat() gives (0 restores the machine's
// own), for runs that must stay small, such as fuzzing.
void memoria_korlat_beallit(std::size_t bajt);

// Whether a product of `a_sorok` x `b_sorok` rows, whose operands hold
// `a_bajt` and `b_bajt` encoded bytes, fits within memoria_korlat() beside
// the `foglalt` bytes the run already holds.
bool szorzat_elfer(std::size_t a_sorok, std::size_t b_sorok, std::size_t a_bajt, std::size_t b_bajt,
                   std::size_t oszlopszam, std::size_t foglalt = 0);

}  // namespace relalg
