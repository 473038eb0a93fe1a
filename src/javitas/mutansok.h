// The teacher's check of a task's data: the single-edit variants of the
// reference (its likely mistakes), and for each whether the task's data
// sets tell it apart from the reference, or only a generated database does,
// or nothing within the search's bound. The share of the variants that can
// be told apart which the data sets tell apart is the data's mutation
// score. It computes and returns; the report is written by
// jelentes_mutans.h.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "fa.h"
#include "feladat.h"
#include "javitas.h"
#include "kornyezet.h"

namespace relalg {

// One variant: the reference with bytes [eleje, vege) replaced by `uj`.
struct mutans {
  // What the edit does, a short label: "GTE helyett GT", "NOT elhagyva".
  std::string fajta;
  std::string kifejezes;
  std::size_t eleje = 0;
  std::size_t vege = 0;
  std::string uj;
};

// Every single-edit variant of `megoldas` (read whole against `minta`,
// the task's tables), in the order of the place it edits; none twice and
// none the reference itself. Of its comparisons: flipped (LT and GT, LTE
// and GTE), made strict or not strict, EQ and NEQ swapped, a whole-number
// constant one more and one less; of its connectives: AND and OR swapped,
// either operand of one dropped, a NOT dropped, a NOT put around a
// condition; a selection's single condition dropped and a theta join's
// condition dropped (its natural join remains); join and product swapped,
// union and intersect, semijoin and antijoin; minus with its operands
// swapped; a projected column dropped (while others remain) or a column of
// its operand added; a table swapped for another of the same column names.
std::vector<mutans> mutansok(const kifejezes_fa& megoldas, const kornyezet& minta);

// What tells a variant apart from the reference.
enum class mutans_allapot : unsigned char {
  // A given data set (`halmaz`).
  adathalmaz,
  // None of them, but a generated database (`pelda`): the data's blind spot.
  generalt,
  // Nothing found within the search's bound (`lefedes`).
  egyenerteku,
  // The variant cannot be read or fails on the first data set (`uzenet`):
  // left out of the score.
  hibas,
};

struct mutans_eredmeny {
  mutans m;
  mutans_allapot allapot = mutans_allapot::hibas;
  std::string halmaz;
  std::optional<ellenpelda> pelda;
  kereses_lefedese lefedes;
  std::string uzenet;
};

struct mutans_pontszam {
  // The variants that can be told apart, and those of them the data sets
  // tell apart.
  std::size_t megkulonboztetheto = 0;
  std::size_t adatokkal = 0;
};

struct mutans_jelentes {
  std::string megoldas;
  std::vector<mutans_eredmeny> valtozatok;
  mutans_pontszam pontszam() const;
};

// The tables a search over generated databases is shaped by: the public
// data set, or without one the headers alone (hidden rows are never shown).
kornyezet generalas_mintaja(const feladat& f);

// Every variant of the task's reference, each tried on the data sets in
// order and, when none tells it apart, by the search over generated
// databases (f.b.generalas, f.b.megszoritas).
mutans_jelentes mutansok_pontozasa(const feladat& f);

}  // namespace relalg
