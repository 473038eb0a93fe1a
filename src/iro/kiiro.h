// The output file's text forms: the echoed expression line, printed
// relations and their rows. Everything the output file holds is written here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "kiirasra.h"
#include "kimenet.h"
#include "tabla.h"

namespace relalg {

// The expression line and the empty line after it.
void kifejezes_kiir(kimenet& ki, std::string_view kifejezes);

// The header line: "Name(column type, ...)".
void fejlec_kiir(kimenet& ki, std::string_view nev, const std::vector<tabla::tipus>& oszlopok);

// One row: its values separated by ",".
void sor_kiir(kimenet& ki, sor_h s);
// The same as text, without the line end: for a report or a message.
std::string sor_szovege(sor_h s);

// A printed relation: the header, then the rows sorted and without repeats
// (the relation itself is left so). Large relations are sorted and their
// rows formatted on up to `szalak` threads (0: the machine's cores); the
// text is the same for every count.
// Returns where its rows' text lies in the output.
struct kiirt_sorok {
  std::uint64_t eleje = 0;
  std::uint64_t hossz = 0;
};
kiirt_sorok tabla_kiir(kimenet& ki, tabla& t, unsigned szalak = 1);

// The same for a relation already sorted and without repeats.
void rendezett_kiir(kimenet& ki, const tabla& t, unsigned szalak = 1);

// The same for the rows of `t` whose bit is set in `bitek` (one bit per
// row, in order): a selection printed without being held.
void kivalasztva_kiir(kimenet& ki, const tabla& t, const std::vector<std::uint64_t>& bitek,
                      unsigned szalak = 1);

// A printed product left unexpanded: the header of `fej`, then each row of
// `elso` followed by each row of `masodik` (both sorted, without repeats
// and of their full width, so the rows come out sorted and without
// repeats). Large products are formatted on up to `szalak` threads.
void szorzat_kiir(kimenet& ki, const tabla& fej, const tabla& elso, const tabla& masodik,
                  unsigned szalak = 1);

// The result of a whole expression, whatever its shape: a relation, a
// loaded table, a selection from one or a product left unexpanded, each
// through its writer above. It is what the driver calls.
// `betoltott_sorai`, when given, is where the rows of the loaded table that
// the result is (e.betoltott, neither selected from nor a product) were
// printed: their text is written again from there.
void eredmeny_kiir(kimenet& ki, kiertekelt& e, unsigned szalak = 1,
                   const kiirt_sorok* betoltott_sorai = nullptr);

}  // namespace relalg
