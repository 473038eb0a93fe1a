// Grading a batch of answers against one task and writing its report: the
// one home of it, for the console's --grade (which reads the files) and the
// page (which hands in texts). Everything here is in memory.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "feladat.h"
#include "jelentes.h"
#include "kimenet.h"

namespace relalg {

// One answer as the driver got it: its path, as reports show it, and its
// expression (line 1) with its line 2 (for the hint of an expression
// continued there), or the message of why it could not be read.
struct valasz_forras {
  std::string ut;
  std::string kifejezes;
  std::string masodik_sor;
  std::optional<std::string> hiba;
};

// The expression of an answer's whole text: its line 1, read as a plain
// run reads it (the tables after it are not the task's and are not read),
// and its line 2 in `masodik_sor` when asked.
std::string valasz_kifejezese(std::string_view szoveg, std::string* masodik_sor = nullptr);

// Asked between two answers: true stops the batch there.
using megallito = std::function<bool()>;

// Grades every answer in order and writes the report in `forma` to `ki`,
// each answer's part as soon as it is graded. One answer never stops the
// others: one that cannot be read gets the unreadable verdict, one that
// runs out of memory an error verdict, on every data set. gradescope's
// report is of the first answer (the caller sees to it that there is one).
// Returns how many answers were graded: fewer than all when `megallj` said
// so or a write failed; the report is closed (a complete document) either
// way, naming the interruption when `megallj` stopped it.
std::size_t osztalyoz(const feladat& f, const std::vector<valasz_forras>& valaszok,
                      jelentes_forma forma, kimenet& ki, const megallito& megallj = {});

// The whole grading from texts: the task read (feladat_olvas), every answer
// graded, the report written to `ki`. Returns 0, or 1 with the message in
// `uzenet` when the task is unusable (nothing is written then) or the
// batch was stopped by `megallj` (the message is then empty for the formats
// that hold it inside their document).
int javitas_szovegekbol(const feladat_forras& forras, const std::vector<valasz_forras>& valaszok,
                        jelentes_forma forma, kimenet& ki, std::string& uzenet,
                        const megallito& megallj = {});

}  // namespace relalg
