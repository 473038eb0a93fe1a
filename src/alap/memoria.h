// Limits that keep the run from asking for more memory than the machine has.
#pragma once

#include <cstddef>

namespace relalg {

// The memory the run may use at most, in bytes: `beallitott` when it is not
// 0 (a run that must stay small, such as fuzzing), or else most of the
// physical memory, or of the process's own address-space limit when that is
// lower.
std::size_t memoria_korlat(std::size_t beallitott = 0);

// Whether a product of `a_sorok` x `b_sorok` rows, whose operands hold
// `a_bajt` and `b_bajt` encoded bytes, fits within `korlat` bytes beside the
// `foglalt` bytes the run already holds.
bool szorzat_elfer(std::size_t a_sorok, std::size_t b_sorok, std::size_t a_bajt, std::size_t b_bajt,
                   std::size_t oszlopszam, std::size_t foglalt, std::size_t korlat);

}  // namespace relalg
