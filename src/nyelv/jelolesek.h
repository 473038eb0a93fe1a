// What a student writes from the textbook or from SQL instead of the
// expression language, and the function form to write instead: the
// textbook's signs (σ π ρ × ∪ − ⋈ ÷ ∩, sigma, pi, rho), SQL's words,
// comparisons written infix (x = 1) and words that are no condition word
// (NE, LE, XOR, ...). Only reading's errors and warnings use them, so a
// correct expression never meets them.
#pragma once

#include <string>
#include <string_view>

namespace relalg {

// The function forms for the textbook signs and SQL words of the
// expression line, "; "-separated, or empty text when it holds none.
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
