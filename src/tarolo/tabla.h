// The relation: a name, a schema of named and typed columns, and rows of text
// values. Rows are handles into a shared append-only arena (see sorkod.h), so
// copying a relation copies one pointer per row and never the values.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "sorkod.h"

namespace relalg {

class kimenet;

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

  // ---- What loading, evaluation and printing use --------------------------

  std::string get_nev() const { return _tabla_nev; }
  const std::string& nev() const { return _tabla_nev; }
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

  const std::vector<tipus>& oszlopok() const { return _def; }
  std::vector<tipus>& oszlopok() { return _def; }
  const sorlista& sorok() const { return _tabla; }
  sorlista& sorok() { return _tabla; }
  const std::shared_ptr<tarolo>& get_tarolo() const { return _tarolo; }
  // Appends rows of another relation, sharing them when both use one arena.
  void add_sorok(const tabla& masik);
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
  };
  futam futamba(tarolo& t, unsigned szalak = 1);
  // From now on stores rows in `t`, which already holds every row of the
  // relation (as after futamba and futamok_osszefesul).
  void tarolot_valt(std::shared_ptr<tarolo> t) { _tarolo = std::move(t); }
  // True while the rows are known to be sorted and free of repeats. Code
  // that changes rows through sorok() keeps this up to date itself.
  bool rendezett() const { return _rendezett; }
  void set_rendezett(bool r) { _rendezett = r; }
  // Position of a column for value lookups: the first column of that name,
  // or the number of columns when there is none.
  std::size_t adat_oszlop(std::string_view oszlop_nev) const;

  // ---- The relation's interface by position and by name -------------------
  // Kept whole for callers outside the engine (and tested as such); the
  // engine itself works on the members above. See tabla_felulet.cpp.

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

 private:
  std::int32_t meret = 0;
  std::string _tabla_nev;
  std::vector<tipus> _def;
  sorlista _tabla;
  std::shared_ptr<tarolo> _tarolo;
  bool _rendezett = false;
  // Scratch space for building encoded rows; reused to avoid allocations.
  std::string _munka;
};

// Reads a data line into a row of exactly `meret` values stored in `t`,
// as tabla::add_sor does; `munka` is scratch space, reused between calls.
sor_h sor_kodol(std::string_view sor, std::int32_t meret, std::string& munka, tarolo& t);

// The rows of `futamok`, each a piece of rows sorted and without repeats,
// merged into `ki`: sorted, without repeats.
void futamok_osszefesul(const std::vector<tabla::futam>& futamok, sorlista& ki);

// The value at `oszlop` of an encoded row, encoded, or "error" encoded when
// the row is shorter.
std::string_view kodolt_adat(sor_h s, std::size_t oszlop);

}  // namespace relalg
