// Everything that differs between the SQL dialects of --sql, in one place:
// how names, text values and comments are written, which bytes a text may
// hold, the collation that makes text compare byte by byte (unsigned, a
// prefix first), the limits of the engine, and how a table is read from a
// CSV file.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "beallitasok.h"

namespace relalg {

struct nyelvjaras_leiras {
  // The dialect's name in messages and in the script's first line.
  std::string_view nev;
  // The value of --sql=NAME.
  std::string_view kapcsolo;
  // The type of every column, with the byte-by-byte collation.
  std::string_view oszlop_tipus;
  // Put after a constant that stands left in a comparison, so that two
  // constants compare byte by byte too (a column carries its collation).
  std::string_view allando_rendezese;
  // The widest relation the engine takes, in columns.
  std::size_t oszlop_legfeljebb;
  // The longest name it keeps whole, in bytes; 0: no limit.
  std::size_t nev_legfeljebb;
  // Text must be valid UTF-8 (the script too, comments included).
  bool csak_utf8;
  // A name may be empty.
  bool ures_nev;
};

const nyelvjaras_leiras& leirasa(sql_nyelvjaras nyelvjaras);

// The dialect of a --sql=NAME value, or nincs for an unknown one.
sql_nyelvjaras nyelvjaras_neve_szerint(std::string_view nev);

// Why a text value cannot be stored in the dialect (a Hungarian phrase for
// the refusal message), or empty text when it can.
std::string_view ertek_gondja(sql_nyelvjaras nyelvjaras, std::string_view ertek);
// The same for a name the script must spell exactly (a result column).
std::string_view nev_gondja(sql_nyelvjaras nyelvjaras, std::string_view nev);

// Appends a text value as an SQL expression: a literal, or the dialect's
// way of writing unusual bytes (control bytes, and for SQLite also bytes
// that are no UTF-8).
void szoveget_ir(sql_nyelvjaras nyelvjaras, std::string_view ertek, std::string& ki);

// Appends a name in double quotes; every name the script uses can be
// written so once nev_gondja() let it through.
void nevet_ir(std::string_view nev, std::string& ki);

// Appends text for a line comment: bytes that could end the comment or make
// the script invalid text are shown as \xHH, and it is cut after
// `legfeljebb` bytes (marked "...").
void megjegyzest_ir(std::string_view s, std::size_t legfeljebb, std::string& ki);

// The script's line that reads a CSV file into an existing table of
// `oszlopszam` columns; empty text, and `gond` set, when the file name
// cannot be written in the dialect.
std::string csv_betoltes(sql_nyelvjaras nyelvjaras, std::string_view tabla, std::size_t oszlopszam,
                         std::string_view fajl, std::string_view& gond);

}  // namespace relalg
