// What a student writes from the textbook, LaTeX or SQL that no reading
// reads, and what to write instead: the textbook's signs that are not read
// (⟕ γ ← ...), its words written as no reading reads them (sigma_{x=1}),
// SQL's words, comparisons written infix in the function form (x = 1) and
// words that are no condition word (NE, LE, XOR, ...). Reading's errors and
// warnings use them only for a line that no reading reads as it is meant,
// so a correct expression, in either notation, never meets them; the web
// page's help lists the same signs and words, read from the tables here
// when the page is built.
#pragma once

#include <string>
#include <string_view>

#include "kulcsszavak.h"

namespace relalg {

// The textbook signs and words themselves (jelolesek) are in kulcsszavak.h.

// SQL's words, in capitals as SQL is written (the language's select is
// lower case), and what to write for each.
struct sql_szo {
  std::string_view szo;
  std::string_view alak;
};

inline constexpr sql_szo sql_szavak[] = {
    {"SELECT", "project(R, oszlop1, oszlop2) az oszlopokra, select(R, feltetel) a sorokra"},
    {"FROM", "a tabla neve operanduskent, tobb tabla: product(R, S)"},
    {"WHERE", "select(R, EQ(oszlop, ertek))"},
    {"JOIN", "select(product(R, S), EQ(r_oszlop, s_oszlop))"},
};

// Signs of the textbook and of LaTeX that neither reading reads, and what
// each is and what to write instead, if anything. A Greek letter (γ) and
// LaTeX's "\" count only at the start of a word, any other sign anywhere.
// None is a sign the textbook reader reads (checked below).
struct olvasatlan_jel {
  std::string_view jel;
  std::string_view tipp;
};

inline constexpr olvasatlan_jel olvasatlan_jelek[] = {
    {"⨝", "\"⨝\" helyett \"⋈\" vagy join"},
    {"⟕", "\"⟕\" (bal kulso illesztes): nincs a nyelvben"},
    {"⟖", "\"⟖\" (jobb kulso illesztes): nincs a nyelvben"},
    {"⟗", "\"⟗\" (teljes kulso illesztes): nincs a nyelvben"},
    {"⋊", "\"R ⋊ S\" helyett \"S ⋉ R\""},
    {"◁", "\"R ◁ S\" helyett \"S ▷ R\""},
    {"γ", "\"γ\" (csoportositas): nincs a nyelvben"},
    {"τ", "\"τ\" (rendezes): nem kell, az eredmeny mindig rendezett"},
    {"δ", "\"δ\" (ismetlodesek elhagyasa): nem kell, minden tabla halmaz"},
    {"←", "\"Nev ← kifejezes\" helyett lepes: \"Nev = kifejezes; ...\""},
    {":=", "\"Nev := kifejezes\" helyett lepes: \"Nev = kifejezes; ...\""},
    {"→", "\"→\" (oszlop atnevezese) helyett \"ρ UjNev(o1, o2) (R)\""},
    {"\\",
     "LaTeX (\\sigma, \\bowtie, ...) helyett a jelek (σ, ⋈, ...) vagy a szavak (sigma, "
     "join, ...)"},
};

static_assert(
    [] {
      for (const olvasatlan_jel& o : olvasatlan_jelek) {
        for (const jeloles& j : jelolesek) {
          if (j.jel == o.jel) return false;
        }
        for (const jeloles& j : tankonyvi_szavak) {
          if (j.jel == o.jel) return false;
        }
      }
      return true;
    }(),
    "a sign that is read is no unread sign");

// The unread signs of the expression line (olvasatlan_jelek), their hints
// "; "-separated, or empty text when it holds none.
std::string olvasatlan_tipp(std::string_view kifejezes);

// The function forms for the operators' textbook words written as no
// reading reads them (sigma_{x=1}) and for the SQL words of the expression
// line, "; "-separated, or empty text when it holds none.
std::string jelolesi_tipp(std::string_view kifejezes);

// A comparison written infix at the start of `szoveg` ("x = 1, ..." or
// "x<5)"), in function form ("EQ(x, 1)"); empty text when there is none.
std::string infix_javaslat(std::string_view szoveg);

// What a word read where a condition word belongs, and which is none,
// was probably meant as: a condition word, or a form to write ("NOT(EQ(...))"
// for "NOT EQ", "NEQ" for "NE", "EQ(x, 1)" for "x = 1"); empty text when
// nothing is near.
std::string feltetel_javaslat(std::string_view szo);

}  // namespace relalg
