// The trace of a run on the console: the expression tree with each step's
// result, the condition trees with their counts, and the results themselves;
// as text for people, or as one JSON document for programs (the web page).
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "diagnosztika.h"
#include "fa.h"
#include "kimenet.h"
#include "nyomkovetes.h"

namespace relalg {

// How the run ended.
struct futas_vege {
  int kod = 0;
  // The message of a failure, without its line end.
  std::string uzenet;
  // The 1-based byte position of an expression error.
  std::optional<std::size_t> pozicio;
};

// The warnings, one line each: "Figyelmeztetes: ..." with the position in
// the expression (in characters) or the input line.
void figyelmeztetesek_kiir(kimenet& ki, std::string_view kifejezes, const figyelmeztetesek& f);

// A run that writes its own output instead of a result (--sql,
// --notation): `munka` reads the input into `ki`, setting the expression it
// read and noting warnings when asked (`figyel`). Its failure is the
// console's message (`konzol`), the warnings the error console's lines
// (`hibakonzol`); a file the writer could not finish is a failure too.
// Returns the exit status.
int konzolos_futas(kimenet& ki, bool figyel, std::string& konzol, std::string& hibakonzol,
                   const std::function<void(std::string& kifejezes, figyelmeztetesek* f)>& munka);

// The text trace. `fa` is null when the run stopped before the expression
// was read (the message then says why); `f`, the warnings, may be null.
void nyomkovetes_kiir(kimenet& ki, const kifejezes_fa* fa, const nyomkovetes& nyom,
                      const futas_vege& v, const figyelmeztetesek* f = nullptr);

// The JSON trace: one document, the message and the warnings inside.
void nyomkovetes_json_kiir(kimenet& ki, std::string_view kifejezes, const kifejezes_fa* fa,
                           const nyomkovetes& nyom, const futas_vege& v,
                           const figyelmeztetesek* f = nullptr);

}  // namespace relalg
