// What the search over generated databases needs to know of two
// expressions: which base columns' values can meet (value classes), which
// constants each class is compared with and how, which columns can affect
// either result at all, and how many rows of each table one conjunctive
// query of them reads. Read from the trees and the task's tables' headers;
// nothing is evaluated.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fa.h"
#include "feladat.h"
#include "kornyezet.h"

namespace relalg {

// A class of base columns whose values are compared with one another:
// those compared column with column, joined or matched by name, aligned by
// position in a union, difference or intersection, matched by the grading
// comparison, or tied by a declared reference.
struct ertekosztaly {
  // The base columns of the class (see oszlop_elemzes::azonosito).
  std::vector<std::uint32_t> oszlopok;
  // The constants compared with a column of the class, sorted by bytes (the
  // order the language compares values in), without repeats.
  std::vector<std::string> konstansok;
  // An order comparison (LT, LTE, GT, GTE) of a column of the class with a
  // constant, and one of two columns of the class.
  bool rendezes_konstanssal = false;
  bool rendezes_oszlopok_kozt = false;
};

struct oszlop_elemzes {
  // Base column `o` of table `t` is number eltolas[t] + o.
  std::vector<std::uint32_t> eltolas;
  // Per base column: its class, and whether its value can affect either
  // result (a column dropped by a projection before anything looks at it
  // cannot: its table's rows count as they are without it).
  std::vector<std::uint32_t> osztalya;
  std::vector<char> lenyeges;
  // Per table: whether either expression or a declared reference reads it.
  std::vector<char> hasznalt;
  std::vector<ertekosztaly> osztalyok;
  // Both expressions are positive (no minus, divide or antijoin), and the
  // most rows of each table one conjunctive query of either reads (a union
  // takes the most of its branches, a product, join, intersection or
  // semijoin adds its operands').
  bool pozitiv = true;
  std::vector<std::size_t> korlat;

  std::uint32_t azonosito(std::size_t tabla, std::size_t oszlop) const {
    return eltolas[tabla] + static_cast<std::uint32_t>(oszlop);
  }
};

// Reads both trees (read against `minta`, whose tables the task's are) and
// the task's declared references. The trees are assumed to have been read
// whole; a tree whose headers its operators refuse yields classes that are
// merely coarser, never wrong.
oszlop_elemzes oszlopokat_elemez(const kornyezet& minta, const kifejezes_fa& megoldas,
                                 const kifejezes_fa& valasz, const feladat& f);

// A declared or inferred reference resolved to positions: the values of
// `oszlopok` of every row of table `tabla` are those of `cel_oszlopok` of
// some row of `cel`.
struct tartalmazas {
  std::size_t tabla = 0;
  std::vector<std::size_t> oszlopok;
  std::size_t cel = 0;
  std::vector<std::size_t> cel_oszlopok;
};

// The task's declared references resolved against the tables of `minta`
// (one naming no such table or column is left out: the task's reading
// refuses those).
std::vector<tartalmazas> hivatkozasok(const kornyezet& minta, const megszoritasok& m);

// The references the data of `minta` holds by itself between two columns
// of one class of different tables: every value of the first is a value of
// the second, the second's values are all different and the first's are
// not (an enrolment's course among the courses). With no class given
// (`e` null) any two columns qualify.
std::vector<tartalmazas> kikovetkeztetett_hivatkozasok(const kornyezet& minta,
                                                       const oszlop_elemzes* e);

// Whether every row of `tablak[t.tabla]` has its values of `t.oszlopok`
// among the rows of `tablak[t.cel]`.
bool tartalmazas_teljesul(const tartalmazas& t, const std::vector<tabla>& tablak);

}  // namespace relalg
