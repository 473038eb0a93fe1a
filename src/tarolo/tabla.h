// The relation: a name, a schema of named and typed columns, and rows of text
// values. Rows are handles into a shared append-only arena (see sorkod.h), so
// copying a relation copies one pointer per row and never the values.
//
// Invariants the relation keeps itself (callers get no mutable access to its
// rows, its columns or, through a const relation, its arena, so they cannot
// break them):
// - every row handle lives in the relation's arena (taroloja()) or in one
//   that outlives it: rows are appended through the relation, which copies
//   rows of another arena in;
// - rendezett() is true only while the rows are sorted (by the encoded bytes,
//   which is the row order) and free of repeats. No caller states it: the
//   store itself sets it where it made the order. rendez() and futamokbol()
//   sort or merge (a run that was not made sorted is sorted after the
//   merge); osszefesul() and osszefesulve() merge two sorted relations and
//   append otherwise; osszefuzott_sorok (osszefuzes.h) finds out whether
//   the rows it builds come out sorted; keeping a subset of the rows keeps
//   the flag; rows handed in as a plain list (sorokat_allit), appended or
//   rewritten clear it. The merging union, difference and intersection
//   trust it, so a wrong flag would print wrong rows: the debug build
//   asserts the order wherever the flag is set or kept over changed rows
//   (rendet_ellenoriz), and of every run that says it is sorted;
// - get_meret() is the number of values add_sor reads; set_def sets it to the
//   number of columns, and nothing else changes it but set_meret.
//
// Rows may have more or fewer values than the schema has columns (a data
// line with extra values, a column deleted): readers tolerate both.
#pragma once

#include <cassert>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sorkod.h"

namespace relalg {

class kimenet;

class osszefuzott_sorok;

// Room for sort keys kept from one sort to the next: a table loaded in runs
// sorts each run in the same memory, not in fresh pages the system must
// clear first. Released with the object.
class kulcs_hely {
 public:
  kulcs_hely() = default;
  ~kulcs_hely();
  kulcs_hely(const kulcs_hely&) = delete;
  kulcs_hely& operator=(const kulcs_hely&) = delete;
  // At least `bajt` bytes; what they held is lost when they grow.
  void* legalabb(std::size_t bajt);

 private:
  void* p_ = nullptr;
  std::size_t bajt_ = 0;
};

class tabla {
 public:
  struct tipus {
    std::string nev;
    std::string t;
  };

  // A new relation with a fresh arena of its own.
  tabla();
  // A new relation that stores its rows in `t`.
  explicit tabla(std::shared_ptr<tarolo> t);

  // ---- The interface (frozen names) -----------------------------------------
  // By position and by name, with the behaviour the rest of the system and
  // callers outside the engine rely on (and tested as such). Loading,
  // evaluation and printing mostly work on the members further below. See
  // tabla_felulet.cpp for most of them.

  std::string get_nev() const { return _tabla_nev; }
  void set_nev(std::string nev) { _tabla_nev = std::move(nev); }
  // Reads a definition line such as "T(a int, b char(10))": appends the
  // name and the columns, and sets the number of values a data line gives.
  void set_def(std::string_view oszlop_def);
  // Reads a data line into a new last row of exactly get_meret() values.
  void add_sor(std::string_view sor);
  int get_size() const { return static_cast<int>(_tabla.size()); }
  // The number of values add_sor reads.
  std::int32_t get_meret() const { return meret; }
  void set_meret(std::int32_t m) { meret = m; }
  // Renames the column at a 0-based position; nothing happens at any other.
  void set_attributum(int hanyadik, std::string mire);
  // The column list: "a int, b char(10)".
  std::string get_def() const;
  int get_def_size() const { return static_cast<int>(_def.size()); }
  // Each value of the row followed by ", "; empty text for no such row.
  std::string get_sor_in_string(int hanyadik) const;
  // Prints the header and the rows, sorted and without repeats; the relation
  // itself is left sorted and without repeats. Defined with the writers
  // (iro/kiiro.cpp): the store itself writes nothing.
  void kiir(kimenet& f);
  // The type text of a column, or "!!!!!!" for no such column.
  std::string get_tipus(int hanyadik) const;
  // The position of the first column of that name, or -1.
  int get_tipus_sorszam(std::string_view attributum) const;
  // The value of a column in a row, or "error" where there is none.
  std::string get_adat(std::string_view oszlop_nev, int sorsz) const;
  // A copy of a row's values, or an empty list.
  std::vector<std::string> get_sor(int hanyadik) const;
  void delete_sor(int hanyadik);
  void delete_oszlop(int sorszam);
  void add_sor_in_list(const std::vector<std::string>& l);

