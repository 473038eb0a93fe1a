// The teacher's commands on a task's files: --mutants (the variants of the
// reference and the data's mutation score) and --generate-hidden (new
// hidden data sets written into a folder).
#pragma once

#include <string>

#include "jelentes.h"
#include "kimenet.h"

namespace relalg {

// Returns the exit status: 0 with the report written to `ki`, 1 when the
// task is unusable (its message is then left in `uzenet` and nothing is
// written).
int mutans_futtat(const std::string& feladat_ut, jelentes_forma forma, kimenet& ki,
                  std::string& uzenet);

// Writes rejtett_generalt1.txt, ... into `celmappa` and says on `ki` what
// each tells apart. Returns 1 with the message in `uzenet`, writing
// nothing, when the task is unusable, the folder is not one or any of
// those files exists already; 1 too when a file could not be written (the
// ones before it stay).
int rejtett_futtat(const std::string& feladat_ut, const std::string& celmappa, kimenet& ki,
                   std::string& uzenet);

}  // namespace relalg
