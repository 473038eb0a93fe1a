// The names of tables and columns inside the query.
//
// Inside the query, columns carry names of their own, unique in their
// relation even where the program's names repeat (a product of a table with
// itself): a program name that is a plain identifier (a letter, then
// letters, digits and single underscores) and not yet taken, ignoring case,
// is kept; any other gets its 1-based position after two underscores
// ("x__3"), with the name before them when that is plain. Tables are named
// so too, apart from every step name.
#pragma once

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "tabla.h"

namespace relalg {

// The names inside the query for `nevek`, in order; `foglalt` holds the
// names already taken, in lower case.
std::vector<std::string> sql_nevek(const std::vector<std::string_view>& nevek,
                                   std::unordered_set<std::string> foglalt);

// The names inside the query of a header's columns.
std::vector<std::string> sql_oszlopnevek(const std::vector<tabla::tipus>& fejlec);

// ASCII letters in lower case, as names are told apart inside the query.
std::string sql_kisbetus(std::string_view s);

}  // namespace relalg
