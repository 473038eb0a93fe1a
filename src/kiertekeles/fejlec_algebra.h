// What each operator makes of its operands' headers: the result's name and
// columns, and how a name given in the expression finds its column. The
// operators and the evaluator work them out here, and so does the SQL
// translation, so that a query's columns are the program's by construction.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "kulcsszavak.h"
#include "tabla.h"

namespace relalg {

using oszloplista = std::vector<tabla::tipus>;

// A relation's header: its name and its columns, without rows.
struct fejlec {
  std::string nev;
  oszloplista oszlopok;
};

fejlec fejlece(const tabla& t);

// The first column named `nev`, or the number of columns when there is none.
std::size_t oszlop_helye(const oszloplista& oszlopok, std::string_view nev);

// Product: the columns of the first operand, then those of the second; the
// result is named like the first.
oszloplista szorzat_oszlopai(const oszloplista& elso, const oszloplista& masodik);

// Projection: which columns a projection on `nevek` keeps (one flag per
// column: for each name the first column of that name), and the kept
// columns in their order.
std::vector<char> megmarado_oszlopok(const oszloplista& oszlopok,
                                     const std::vector<std::string_view>& nevek);
oszloplista vetitett_oszlopok(const oszloplista& oszlopok, const std::vector<char>& marad);

// Rename: the header after a new-name text such as "B(p, q)" (its closing
// parenthesis included): the relation takes the name, its columns the
// names by position; columns past the list keep theirs, names past the
// columns are dropped.
fejlec atnevezett(fejlec regi, std::string_view uj_nev);

// The number of columns of the result of `m`, from its operands' (`masodik`
// for the product, `nevek` the length of a projection's list): an upper
// bound for the projection, whose names may repeat or be missing.
std::size_t eredmeny_szelessege(muvelet m, std::size_t elso, std::size_t masodik,
                                std::size_t nevek);

}  // namespace relalg
