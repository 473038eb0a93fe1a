#include "koztes_ertek.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <unordered_set>

namespace relalg {

namespace {

bool irhato_bajt(char c) { return c > ' ' && c <= '~' && c != ',' && c != '"' && c != '\''; }

// The value of a whole-number text such as "5" or "-12", when it is one.
std::optional<std::int64_t> egesz(std::string_view s) {
  if (s.empty() || s.size() > 15) return std::nullopt;
  std::int64_t v = 0;
  const auto [p, hiba] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (hiba != std::errc{} || p != s.data() + s.size()) return std::nullopt;
  if (std::to_string(v) != s) return std::nullopt;
  return v;
}

}  // namespace

bool irhato_ertek(std::string_view v) {
  return !v.empty() && std::all_of(v.begin(), v.end(), irhato_bajt);
}

std::vector<std::string> koztes_ertekek(const std::optional<std::string>& also,
                                        const std::optional<std::string>& felso, std::size_t db,
                                        const std::vector<std::string>& elonyben,
                                        const std::vector<std::string>& kerulendo) {
  std::vector<std::string> r;
  if (db == 0) return r;
  std::unordered_set<std::string> volt(kerulendo.begin(), kerulendo.end());
  const auto resben = [&](const std::string& v) {
    return (!also || *also < v) && (!felso || v < *felso);
  };
  const auto probal = [&](const std::string& v, bool irhato_kell) {
    if (r.size() >= db || (irhato_kell && !irhato_ertek(v)) || v.empty() || !resben(v)) return;
    if (volt.insert(v).second) r.push_back(v);
  };
  for (const std::string& v : elonyben) probal(v, false);

  // A number's neighbours, nearest first: just above the lower bound, just
  // below the upper one.
  const std::optional<std::int64_t> a = also ? egesz(*also) : std::nullopt;
  const std::optional<std::int64_t> f = felso ? egesz(*felso) : std::nullopt;
  for (std::int64_t d = 1; d <= static_cast<std::int64_t>(db) + 3 && r.size() < db; ++d) {
    if (a) probal(std::to_string(*a + d), true);
    if (f) probal(std::to_string(*f - d), true);
  }
  for (char c = '0'; c <= '9'; ++c) probal(std::string(1, c), true);
  for (char c = 'a'; c <= 'z'; ++c) probal(std::string(1, c), true);
  for (char c = 'A'; c <= 'Z'; ++c) probal(std::string(1, c), true);
  // Texts built from the bounds: one byte more or less at the end, a
  // prefix, a byte added; then the same from every value found so far,
  // until enough are found or nothing new comes.
  std::vector<std::string> magok;
  if (also) magok.push_back(*also);
  if (felso) magok.push_back(*felso);
  for (int kor = 0; kor < 4 && r.size() < db; ++kor) {
    std::vector<std::string> ujak;
    for (const std::string& m : magok) {
      if (!m.empty()) {
        std::string x = m;
        if (x.back() < '~') {
          ++x.back();
          ujak.push_back(x);
        }
        x = m;
        if (x.back() > '!') {
          --x.back();
          ujak.push_back(x);
        }
        for (std::size_t i = 1; i < m.size(); ++i) ujak.push_back(m.substr(0, i));
      }
      for (const char c : {'0', '5', 'a', 'm', 'z', '!', '~'}) ujak.push_back(m + c);
    }
    for (const std::string& v : ujak) probal(v, true);
    magok = std::move(ujak);
    magok.insert(magok.end(), r.begin(), r.end());
    if (magok.size() > 4096) magok.resize(4096);
  }
  return r;
}

}  // namespace relalg
