// Line 1's expression written out in a notation instead of evaluated
// (--notation, and the page's view above its tree): the function form,
// normalised; the textbook form in Unicode; LaTeX; MathML.
//
// The rules (doc/hivatkozas.md, "Notation out", has them for the user):
// - The function form writes one spacing: "word(A, B)", a ", " between
//   arguments, "EQ(a, 1)", "rename(R, S(a, b))", a theta join's condition
//   as its third argument. It reads back to the same tree.
// - The textbook form writes the signs of `kiirt_alakok` (kulcsszavak.h).
//   σ, π and ρ put their operand in parentheses, as the textbook does
//   (σ a = 1 (R)); elsewhere only the parentheses the textbook reader needs
//   are written: every infix operator is at one level, read from the left,
//   so a right operand that is itself infix is parenthesised, and in a
//   condition ¬ binds before ∧, ∧ before ∨. A constant is quoted ('x y')
//   when it would not read back bare (a blank, a sign, a parenthesis, a
//   comma, a textbook word, empty text); quoting never decides whether it
//   names a column (that is the operand's columns' matter, as in the
//   function form). It reads back to the same tree; a name or constant that
//   the notation cannot hold (a name with a blank or a sign, a constant
//   with a quote), and a tree nested past what its reader reads, are
//   refused with an error instead.
// - LaTeX is for a math environment: \sigma_{...}(E), E \cup F,
//   E \bowtie_{...} F; names in \textit{...} and quoted constants in
//   \textrm{'...'} (text mode: blanks stay, one escaping of _ % & # $ { } ~
//   ^ \ < > |), numbers as they are.
// - MathML is one presentation <math> element: <mi> names, <mn> numbers,
//   <mtext> quoted constants, <mo> signs, <msub> for σ π ρ and a theta
//   join's condition; every text escaped for HTML.
// - Named steps: each step's definition first, written from the first copy
//   of it in the tree ("Name = E; " in the function and the textbook form,
//   an arrow in LaTeX and MathML), then the final expression; a use of a
//   step is written as its name. A step never used has no copy and is left
//   out (reading warns of it).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "fa.h"
#include "kornyezet.h"

namespace relalg {

enum class jeloles_mod : std::uint8_t { fuggveny, tankonyvi, latex, mathml };

// Line 1's expression (its named steps included) written in `mod`. The
// tree must have been read without an error (else its error is thrown);
// what the notation cannot hold throws kifejezes_hiba at its place.
std::string jelolessel(const kifejezes_fa& fa, const kornyezet& k, jeloles_mod mod);

// The mode of its name on the command line and on the page: function,
// textbook, latex, mathml. False for any other text.
bool jeloles_mod_olvas(std::string_view nev, jeloles_mod& mod);

}  // namespace relalg