  // ---- Reading: what loading, evaluation and printing use -----------------

  const std::string& nev() const { return _tabla_nev; }
  const std::vector<tipus>& oszlopok() const { return _def; }
  const sorlista& sorok() const { return _tabla; }
  // The arena: read-only through a const relation; rows stored in it through
  // a relation one may change are its to add (sorokat_allit).
  const tarolo& taroloja() const { return *_tarolo; }
  tarolo& taroloja() { return *_tarolo; }
  // True when both keep their rows in one arena.
  bool egy_taroloban(const tabla& masik) const { return _tarolo == masik._tarolo; }
  // True while the rows are known to be sorted and free of repeats.
  bool rendezett() const { return _rendezett; }
  // Position of a column for value lookups: the first column of that name,
  // or the number of columns when there is none (oszlop_helye).
  std::size_t adat_oszlop(std::string_view oszlop_nev) const;

  // ---- Producing: each operation states the order of what it leaves -------

  // A relation without rows, named and with columns like this one, in the
  // same arena, reading data lines of as many values.
  tabla ures_masolat() const;
  // Replaces the columns; the rows are left as they are.
  void oszlopokat_allit(std::vector<tipus> oszlopok) { _def = std::move(oszlopok); }
  void oszlopot_hozzaad(tipus oszlop) { _def.push_back(std::move(oszlop)); }
  // Replaces the rows with `s`, whose rows live in this relation's arena (or
  // one that outlives it), in no order known.
  void sorokat_allit(sorlista s) {
    _tabla = std::move(s);
    _rendezett = false;
  }
  // Replaces the rows with those built by `s` (for this relation, in its
  // arena), sorted when the builder found them so.
  void sorokat_allit(osszefuzott_sorok&& s);
  // Hands the rows over to the caller, to be rewritten and given back with
  // sorokat_allit; the relation is left without rows.
  sorlista sorokat_kivesz() {
    _rendezett = false;
    return std::move(_tabla);
  }
  // Keeps, in their order, the rows for which megtart(i, row) is true (i is
  // the row's position); called once for each row, in order. A subset keeps
  // the order, so the flag stays.
  template <class F>
  void sorokat_megtart(F megtart) {
    std::size_t m = 0;
    const std::size_t n = _tabla.size();
    for (std::size_t i = 0; i < n; ++i) {
      if (megtart(i, _tabla[i])) _tabla[m++] = _tabla[i];
    }
    _tabla.resize(m);
    rendet_ellenoriz();
  }
  // The same into a new relation (see ures_masolat), leaving this one as it
  // is; `varhato` rows are made room for.
  template <class F>
  tabla megtartott_sorok(F megtart, std::size_t varhato) const {
    tabla r = ures_masolat();
    r._tabla.reserve(varhato);
    const std::size_t n = _tabla.size();
    for (std::size_t i = 0; i < n; ++i) {
      if (megtart(i, _tabla[i])) r._tabla.push_back(_tabla[i]);
    }
    r._rendezett = _rendezett;
    r.rendet_ellenoriz();
    return r;
  }
  // Appends rows of another relation, sharing them when both use one arena.
  void sorokat_hozzaad(const tabla& masik);
  // True when both are sorted and keep their rows in one arena: what
  // osszefesul needs to merge.
  bool osszefesulheto(const tabla& masik) const;
  // Adds the rows of `masik`, equal rows once: when osszefesulheto, merged,
  // sorted, on up to `szalak` threads, with the same result; otherwise
  // appended as sorokat_hozzaad does.
  void osszefesul(const tabla& masik, unsigned szalak = 1);
  // The same into a new relation (see ures_masolat), leaving this one as it
  // is.
  tabla osszefesulve(const tabla& masik, unsigned szalak = 1) const;
  // Keeps, in their order, the rows that are among the rows of `masik`
  // (`benne`) or that are not: the one walk of difference and intersection.
  // When both are sorted, one merging walk on up to `szalak` threads, with
  // the same result; otherwise through a hash set of the rows of `masik`.
  void masik_szerint_megtart(const tabla& masik, bool benne, unsigned szalak = 1);
  // Sorts the rows and drops repeats, as printing does; a large relation on
  // up to `szalak` threads (0: the machine's cores), with the same result.
  void rendez(unsigned szalak = 1);
  // Copies the rows, in their order, into `t` and from then on stores them
  // there; the old arena is released when nothing else uses it. Walking the
  // rows afterwards reads memory in order.
  // Large relations are copied on up to `szalak` threads.
  void tomorit(std::shared_ptr<tarolo> t, unsigned szalak = 1);
  // Copies the rows, in their order, one after the other into one piece of
  // `t`, and returns that piece; the relation is left without rows, in a
  // fresh arena of its own (the old one is released when nothing else uses
  // it). Large relations are copied on up to `szalak` threads.
  struct futam {
    sor_h eleje = nullptr;
    // Past the piece's last byte.
    const unsigned char* vege = nullptr;
    std::size_t sorok = 0;
    // Every minta_koz-th row of the piece, from its first: where a merge on
    // several threads may cut the runs into key ranges.
    std::vector<sor_h> mintak;
    static constexpr std::size_t minta_koz = 256;
    // True when the relation the run was made of was sorted (set by the
    // store only: futamokbol merges only such runs).
    bool rendezett() const { return rendezett_; }

