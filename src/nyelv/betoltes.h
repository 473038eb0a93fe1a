// Loading the input: the expression line, then every table block.
#pragma once

#include <string>
#include <vector>

#include "bemenet.h"
#include "diagnosztika.h"
#include "kornyezet.h"

namespace relalg {

// Reads the expression line (line 1; empty when the input is empty). A
// UTF-8 byte-order mark at its start, as editors on Windows write, is not
// part of it.
std::string parancsok(sorolvaso& be);

// Reads line 2, which is ignored, then every table block into k, in order.
// Each table is sorted, without repeats, stored in k's arena, and handed to
// `betoltve` before it is added. With `f`, suspicious lines are noted there:
// a line 2 that looks like a definition line, a table name ending in a
// blank, a data line whose values are separated by tabs or semicolons only.
// Large tables are sorted and stored on up to `szalak` threads (0: the
// machine's cores).
//
// With `masodik_sor`, line 2 is kept there: an expression that ends early
// may have been continued on it.
template <class F>
void tablak(sorolvaso& be, kornyezet& k, F betoltve, figyelmeztetesek* f = nullptr,
            unsigned szalak = 1, std::string* masodik_sor = nullptr);

// One table block after its definition line `def`, line `sorszam` of the
// input: the rows up to an empty line or the end of the input. `vege` tells
// which ended it; `sorszam` is left on the last line read.
tabla tabla_beolvas(sorolvaso& be, std::string_view def, kornyezet& k, bool& vege,
                    std::size_t& sorszam, figyelmeztetesek* f, unsigned szalak = 1);

// Whether a line has the shape of a definition line: a name, then in
// parentheses columns each of a name and a type.
bool definicionak_latszik(std::string_view sor);
// The end of an error on an expression that ended early while `masodik`
// (line 2) is not empty and holds more ")" than "(": the expression was
// continued there. Empty text otherwise.
std::string tobbsoros_kifejezes(std::string_view kifejezes, std::string_view masodik);
// Line 2, ignored, noted when it looks like the first table's definition
// and line 3 (`harmadik`, empty when there is none) is not one.
void masodik_sor_ellenoriz(std::string_view masodik, std::string_view harmadik,
                           figyelmeztetesek& f);
// The table `nev` defined again on line `sorszam`, first on line `elso_sor`:
// only the first is ever used.
void ismetlodo_tablat_jelez(std::string_view nev, std::size_t elso_sor, std::size_t sorszam,
                            figyelmeztetesek& f);

template <class F>
void tablak(sorolvaso& be, kornyezet& k, F betoltve, figyelmeztetesek* f, unsigned szalak,
            std::string* masodik_sor) {
  std::string_view sor;
  if (!be.kovetkezo(sor)) return;  // line 2 is ignored
  if (masodik_sor != nullptr) *masodik_sor = sor;
  // Kept for its check, which needs line 3 too.
  std::string masodik;
  if (f != nullptr) masodik = sor;
  std::size_t sorszam = 2;
  // The definition line of each table loaded here, for the warning about a
  // name defined twice.
  const std::size_t elso_tabla = k.tablak_list.size();
  std::vector<std::size_t> definicio_sorok;
  for (;;) {
    // An empty line where a definition line belongs is passed over.
    bool van = false;
    while ((van = be.kovetkezo(sor)) && (++sorszam, sor.empty())) {
    }
    if (f != nullptr && !masodik.empty()) {
      masodik_sor_ellenoriz(masodik, van && sorszam == 3 ? sor : std::string_view(), *f);
      masodik.clear();
    }
    if (!van) return;
    bool vege = true;
    const std::size_t definicio_sor = sorszam;
    tabla t = tabla_beolvas(be, sor, k, vege, sorszam, f, szalak);
    if (f != nullptr) {
      const std::ptrdiff_t korabbi = k.keres(t.nev());
      if (korabbi >= static_cast<std::ptrdiff_t>(elso_tabla)) {
        ismetlodo_tablat_jelez(t.nev(),
                               definicio_sorok[static_cast<std::size_t>(korabbi) - elso_tabla],
                               definicio_sor, *f);
      }
      definicio_sorok.push_back(definicio_sor);
    }
    betoltve(t);
    k.tabla_hozzaad(std::move(t));
    if (vege) return;
  }
}

}  // namespace relalg
