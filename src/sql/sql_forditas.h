// The expression as one SQL query with the program's own meaning, worked out
// from the expression tree and the headers of the loaded tables alone: no
// row is computed. Each operator becomes one common table expression, named
// after it; the last step is read by a final SELECT DISTINCT ... ORDER BY
// that gives the result's rows in the printed order under the result's
// column names.
//
// Inside the query, tables and columns carry names of their own (see
// sql_nevek.h). Every value is text compared byte by byte (see
// sql_nyelvjaras.h).
//
// What SQL cannot say is refused with an error naming the step: a relation
// whose rows would not all have its header's width (a union of operands of
// different widths), a relation without columns, one wider than the
// dialect takes, and text the dialect cannot hold.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "beallitasok.h"
#include "fa.h"
#include "kornyezet.h"

namespace relalg {

struct sql_tabla {
  // The table's name in the script, and its columns' names.
  std::string nev;
  std::vector<std::string> oszlopok;
  // Its definition line as loaded, made safe for a comment.
  std::string megjegyzes;
  // A table without columns cannot be made; it is left out (and refused
  // where the expression uses it).
  bool letrehozhato = true;
  // Why a table the expression does not use is left out (a value the
  // dialect cannot hold); empty otherwise. An unused table never refuses
  // the script.
  std::string kihagyva;
};

struct sql_lepes {
  std::string nev;
  // Which step it is, made safe for a comment.
  std::string megjegyzes;
  std::string lekerdezes;
};

struct sql_lekerdezes {
  // One per loaded table, in loading order.
  std::vector<sql_tabla> tablak;
  // In the order of evaluation; the last one is the result.
  std::vector<sql_lepes> lepesek;
  // The final SELECT, without its ";".
  std::string vegso;
  // The expression line, made safe for a comment.
  std::string kifejezes;
};

// Throws kifejezes_hiba (a refused step, with its position) or hiba (a
// loaded table that cannot be written). The tree must be complete.
sql_lekerdezes sql_fordit(const kifejezes_fa& fa, const kornyezet& k, sql_nyelvjaras nyelvjaras);

}  // namespace relalg
