// The grading reports, on the console: one writer per format. They write
// what grading computed (javitas.h) and compute nothing themselves.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "feladat.h"
#include "javitas.h"
#include "kimenet.h"

namespace relalg {

enum class jelentes_forma : unsigned char { szoveg, json, csv, gradescope, html };

// The format named by --report's value; false for an unknown one.
bool jelentes_forma_olvas(std::string_view nev, jelentes_forma& forma);

// Readable, per answer: its points, expression, warnings and rule
// breaches, then each data set's verdict with its feedback.
void szoveges_jelentes(kimenet& ki, const feladat& f, const std::vector<valasz_eredmeny>& v);
// One answer's part of it, headed by its path; `elso` for the first.
void szoveges_valasz(kimenet& ki, const feladat& f, const valasz_eredmeny& v, bool elso);
// The parts of it: what the answer as a whole gets, and one data set or
// the generated line (its listings of rows cut after the task's
// mutatott_sorok rows each).
void valasz_fej_szoveg(kimenet& ki, const valasz_eredmeny& v);
void halmaz_szoveg(kimenet& ki, const feladat& f, const halmaz_eredmeny& h);
// What the search over generated databases covered, as one sentence.
std::string lefedes_szovege(const feladat& f, const kereses_lefedese& l);

// One JSON document for every answer, in order (schema: doc/javitas.md).
void json_jelentes(kimenet& ki, const feladat& f, const std::vector<valasz_eredmeny>& v);
// The same in parts: the document's start, each answer, and its end, which
// names the interruption when the batch was cut short (`megszakitas` not
// empty). `valaszok` is how many answers were written.
void json_eleje(kimenet& ki, const feladat& f);
void json_valasz(kimenet& ki, const feladat& f, const valasz_eredmeny& v, bool elso);
void json_vege(kimenet& ki, std::size_t valaszok, std::string_view megszakitas);

// A gradebook: a header line, then one line per answer.
void csv_jelentes(kimenet& ki, const feladat& f, const std::vector<valasz_eredmeny>& v);
void csv_fej(kimenet& ki, const feladat& f);
void csv_sor(kimenet& ki, const valasz_eredmeny& v);

// Each line of `szoveg` behind `behuzas` (an empty line left bare).
void behuzva(kimenet& ki, std::string_view szoveg, std::string_view behuzas);

// A coverage's name as the JSON documents write it.
const char* lefedes_neve(lefedes l);

// The text of a relation as an input holds a table: its definition line,
// then its rows (the first `legfeljebb`, then how many were left out); and
// of several, an empty line between them.
std::string tabla_szovege(const tabla& t, std::size_t legfeljebb);
std::string tablak_szovege(const std::vector<tabla>& tablak, std::size_t legfeljebb);

// The autograder's results.json for one answer: one test per data set,
// the hidden ones, and the total, shown only once the grades are published.
void gradescope_jelentes(kimenet& ki, const feladat& f, const valasz_eredmeny& v);
// The file of an answer whose grading was cut short: no points, the
// interruption as its text.
void gradescope_megszakitva(kimenet& ki, std::string_view megszakitas);

// The class report: one HTML page, whole in itself (its style and its chart
// inside it), of every answer graded: the points as a chart, the groups by
// meaning (valasz_eredmeny::csoport) largest first, each with its answers,
// one expression, its smallest counterexample that may be shown and its
// warnings. It needs every answer, so it is written at the end; it names
// the interruption when the batch was cut short (`megszakitas` not empty).
void html_jelentes(kimenet& ki, const feladat& f, const std::vector<valasz_eredmeny>& v,
                   std::string_view megszakitas);

// The answer's verdict as a whole, as the CSV gradebook and the JSON report
// name it: "olvashatatlan" (its file could not be read), "szabalysertes",
// "hiba" (an error on some data set), "hibas" or "helyes".
std::string_view valasz_itelete(const valasz_eredmeny& v);
// One line's verdict as the JSON report and the gradebook's `generalt`
// column name it: "helyes", "hibas", "hiba", "idotullepes", "olvashatatlan".
std::string_view itelet_neve(itelet i);

// A report written answer by answer: each answer's part goes to the stream
// (and is handed on, kimenet::kiurit) as soon as it is graded, so that a
// batch cut short loses none of what was graded; vege() closes the
// document.
class jelentes_folyam {
 public:
  jelentes_folyam(kimenet& ki, const feladat& f, jelentes_forma forma);
  // False once a write has failed: the rest of the batch is not worth grading.
  bool valasz(const valasz_eredmeny& v);
  // `megszakitas`: the interruption's message, empty when the batch ran to
  // its end. JSON and gradescope keep it inside their document.
  void vege(std::string_view megszakitas);

 private:
  kimenet& ki_;
  const feladat& f_;
  jelentes_forma forma_;
  std::size_t irt_ = 0;
  // The answers of a report written at the end.
  std::vector<valasz_eredmeny> osszegyujtott_;
};

}  // namespace relalg
