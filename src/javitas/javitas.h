// Grading one answer against a task: the answer is evaluated on every data
// set and its result compared with the reference's; for a wrong answer on
// the public data set, the smallest subset of its rows on which the two
// still differ is searched for. It computes and returns; the reports are
// written by the report writers (jelentes.h).
//
// An answer is untrusted: it runs under the task's memory limit (products
// beyond it are refused at once, other operators stop as they reach it) and
// its time limit, on explicit stacks (deep nesting is safe), and the
// counterexample search, its evaluations included, ends by its time budget. Nothing
// drawn from a hidden data set's rows is kept in the result: for a hidden
// set only the verdict, the points and an error message are.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "feladat.h"
#include "tabla.h"

namespace relalg {

// idotullepes: the evaluation went past the task's time limit;
// olvashatatlan: the answer's file could not be read (a missing or
// unreadable file is not a wrong answer).
enum class itelet : unsigned char { helyes, hibas, hiba, idotullepes, olvashatatlan };

// The columns of two results compared, and their rows as sets.
struct osszevetes {
  bool egyezik = false;
  bool oszlopok_egyeznek = false;
  // Rows of the expected result the answer's lacks, and rows of the
  // answer's result the expected one lacks (the first `legfeljebb` of each,
  // in row order), with their counts.
  std::vector<sor_h> hianyzo;
  std::vector<sor_h> folosleges;
  std::size_t hianyzo_db = 0;
  std::size_t folosleges_db = 0;
};

// Compares `kapott` with `vart`, both sorted and without repeats. The names
// of the relations and the type texts do not count.
osszevetes osszevet(const tabla& vart, const tabla& kapott, oszlop_egyeztetes mod,
                    std::size_t legfeljebb);

// The smallest counterexample found: the data set's tables cut to a subset
// of their rows on which the two results differ.
struct ellenpelda {
  std::vector<tabla> tablak;
  std::size_t sorok = 0;
  // True when taking away any one row was tried and made the two agree;
  // false when the search ran out of its budget first.
  bool minimalis = false;
  tabla vart;
  tabla kapott;
  // The answer's text trace on it, as --trace shows it; empty when the
  // expression is too large for one to be read.
  std::string nyomkovetes;
};

// What a search over generated databases covered.
enum class lefedes : unsigned char {
  // Both expressions are in the positive part of the language and the
  // search was complete to the bound their unions of conjunctive queries
  // need: the same on every database (meeting the task's constraints).
  minden_adatbazis,
  // Complete for every database of at most `k` rows per table.
  legfeljebb_k,
  // Not complete for any bound: `probalt` databases tried.
  probalt,
};

struct kereses_lefedese {
  lefedes mit = lefedes::probalt;
  std::size_t k = 0;
  std::size_t probalt = 0;
};

struct halmaz_eredmeny {
  std::string nev;
  bool rejtett = false;
  // The line of the generated databases: its counterexample is one made
  // up (never drawn from hidden data) and `lefedes` says what was searched.
  bool generalt = false;
  kereses_lefedese lefedes;
  itelet it = itelet::hiba;
  unsigned pont = 0;
  unsigned maximum = 0;
  // A wrong answer on a public data set: the comparison and the
  // counterexample.
  std::vector<tabla::tipus> vart_oszlopok;
  std::vector<tabla::tipus> kapott_oszlopok;
  bool oszlopok_egyeznek = true;
  oszlop_egyeztetes egyeztetes = oszlop_egyeztetes::nev_szerint;
  // The rows' texts (values separated by ","), each result in its own
  // column order: held as text, so that no result outlives its grading.
  std::vector<std::string> hianyzo;
  std::vector<std::string> folosleges;
  std::size_t hianyzo_db = 0;
  std::size_t folosleges_db = 0;
  std::optional<ellenpelda> pelda;
  // A wrong answer: its result's fingerprint (eredmeny_ujjlenyomata), which
  // tells answers apart by meaning; nothing of the rows can be read from it.
  std::uint64_t ujjlenyomat = 0;
  // An error: the program's message and, for an expression error, its
  // 1-based character position.
  std::string uzenet;
  std::optional<std::size_t> pozicio;
};

struct valasz_eredmeny {
  std::string ut;
  std::string kifejezes;
  unsigned pont = 0;
  unsigned maximum = 0;
  // Warning lines as a plain run prints them, about the expression on the
  // public data set (or on the tables' headers alone without one).
  std::vector<std::string> figyelmeztetesek;
  // The task's rules the answer breaks: each costs all its points.
  std::vector<std::string> szabalysertesek;
  std::vector<halmaz_eredmeny> halmazok;
  // Its group by meaning in the batch (csoportok.h); 0 when not grouped.
  unsigned csoport = 0;
};

// For each expected column of `v`, the column of `k` compared with it (none
// when the widths differ): by name when asked and each side's names are
// apart, by position otherwise, and by position too when a name does not
// match. `egyeznek` tells whether the columns match.
std::vector<std::size_t> oszlop_helyek(const std::vector<tabla::tipus>& v,
                                       const std::vector<tabla::tipus>& k, oszlop_egyeztetes mod,
                                       bool& egyeznek);

// The tables of `k` without their rows: what the task's headers tell.
kornyezet csak_fejlecek(const kornyezet& k);

// Grades the answer whose expression is `kifejezes`.
valasz_eredmeny javit(const feladat& f, std::string_view kifejezes);

// An answer that could not be read at all: an error on every data set.
valasz_eredmeny olvashatatlan(const feladat& f, std::string_view uzenet);

}  // namespace relalg
