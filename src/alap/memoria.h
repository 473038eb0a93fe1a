// Limits that keep the run from asking for more memory than the machine has.
#pragma once

#include <cstddef>

namespace relalg {

// The memory the run may use at most, in bytes: `beallitott` when it is not
// 0 (a run that must stay small, such as fuzzing), or else most of the
// physical memory, or of the process's own address-space limit when that is
// lower.
std::size_t memoria_korlat(std::size_t beallitott = 0);

// Under an address-space or data limit of the process, the threads share
// one heap rather than making one each: the C library reserves address
// space for each thread's own heap (64 MB with glibc), so that a run that
// fits the limit on one thread would run out of it on several. To be called
// once, at the start, before any thread is started; nothing happens where
// no such limit is set.
void korlat_alatt_kozos_kupac();

// The threads a run may use under an address-space or data limit of the
// process: `szalak`, or fewer where the limit is small, so that what each
// thread reserves whatever it does (its stack, 8 MB on Linux, and its
// buffers) stays a small part of the limit; `szalak` without a limit.
unsigned szalak_korlat_alatt(unsigned szalak);

// Whether a product of `a_sorok` x `b_sorok` rows, whose operands hold
// `a_bajt` and `b_bajt` encoded bytes, fits within `korlat` bytes beside the
// `foglalt` bytes the run already holds.
bool szorzat_elfer(std::size_t a_sorok, std::size_t b_sorok, std::size_t a_bajt, std::size_t b_bajt,
                   std::size_t oszlopszam, std::size_t foglalt, std::size_t korlat);

}  // namespace relalg
