// Named steps on the expression line: "Name = E; Name2 = E2; FINAL", each
// part in either notation. The line is cut into its parts here, each part is
// read by the ordinary readers, and a use of a step is replaced by a copy of
// the step's nodes, its root marked with the step (fa.h). A line that does
// not start with "Name =" has no steps and is read exactly as before.
//
// The rules (doc/hivatkozas.md has them for the user):
// - A step starts a part with a name and "=": the name is made of ASCII
//   letters, digits, "_" and characters beyond ASCII, and is no keyword and
//   no textbook sign or word. Only a line whose first part is so has steps.
// - Parts are cut at every ";" outside a single-quoted constant (a "'"
//   opens one where no letter, digit or "_" stands right before it).
// - Every part but the last is a step, the last is the final expression.
// - A step's name stands for the step from the part after it on; before
//   its definition a name is a loaded table's, and a name that is neither
//   is an error saying where the step is defined.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "diagnosztika.h"
#include "fa.h"
#include "kornyezet.h"

namespace relalg {

// What a part of a line with steps may name besides the loaded tables: the
// steps defined before it (the first `ismert` of `lepesek`) and, for the
// error, those defined later.
struct lepes_nevek {
  const std::vector<kifejezes_fa::lepes>* lepesek = nullptr;
  std::size_t ismert = 0;

  // The index of the step defined before the part and named `nev`, or
  // nincs_lepes.
  std::uint32_t ismert_lepes(std::string_view nev) const;
  // The error for `nev` read at `pozicio` (1-based byte) of `kifejezes`
  // when it names no loaded table: a step defined only later throws
  // kifejezes_hiba saying so; any other name returns.
  void kesobbi_lepes(std::string_view nev, std::size_t pozicio, std::string_view kifejezes) const;
  // The names of the steps defined before the part, for "did you mean".
  void jeloltekhez(std::vector<std::string_view>& jeloltek) const;
};

// How many nodes the copies of steps may add to one line's tree: past it
// the line is refused (a chain of steps each using the previous one twice
// doubles at each step).
inline constexpr std::size_t lepes_masolat_korlat = 1'000'000;

// Reads `kifejezes` when it starts with a step; nullopt when it does not
// (then it has no steps). `resz_olvas` reads one part: the line up to the
// part's end, where the part's expression starts, and the steps it may
// name.
using resz_olvaso = kifejezes_fa (*)(std::string_view eddig, std::size_t eleje, const kornyezet& k,
                                     figyelmeztetesek* f, const lepes_nevek* nevek);
std::optional<kifejezes_fa> lepesekkel_elemez(std::string_view kifejezes, const kornyezet& k,
                                              figyelmeztetesek* f, resz_olvaso resz_olvas);

}  // namespace relalg
