/*
 * Suggests the name a mistyped one was meant to be, and turns byte positions into character
 * positions. The search scores each candidate by edit distance, but equal simplified forms
 * overrule that score. Positions come from counting UTF-8 continuation bytes, either afresh per
 * call or from checkpoints that the constructor lays down; that object keeps only a view, so the
 * text must outlive it.
 */
#include "diagnosztika.h"

#include <algorithm>
#include <cstdint>

#include "utf8.h"

namespace relalg {

std::size_t szerkesztesi_tavolsag(std::string_view a, std::string_view b, std::size_t korlat) {
  const std::size_t kulonbseg = a.size() > b.size() ? a.size() - b.size() : b.size() - a.size();
  if (kulonbseg > korlat) return korlat + 1;
  std::vector<std::size_t> elozo(b.size() + 1);
  std::vector<std::size_t> most(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) elozo[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    most[0] = i;
    std::size_t sor_min = most[0];
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t csere = elozo[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
      most[j] = std::min({elozo[j] + 1, most[j - 1] + 1, csere});
      sor_min = std::min(sor_min, most[j]);
    }
    // The smallest value of a row never drops in later rows, so the result cannot come back within
    // the limit.
    if (sor_min > korlat) return korlat + 1;
    std::swap(elozo, most);
  }
  return elozo[b.size()];
}

std::string_view legkozelebbi(std::string_view nev, const std::vector<std::string_view>& jeloltek) {
  // Very long names are nobody's slip of the keyboard.
  constexpr std::size_t leghosszabb = 256;
  if (nev.empty() || nev.size() > leghosszabb) return {};
  // A one-byte name gets limit 0, so for "r" only a form such as "R" can be found.
  const std::size_t korlat = std::min<std::size_t>(2, nev.size() - 1);
  const std::string egyszeru = egyszerusitett(nev);
  std::string_view legjobb;
  std::size_t legjobb_tav = korlat + 1;
  for (const std::string_view j : jeloltek) {
    if (j == nev || j.size() > leghosszabb) continue;
    std::size_t t = szerkesztesi_tavolsag(nev, j, korlat);
    // A difference only of blanks and letter case comes before any edit:
    // that name is the one meant, whatever else lies one edit away.
    if (egyszerusitett(j) == egyszeru) t = 0;
    // Starting at korlat + 1 with a strict comparison drops candidates over the limit and keeps
    // the first of equals.
    if (t < legjobb_tav) {
      legjobb = j;
      legjobb_tav = t;
    }
  }
  return legjobb;
}

std::string egyszerusitett(std::string_view s) {
  std::string r;
  for (const char c : s) {
    if (c == ' ') continue;
    r += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  }
  return r;
}

std::size_t karakter_pozicio(std::string_view s, std::size_t bajt) {
  // Past the end, a position counts on in bytes.
  const std::size_t n = std::min(bajt - 1, s.size());
  return bajt - n + utf8_karakterek(s.substr(0, n));
}

karakter_poziciok::karakter_poziciok(std::string_view s) : s_(s) {
  folytatasok_.reserve(s.size() / lepes + 1);
  std::size_t n = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (i % lepes == 0) folytatasok_.push_back(n);
    if (utf8_folytatas(s[i])) ++n;
  }
  // Position size + 1 looks up entry size / 64, which the loop does not reach here: 128 bytes give
  // entries 0 and 1, and this adds entry 2.
  if (s.size() % lepes == 0) folytatasok_.push_back(n);
}

std::size_t karakter_poziciok::operator()(std::size_t bajt) const {
  const std::size_t n = std::min(bajt - 1, s_.size());
  std::size_t folytatas = folytatasok_[n / lepes];
  // Byte position 131 gives n = 130: entry 2, then bytes 128 and 129 only.
  for (std::size_t i = n / lepes * lepes; i < n; ++i) {
    if (utf8_folytatas(s_[i])) ++folytatas;
  }
  return bajt - folytatas;
}

}  // namespace relalg
