// A grading task: the reference expression, the data sets it is graded on
// (one public, any number hidden), the reference's result on each, and the
// teacher's settings. Read from texts in memory, so that the console and
// the page build it alike; which files hold the texts is the driver's
// business.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "beallitasok.h"
#include "kornyezet.h"
#include "tabla.h"

namespace relalg {

// The texts of a task, as its files hold them.
struct feladat_forras {
  // The settings (empty: every default).
  std::string beallitasok;
  // A relalg input: line 1 the reference, the tables after it the public
  // data set (none: the task has no public data set).
  std::string megoldas;
  // The hidden data sets, each a relalg input whose line 1 is ignored, by
  // name, in the order they are graded.
  std::vector<std::pair<std::string, std::string>> rejtett;
};

// How the columns of an answer's result are matched with the reference's.
enum class oszlop_egyeztetes : unsigned char {
  // By name whatever their order, when the names are unique on both sides;
  // otherwise by position.
  nev_szerint,
  // The same names in the same order.
  sorrendben,
};

// A key the teacher declares: no two rows of `tabla` agree on `oszlopok`
// and differ elsewhere.
struct kulcs_megszoritas {
  std::string tabla;
  std::vector<std::string> oszlopok;
};

// A reference: the values of `oszlopok` of every row of `tabla` are, in
// that order, the values of `cel_oszlopok` of some row of `cel`.
struct hivatkozas_megszoritas {
  std::string tabla;
  std::vector<std::string> oszlopok;
  std::string cel;
  std::vector<std::string> cel_oszlopok;
};

// What the teacher declares the data always meets. Generated databases
// meet it; without declarations nothing is assumed.
struct megszoritasok {
  std::vector<kulcs_megszoritas> kulcsok;
  std::vector<hivatkozas_megszoritas> hivatkozasok;
  bool ures() const { return kulcsok.empty() && hivatkozasok.empty(); }
};

// The bounds of the search over generated databases, per answer.
struct generalas_korlatok {
  // Rows per table at most: the k of "every database of at most k rows
  // per table".
  std::size_t sorok = 3;
  // Databases evaluated at most, and the time the search may take, in
  // milliseconds, its evaluations included.
  std::size_t adatbazisok = 20000;
  std::size_t ms = 1000;
};

struct feladat_beallitasok {
  std::string cim;
  // The task text shown to students, its lines as written.
  std::string szoveg;
  // Keywords an answer must not use, and those it must use.
  std::vector<std::string> tiltott;
  std::vector<std::string> kotelezo;
  // Points of a data set not named in `pontok`.
  unsigned alap_pont = 1;
  std::vector<std::pair<std::string, unsigned>> pontok;
  oszlop_egyeztetes oszlopok = oszlop_egyeztetes::nev_szerint;
  // Missing and extra rows listed per data set, at most.
  std::size_t mutatott_sorok = 10;
  // The memory an answer's run may use, in MiB: products beyond it are
  // refused at once, any other operator stops as it reaches it, as in a
  // plain run with that limit.
  std::size_t memoria_mib = 256;
  // The time one evaluation of an answer on one data set may take, in
  // milliseconds: past it the evaluation stops with its own verdict.
  std::size_t idokorlat_ms = 3000;
  // The search for the smallest counterexample, per answer and data set, in
  // milliseconds and in evaluations of the two expressions.
  std::size_t kereses_ms = 1000;
  std::size_t kereses_lepesek = 2000;
  // The search over generated databases: on unless the task switches it
  // off, its bounds, and the constraints those databases meet.
  bool generalt = true;
  generalas_korlatok generalas;
  megszoritasok megszoritas;
  // Points of the generated line (`pontok: generalt=N`).
  unsigned generalt_pont = 1;
};

// The name of the public data set in reports, and of the line of the
// generated databases.
inline constexpr const char* nyilvanos_nev = "nyilvanos";
inline constexpr const char* generalt_nev = "generalt";

struct adathalmaz {
  std::string nev;
  bool rejtett = false;
  unsigned pont = 1;
  kornyezet k;
  // The reference's result on it, sorted and without repeats.
  tabla vart;
};

struct feladat {
  feladat_beallitasok b;
  std::string megoldas;
  // The public data set first, when there is one.
  std::vector<adathalmaz> halmazok;
  // The settings of each evaluation: the memory limit, one thread.
  beallitasok futas;

  // The settings of one evaluation of an answer started now: `futas`,
  // ending by the task's time limit.
  beallitasok ertekeles_most() const {
    beallitasok r = futas;
    r.hatarido = ora::now() + std::chrono::milliseconds(b.idokorlat_ms);
    return r;
  }

  // The data sets' points, and the generated line's when it is searched.
  unsigned maximum() const {
    unsigned m = b.generalt ? b.generalt_pont : 0;
    for (const adathalmaz& h : halmazok) m += h.pont;
    return m;
  }
};

// Reads the settings text; throws hiba with the reason (uzenet::feladat_*)
// at the first line it cannot use.
feladat_beallitasok beallitasok_olvas(std::string_view szoveg);

// Reads the whole task and evaluates the reference on every data set.
// Throws hiba with the whole message (uzenet::feladat_hiba) when the task
// is unusable: a settings line it cannot use, no data set at all, a hidden
// data set whose tables differ in name, order or header from the public
// one, a declared key or reference naming a table or column the task does
// not have or broken by a data set, the reference failing on a data set.
feladat feladat_olvas(const feladat_forras& forras);

}  // namespace relalg
