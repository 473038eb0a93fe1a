// The run of --grade: the task's files and the answers' files read, every
// answer graded, the report written.
#pragma once

#include <string>
#include <vector>

#include "feladat.h"
#include "jelentes.h"
#include "kimenet.h"

namespace relalg {

// The texts of a task. A task file: its tables are the public data set. A
// task folder: megoldas.txt, the optional feladat.txt, and rejtett*.txt in
// name order. Throws hiba (uzenet::feladat_hiba) when a file cannot be read.
feladat_forras forras_olvas(const std::string& ut);

// Returns the exit status: 0 when every answer was graded (an answer that
// cannot be read gets the unreadable verdict), 1 when the task is unusable
// (its message is then left in `uzenet` and nothing is written to `ki`) or
// when SIGINT or SIGTERM stopped the batch between two answers: the report
// then holds the answers graded before it and is closed, and `uzenet`
// names the interruption unless the report's document holds it.
int javitas_futtat(const std::string& feladat_ut, const std::vector<std::string>& valaszok,
                   jelentes_forma forma, kimenet& ki, std::string& uzenet);

}  // namespace relalg
