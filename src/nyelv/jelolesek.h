// What a student writes from the textbook or from SQL instead of the
// expression language, and the function form to write instead: the
// textbook's signs (σ π ρ × ∪ − ⋈ ÷ ∩ ⋉ ▷, sigma, pi, rho, ≠ ≤ ∧ ...),
// SQL's words, comparisons written infix (x = 1) and words that are no
// condition word (NE, LE, XOR, ...). Reading's errors and warnings use
// them, so a correct expression never meets them; the web page's help
// lists the same signs and words, read from the tables here when the page
// is built.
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

// The function forms for the operators' textbook signs and words and for
// the SQL words of the expression line, "; "-separated, or empty text when
// it holds none.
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
