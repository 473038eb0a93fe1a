// The settings of one run, made by the command line (or a test) and passed
// down to the run; nothing else holds settings.
#pragma once

#include <cstddef>

#include "keret.h"

namespace relalg {

enum class nyomkovetes_mod : unsigned char { nincs, szoveg, json };

// The SQL dialect of --sql; nincs: the plain run.
enum class sql_nyelvjaras : unsigned char { nincs, sqlite, duckdb, postgresql };

struct beallitasok {
  // The memory the run may use at most, in bytes; 0: the machine's own
  // limit (see memoria.h).
  std::size_t memoria_korlat = 0;
  // The moment the evaluation must end by: past it, it stops with
  // idotullepes_hiba (keret.h).
  ora::time_point hatarido = nincs_hatarido;
  // Line ends of the output file: "\r\n" instead of "\n".
  bool crlf = false;
  // What the run reports of its steps, after it.
  nyomkovetes_mod nyomkovetes = nyomkovetes_mod::nincs;
  // Rows shown of each table in the trace; 0: all of them.
  std::size_t nyomkovetes_sorok = 20;
  // Warnings about legal but suspicious input, on the error stream and in
  // the trace.
  bool figyelmeztetesek = true;
  // Instead of the result, an SQL script in this dialect that computes it.
  sql_nyelvjaras sql = sql_nyelvjaras::nincs;
  // The script reads every table from a CSV file of its own beside it.
  bool sql_csv = false;
  // Threads the run may use for sorting, loading and printing large tables;
  // 0: as many as the machine has cores. Small tables always use one.
  unsigned szalak = 0;
};

}  // namespace relalg
