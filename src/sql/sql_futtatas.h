// The run of --sql: load the tables and read the expression as the plain
// run does, then write an SQL script that computes the result instead of
// computing it (see sql_forditas.h and sql_iro.h).
#pragma once

#include <string>
#include <string_view>

#include "beallitasok.h"
#include "bemenet.h"
#include "kimenet.h"
#include "sql_iro.h"

namespace relalg {

// Returns the exit status and leaves in `konzol` the message line of a
// failure: the plain run's for the input and the expression, or a refusal
// of what SQL cannot say. Nothing is written before the whole query is
// known. With `csv`, each table goes to a CSV file of its own. The warnings
// that loading and reading the expression give (as in the plain run) are
// left in `hibakonzol`, one line each, for the error stream.
int sql_futtat(sorolvaso& be, kimenet& ki, const beallitasok& b, std::string& konzol,
               std::string& hibakonzol, csv_celok* csv);

// The same over bytes in memory, for tests, without the warnings: the CSV
// files, when `csv_fajlok` is given, are collected there, one text per
// loaded table, named as "N.csv" (N from 1).
int sql_futtat_memoriaban(std::string_view bemenet, std::string& szkript, std::string& konzol,
                          const beallitasok& b, std::vector<std::string>* csv_fajlok = nullptr);

}  // namespace relalg
