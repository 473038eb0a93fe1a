// Limits that keep the run from asking for more memory than the machine has.
#pragma once

#include <cstddef>

namespace relalg {

// The memory the run may use at most, in bytes: most of the physical memory.
std::size_t memoria_korlat();

// Whether a product of `a_sorok` x `b_sorok` rows, whose operands hold
// `a_bajt` and `b_bajt` encoded bytes, fits within memoria_korlat().
bool szorzat_elfer(std::size_t a_sorok, std::size_t b_sorok, std::size_t a_bajt, std::size_t b_bajt,
                   std::size_t oszlopszam);

}  // namespace relalg
