// The grading reports, on the console: one writer per format. They write
// what grading computed (javitas.h) and compute nothing themselves.
#pragma once

#include <string>
#include <vector>

#include "feladat.h"
#include "javitas.h"
#include "kimenet.h"

namespace relalg {

enum class jelentes_forma : unsigned char { szoveg, json, csv, gradescope };

// The format named by --report's value; false for an unknown one.
bool jelentes_forma_olvas(std::string_view nev, jelentes_forma& forma);

// Readable, per answer: its points, expression, warnings and rule
// breaches, then each data set's verdict with its feedback.
void szoveges_jelentes(kimenet& ki, const feladat& f, const std::vector<valasz_eredmeny>& v);
// The parts of it: what the answer as a whole gets, and one data set.
void valasz_fej_szoveg(kimenet& ki, const valasz_eredmeny& v);
void halmaz_szoveg(kimenet& ki, const halmaz_eredmeny& h);

// One JSON document for every answer, in order (schema: doc/javitas.md).
void json_jelentes(kimenet& ki, const feladat& f, const std::vector<valasz_eredmeny>& v);

// A gradebook: a header line, then one line per answer.
void csv_jelentes(kimenet& ki, const feladat& f, const std::vector<valasz_eredmeny>& v);

// The text of a relation as an input holds a table: its definition line,
// then its rows; and of several, an empty line between them.
std::string tabla_szovege(const tabla& t);
std::string tablak_szovege(const std::vector<tabla>& tablak);

// The autograder's results.json for one answer: one test per data set,
// the hidden ones shown only once the grades are published.
void gradescope_jelentes(kimenet& ki, const valasz_eredmeny& v);

}  // namespace relalg
