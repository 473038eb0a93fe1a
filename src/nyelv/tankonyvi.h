// Reading the expression line in the textbook notation (σ a = 1 (R),
// π a, b (R ⋈ S), R ∪ S, ...) into the same tree as the function form
// (fa.h): every other part of the program sees the same nodes.
//
// The rules (doc/hivatkozas.md has them for the user):
// - Which reading: a line is read in the function form first; only a line
//   the function form refuses, and which holds an operator's sign or
//   textbook word (σ, ⋈, sigma, union written infix, ...), is read in the
//   textbook notation. A table name alone stays an error, as before. When
//   both refuse the line, the textbook reading's error is reported if the
//   line holds a sign or word of jelolesek (σ, ⋈, sigma, ...: it was meant
//   so) and does not open as the function form (a keyword and its "("),
//   the function form's otherwise.
// - Precedence: σ π ρ (and their words) bind their operand before any
//   infix operator; every infix operator is at one level and associates to
//   the left (R ∪ S − T is (R ∪ S) − T); in a condition ¬ binds tightest,
//   then ∧, then ∨.
// - A theta join writes its condition after the sign: R ⋈ a = b S. After
//   ⋈ a condition is read when one reads there and an operand follows it;
//   otherwise the join is natural (R ⋈ S, R ⋈ (S ∪ T)).
// - ρ Name(a, b) (E): the "(...)" after the new name is its column list
//   only when an operand follows it; ρ S (R) renames R to S.
// - A condition compares a column (left) with a column or a constant
//   (right), bare or in single quotes; the quotes are not part of the value.
// - The signs and the ASCII words are in kulcsszavak.h (jelolesek,
//   tankonyvi_szavak). Node offsets are into the line as written; an infix
//   node covers its left operand to its right one, and its name ends with
//   its sign.
#pragma once

#include <cstddef>
#include <string_view>

#include "diagnosztika.h"
#include "fa.h"
#include "kornyezet.h"
#include "lepesek.h"

namespace relalg {

// Reads `fa.kifejezes` in the textbook notation into `fa`, which must be
// empty. Throws kifejezes_hiba at the first error; `fa` is then left empty.
// Nesting is bounded (the reader recurses): a deeper line is an error.
// With `f`, a line whose reading may surprise is noted there: two
// different infix operators without parentheses (R ∪ S − T), which are
// read from left to right while a textbook may mean otherwise. Reading
// starts at `eleje` of the line; with `nevek`, an operand may name a step
// defined before (lepesek.h).
void tankonyvi_elemez(kifejezes_fa& fa, const kornyezet& k, figyelmeztetesek* f = nullptr,
                      std::size_t eleje = 0, const lepes_nevek* nevek = nullptr);

// True when the line holds an operator's sign or textbook word, the
// operators' keywords written as words included: worth reading in the
// textbook notation.
bool tankonyvi_muvelet_van(std::string_view kifejezes);

// True when the line holds an operator's textbook sign, or a textbook word
// standing alone (jelolesek): it was meant in the textbook notation.
bool tankonyvi_jel_van(std::string_view kifejezes);

// True when `szo` reads back bare as one name or value, the very text:
// not empty, no blank, parenthesis, comma, quote, sign or textbook word.
// What is not must be quoted where a value may be, and cannot be written
// where a name must be.
bool tankonyvi_szokent_olvashato(std::string_view szo);

}  // namespace relalg