   private:
    friend class tabla;
    bool rendezett_ = false;
  };
  futam futamba(tarolo& t, unsigned szalak = 1);
  // rendez() and futamba() in one: the rows, in input order, sorted without
  // repeats into runs in `t`. On several threads a large relation is cut
  // into one part per thread, each sorted on its own thread and copied as a
  // run of its own; futamokbol merges them with the others.
  // The keys are sorted in `hely`.
  std::vector<futam> futamokba(tarolo& t, unsigned szalak, kulcs_hely& hely);
  // Replaces the rows with those of `futamok`, each a piece of `t` (as
  // futamba leaves it), merged: sorted, without repeats; from now on stores
  // rows in `t`. Many rows are merged on up to `szalak` threads, each taking
  // a range of keys, with the same result. The runs are made of sorted
  // relations (futamokba always, futamba after rendez()); should one not be,
  // the merged rows are sorted afterwards.
  void futamokbol(const std::vector<futam>& futamok, std::shared_ptr<tarolo> t,
                  unsigned szalak = 1);

 private:
  friend class osszefuzott_sorok;
  // The debug build's check of the order flag (see the top of this file):
  // set, the rows are sorted and free of repeats. Nothing in a release
  // build.
  void rendet_ellenoriz() const { assert(!_rendezett || rendezett_egyediek(_tabla)); }

  std::int32_t meret = 0;
  std::string _tabla_nev;
  std::vector<tipus> _def;
  sorlista _tabla;
  std::shared_ptr<tarolo> _tarolo;
  bool _rendezett = false;
  // Scratch space for building encoded rows; reused to avoid allocations.
  std::string _munka;
};

// How a header without columns ends.
enum class ures_fejlec {
  // "T()": the trace and the SQL script's comments.
  zarva,
  // "T(": the output file, whose format closes the parenthesis after the
  // last column only.
  nyitva,
};

// Appends a relation's header text, "T(a int, b char(10))", to `ki`: the one
// place that writes it, for the output file, the trace and the SQL script.
void fejlec_hozzafuz(std::string& ki, std::string_view nev,
                     const std::vector<tabla::tipus>& oszlopok, ures_fejlec u);
// The header text of `t`, a header without columns closed.
std::string fejlec_szoveg(const tabla& t);

// Reads a data line into a row of exactly `meret` values stored in `t`,
// as tabla::add_sor does; `munka` is scratch space, reused between calls.
sor_h sor_kodol(std::string_view sor, std::int32_t meret, std::string& munka, tarolo& t);

// The position of the first column named `nev`, or the number of columns
// when there is none: the one place a column is found by its name.
std::size_t oszlop_helye(const std::vector<tabla::tipus>& oszlopok, std::string_view nev);

}  // namespace relalg
