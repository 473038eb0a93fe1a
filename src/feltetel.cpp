/*
 * Parses a selection's condition and evaluates it in the same pass, without building a tree. Each
 * comparison scans the whole table and yields a bit set, with row i at bit i % 64 of word i / 64.
 * Connectives wait on an explicit stack and merge these sets as their sub-conditions finish. Bits
 * past the last row stay zero in every set, which exec_not has to restore.
 */
#include "feltetel.h"

#include <cstring>
#include <string>

namespace relalg {

namespace {

enum class osszekoto : unsigned char { es, vagy, nem };

enum class hasonlitas : unsigned char { eq, neq, lt, lte, gt, gte, ismeretlen };

hasonlitas hasonlitas_szo(std::string_view szo) {
  if (szo == "EQ") return hasonlitas::eq;
  if (szo == "NEQ") return hasonlitas::neq;
  if (szo == "LT") return hasonlitas::lt;
  if (szo == "LTE") return hasonlitas::lte;
  if (szo == "GT") return hasonlitas::gt;
  if (szo == "GTE") return hasonlitas::gte;
  return hasonlitas::ismeretlen;
}

// Encoded values (terminator included) compare like the values themselves.
int ertek_hasonlit(std::string_view a, std::string_view b) {
  // The common prefix decides first; if it is equal, the shorter value sorts before the longer.
  const std::size_t n = a.size() < b.size() ? a.size() : b.size();
  const int r = std::memcmp(a.data(), b.data(), n);
  if (r != 0) return r;
  return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

bool teljesul(hasonlitas h, int r) {
  switch (h) {
    case hasonlitas::eq:
      return r == 0;
    case hasonlitas::neq:
      return r != 0;
    case hasonlitas::lt:
      return r < 0;
    case hasonlitas::lte:
      return r <= 0;
    case hasonlitas::gt:
      return r > 0;
    case hasonlitas::gte:
      return r >= 0;
    case hasonlitas::ismeretlen:
      return false;
  }
  return false;
}

// Rounds up to whole words: 65 rows take 2 words, 0 rows take none.
sorhalmaz_bitek ures_halmaz(std::size_t sorszam) { return sorhalmaz_bitek((sorszam + 63) / 64, 0); }

// A connective in progress; elso has a meaning only once elso_megvan is set, and NOT never uses
// it.
struct keret {
  osszekoto m;
  bool elso_megvan = false;
  sorhalmaz_bitek elso;
};

}  // namespace

sorhalmaz_bitek logikai_eredmeny(std::string_view szo, kurzor& c, const tabla& t) {
  c.atugrik("(");
  const std::string_view elso = c.olvas_amig(',');
  c.atugrik(" ,");
  const std::string_view masodik = c.olvas_amig(')');

  const sorlista& sorok = t.sorok();
  sorhalmaz_bitek r = ures_halmaz(sorok.size());
  const hasonlitas h = hasonlitas_szo(szo);
  // Returns only after both arguments are read, so the cursor stands where it would after a known
  // word.
  if (h == hasonlitas::ismeretlen) return r;

  const std::size_t bal = t.adat_oszlop(elso);
  // A negative index means the second argument names no column and is taken as a constant.
  const int jobb_oszlop = t.get_tipus_sorszam(masodik);
  std::string konstans;
  // Encoded once, in the form the stored values have, so that the loop can compare bytes.
  if (jobb_oszlop < 0) ertek_kodol(masodik, konstans);

  for (std::size_t i = 0; i < sorok.size(); ++i) {
    const std::string_view a = kodolt_adat(sorok[i], bal);
    const std::string_view b = jobb_oszlop < 0
                                   ? std::string_view(konstans)
                                   : kodolt_adat(sorok[i], static_cast<std::size_t>(jobb_oszlop));
    // Row 70 sets bit 6 of word 1.
    if (teljesul(h, ertek_hasonlit(a, b))) r[i / 64] |= std::uint64_t{1} << (i % 64);
  }
  return r;
}

void exec_and(sorhalmaz_bitek& elso, const sorhalmaz_bitek& masodik) {
  // Both sets must come from the same table, as the size of the first bounds the reads from the
  // second.
  for (std::size_t i = 0; i < elso.size(); ++i) elso[i] &= masodik[i];
}

void exec_or(sorhalmaz_bitek& elso, const sorhalmaz_bitek& masodik) {
  for (std::size_t i = 0; i < elso.size(); ++i) elso[i] |= masodik[i];
}

void exec_not(sorhalmaz_bitek& elso, std::size_t sorszam) {
  for (std::uint64_t& w : elso) w = ~w;
  // Clears the bits that belong to no row: with 70 rows the mask is 63 and keeps the low 6 bits of
  // the last word. A multiple of 64 needs no mask, and 0 rows must not reach back().
  if (sorszam % 64 != 0) elso.back() &= (std::uint64_t{1} << (sorszam % 64)) - 1;
}

namespace {

bool osszekoto_e(std::string_view szo) { return szo == "AND" || szo == "OR" || szo == "NOT"; }

osszekoto osszekoto_szo(std::string_view szo) {
  // Everything but AND and OR becomes NOT, so the word has to pass osszekoto_e first.
  return szo == "AND" ? osszekoto::es : (szo == "OR" ? osszekoto::vagy : osszekoto::nem);
}

}  // namespace

sorhalmaz_bitek feltetel_olvas(kurzor& c, const tabla& t) {
  const std::string_view szo = c.olvas_amig('(');
  if (osszekoto_e(szo)) return logikait_vegrehajt(szo, c, t);
  return logikai_eredmeny(szo, c, t);
}

sorhalmaz_bitek logikait_vegrehajt(std::string_view szo, kurzor& c, const tabla& t) {
  // The connectives still waiting for a sub-condition, innermost last.
  std::vector<keret> verem;
  // For NOT(AND(EQ(..),LT(..))) the stack grows to NOT, AND. The EQ set is parked in AND, the LT
  // set completes it, and the result then passes through NOT and empties the stack.
  verem.push_back({osszekoto_szo(szo), false, {}});
  c.atugrik("(");
  for (;;) {
    szo = c.olvas_amig('(');
    if (osszekoto_e(szo)) {
      verem.push_back({osszekoto_szo(szo), false, {}});
      c.atugrik("(");
      continue;
    }
    sorhalmaz_bitek ertek = logikai_eredmeny(szo, c, t);
    // Hand the value up until a connective needs its second sub-condition.
    for (;;) {
      // No connective is left to take the value, so it is the result of the whole condition.
      if (verem.empty()) return ertek;
      keret& k = verem.back();
      if (k.m == osszekoto::nem) {
        // NOT is complete with one sub-condition, so the flipped value goes on to the connective
        // outside it.
        exec_not(ertek, t.sorok().size());
      } else if (!k.elso_megvan) {
        k.elso = std::move(ertek);
        k.elso_megvan = true;
        c.elvalasztok();
        // Back to the outer loop to read the second sub-condition.
        break;
      } else {
        if (k.m == osszekoto::es) {
          exec_and(k.elso, ertek);
        } else {
          exec_or(k.elso, ertek);
        }
        // Moved out before pop_back destroys the frame that k refers to.
        ertek = std::move(k.elso);
      }
      verem.pop_back();
    }
  }
}

}  // namespace relalg
