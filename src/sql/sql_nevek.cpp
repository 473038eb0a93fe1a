#include "sql_nevek.h"

#include <cstddef>

namespace relalg {

namespace {

// Program names up to this long may stay as they are inside the query.
constexpr std::size_t egyszeru_legfeljebb = 40;

bool betu_e(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool jegy_e(char c) { return c >= '0' && c <= '9'; }

// A letter, then letters, digits and single underscores: never the form of
// a name made from a position ("x__3", "__3").
bool egyszeru_e(std::string_view s) {
  if (s.empty() || s.size() > egyszeru_legfeljebb || !betu_e(s[0])) return false;
  for (const char c : s) {
    if (!betu_e(c) && !jegy_e(c) && c != '_') return false;
  }
  return s.find("__") == std::string_view::npos;
}

}  // namespace

std::string sql_kisbetus(std::string_view s) {
  std::string r(s);
  for (char& c : r) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return r;
}

std::vector<std::string> sql_nevek(const std::vector<std::string_view>& nevek,
                                   std::unordered_set<std::string> foglalt) {
  std::vector<std::string> r;
  r.reserve(nevek.size());
  for (std::size_t i = 0; i < nevek.size(); ++i) {
    const bool egyszeru = egyszeru_e(nevek[i]);
    std::string n(nevek[i]);
    if (!egyszeru || foglalt.count(sql_kisbetus(n)) != 0) {
      n = (egyszeru ? n : std::string()) + "__" + std::to_string(i + 1);
    }
    foglalt.insert(sql_kisbetus(n));
    r.push_back(std::move(n));
  }
  return r;
}

std::vector<std::string> sql_oszlopnevek(const std::vector<tabla::tipus>& fejlec) {
  std::vector<std::string_view> nevek;
  nevek.reserve(fejlec.size());
  for (const tabla::tipus& t : fejlec) nevek.push_back(t.nev);
  return sql_nevek(nevek, {});
}

}  // namespace relalg
