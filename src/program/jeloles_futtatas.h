// The run of --notation: load the tables and read the expression as the
// plain run does, then write line 1's expression in the notation asked for
// (jeloles_iro.h) instead of evaluating it.
#pragma once

#include <string>
#include <string_view>

#include "beallitasok.h"
#include "bemenet.h"
#include "jeloles_iro.h"
#include "kimenet.h"

namespace relalg {

// The tables are loaded as for a run (a broken table block is the same
// error), for the expression's names are read against them. Returns the
// exit status and leaves in `konzol` the message line of a failure; the
// warnings of loading and reading, one line each, are left in
// `hibakonzol`. Nothing is written after a failure.
int jeloles_futtat(sorolvaso& be, kimenet& ki, const beallitasok& b, jeloles_mod mod,
                   std::string& konzol, std::string& hibakonzol);

// The same over bytes in memory, for tests.
int jeloles_futtat_memoriaban(std::string_view bemenet, std::string& kimenet_szoveg,
                              std::string& konzol, std::string& hibakonzol, const beallitasok& b,
                              jeloles_mod mod);

}  // namespace relalg
