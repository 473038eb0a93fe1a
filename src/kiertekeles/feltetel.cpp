/*
 * Evaluates conditions into bit sets where row i is bit i % 64 of word i / 64. A comparison fills
 * a set from a table's rows, and connectives then merge sets in place, word by word. Bits past the
 * last row stay zero, since counting adds up whole words.
 */
#include "feltetel.h"

#include <bit>
#include <string>
#include <utility>

namespace relalg {

sorhalmaz_bitek logikai_eredmeny(const kulcsszo* h, std::string_view elso, std::string_view masodik,
                                 const tabla& t) {
  return logikai_eredmeny(h, t.adat_oszlop(elso), t.adat_oszlop(masodik), masodik, t);
}

sorhalmaz_bitek logikai_eredmeny(const kulcsszo* h, std::size_t bal, std::size_t jobb,
                                 std::string_view masodik, const tabla& t) {
  const sorlista& sorok = t.sorok();
  // Rounds up to whole words: 65 rows take (65 + 63) / 64 = 2.
  sorhalmaz_bitek r((sorok.size() + 63) / 64, 0);
  if (h == nullptr) return r;
  const hasonlitas mi = h->mint_hasonlitas();

  const bool konstans_e = jobb == t.oszlopok().size();
  std::string konstans;
  // Row values are compared in encoded form, so the constant is encoded once here.
  if (konstans_e) ertek_kodol(masodik, konstans);

  const auto jelol = [&r](std::size_t i) { r[i / 64] |= std::uint64_t{1} << (i % 64); };
  if (konstans_e || bal == jobb) {
    const std::string_view k = konstans;
    for (std::size_t i = 0; i < sorok.size(); ++i) {
      const std::string_view a = kodolt_adat(sorok[i], bal);
      if (teljesul(mi, kodolt_hasonlit(a, konstans_e ? k : a))) jelol(i);
    }
    return r;
  }
  // Two columns: both values from one walk along the row.
  const bool csere = jobb < bal;
  for (std::size_t i = 0; i < sorok.size(); ++i) {
    auto [a, b] =
        csere ? kodolt_adat_ketto(sorok[i], jobb, bal) : kodolt_adat_ketto(sorok[i], bal, jobb);
    // Restores the operand order after reading by column position; otherwise LT would answer as
    // GT.
    if (csere) std::swap(a, b);
    if (teljesul(mi, kodolt_hasonlit(a, b))) jelol(i);
  }
  return r;
}

namespace {

// Clears the bits past the last of `sorszam` rows.
void vegen_levag(sorhalmaz_bitek& s, std::size_t sorszam) {
  // For 70 rows, 70 % 64 = 6 and the mask 63 keeps six bits. Zero rows skip this, as there is no
  // last word.
  if (sorszam % 64 != 0) s.back() &= (std::uint64_t{1} << (sorszam % 64)) - 1;
}

}  // namespace

sorhalmaz_bitek minden_sor(std::size_t sorszam) {
  sorhalmaz_bitek r((sorszam + 63) / 64, ~std::uint64_t{0});
  vegen_levag(r, sorszam);
  return r;
}

void logikait_vegrehajt(osszekoto o, sorhalmaz_bitek& elso, const sorhalmaz_bitek& masodik,
                        std::size_t sorszam) {
  switch (o) {
    case osszekoto::es:
      // The second set must have at least as many words as the first.
      for (std::size_t i = 0; i < elso.size(); ++i) elso[i] &= masodik[i];
      return;
    case osszekoto::vagy:
      for (std::size_t i = 0; i < elso.size(); ++i) elso[i] |= masodik[i];
      return;
    case osszekoto::nem:
      for (std::uint64_t& w : elso) w = ~w;
      // Inverting also set the spare bits, which elemszam would count as rows.
      vegen_levag(elso, sorszam);
      return;
  }
}

std::size_t elemszam(const sorhalmaz_bitek& s) {
  std::size_t n = 0;
  for (const std::uint64_t w : s) n += static_cast<std::size_t>(std::popcount(w));
  return n;
}

}  // namespace relalg
