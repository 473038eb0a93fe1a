// One whole run over an opened input and output: load, echo, evaluate,
// print, and report.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "beallitasok.h"
#include "bemenet.h"
#include "kimenet.h"

namespace relalg {

// The run from the first input line to the result. Returns the exit status
// and leaves in `konzol` what belongs on the console: the trace when one was
// asked for, and the message line of a failure (inside the JSON document for
// the JSON trace). Everything written is handed to `ki` before it returns.
// The warnings, one line each, are left in `hibakonzol`, for the error
// stream (when the trace is asked for, they are in it too).
// `hiba_pozicio` gets the 1-based byte position in the expression of an
// expression error (the trace's "hiba_pozicio"), for callers that mark it
// without reading it back out of the message.
int futtat(sorolvaso& be, kimenet& ki, const beallitasok& b, std::string& konzol,
           std::string& hibakonzol, std::optional<std::size_t>& hiba_pozicio);
int futtat(sorolvaso& be, kimenet& ki, const beallitasok& b, std::string& konzol,
           std::string& hibakonzol);
int futtat(sorolvaso& be, kimenet& ki, const beallitasok& b, std::string& konzol);

// The same run over bytes in memory, for tests, fuzzing and the browser.
int futtat_memoriaban(std::string_view bemenet, std::string& kimenet_szoveg, std::string& konzol,
                      std::string& hibakonzol, const beallitasok& b,
                      std::optional<std::size_t>& hiba_pozicio);
int futtat_memoriaban(std::string_view bemenet, std::string& kimenet_szoveg, std::string& konzol,
                      std::string& hibakonzol, const beallitasok& b = {});
int futtat_memoriaban(std::string_view bemenet, std::string& kimenet_szoveg, std::string& konzol,
                      const beallitasok& b = {});

}  // namespace relalg
