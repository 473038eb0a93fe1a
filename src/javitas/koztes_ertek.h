// Values strictly between two texts, in the order the language compares
// values (bytes, a prefix first): the values a generated database puts in
// the gaps its constants leave.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace relalg {

// Whether a generated value can be written into a data line and read back
// the same: not empty, printable ASCII, no comma, no blank, no quote.
bool irhato_ertek(std::string_view v);

// Up to `db` different values strictly above `also` and strictly below
// `felso` (either missing: no bound on that side), none of them in
// `kerulendo`, in the order of preference: the values of `elonyben` that
// qualify first (the teacher's data looks like itself), then writable
// values near the bounds: a number's neighbours ("4" and "6" around "5")
// where the order allows, then short texts. Fewer than `db` only when no
// more were found.
std::vector<std::string> koztes_ertekek(const std::optional<std::string>& also,
                                        const std::optional<std::string>& felso, std::size_t db,
                                        const std::vector<std::string>& elonyben,
                                        const std::vector<std::string>& kerulendo);

}  // namespace relalg
