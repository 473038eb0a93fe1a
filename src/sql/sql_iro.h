// The writer of --sql: the SQL script (every loaded table created and
// filled, then the query of sql_forditas.h) and, with --sql-csv, each
// table's rows as a CSV file that the script reads with the engine's own
// CSV reader.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "beallitasok.h"
#include "kimenet.h"
#include "kornyezet.h"
#include "sql_forditas.h"

namespace relalg {

// The CSV files of the tables, provided by the driver, which alone knows
// files: one is open at a time.
class csv_celok {
 public:
  virtual ~csv_celok() = default;
  // The name by which the script reads the file of the loaded table at
  // `sorszam` (0-based): relative to the script's own folder.
  virtual std::string fajlnev(std::size_t sorszam) const = 0;
  // Opens that file for writing; throws hiba when it cannot.
  virtual kimenet& megnyit(std::size_t sorszam) = 0;
  // Closes the open file; false when writing it failed.
  virtual bool lezar() = 0;
};

// The line that loads each table from its CSV file (empty for a table that
// is not made); throws hiba when a file name cannot be written in the
// dialect.
std::vector<std::string> csv_betoltesek(const sql_lekerdezes& q, sql_nyelvjaras nyelvjaras,
                                        const csv_celok& celok);

// The whole script. Tables are filled with INSERT statements, or, where
// `betoltesek` is not empty, by its lines.
void sql_szkript_kiir(kimenet& ki, const sql_lekerdezes& q, const kornyezet& k,
                      sql_nyelvjaras nyelvjaras, const std::vector<std::string>& betoltesek);

// A table's rows as CSV: every value in double quotes (a quote in it
// doubled), separated by commas, one row a line.
void csv_kiir(kimenet& ki, const tabla& t);

}  // namespace relalg
