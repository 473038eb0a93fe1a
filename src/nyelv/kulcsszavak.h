// Every word of the expression language, in one table: the operators, the
// comparisons and the connectives. Recognition, dispatch and the argument
// counts all come from here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

namespace relalg {

enum class szo_fajta : std::uint8_t { muvelet, hasonlitas, osszekoto };

enum class muvelet : std::uint8_t {
  unio,
  kulonbseg,
  szorzat,
  vetites,
  atnevezes,
  kivalasztas,
  // join, intersect, divide, semijoin, antijoin: each a short form of an
  // expression in the six above (see the reference).
  illesztes,
  metszet,
  osztas,
  felig_illesztes,
  anti_illesztes,
};
enum class hasonlitas : std::uint8_t { eq, neq, lt, lte, gt, gte };
enum class osszekoto : std::uint8_t { es, vagy, nem };

// What an operator reads after its first operand, and so how the parser
// reads on: a second operand, a list of column names, a new name (with its
// own column list in parentheses), a condition, or a second operand and then,
// after a ",", an optional condition (a `join`: natural without it, theta
// with it). An operator of a kind already here is read without a change to
// the parser.
enum class muvelet_resz : std::uint8_t {
  operandus,
  oszlopnevek,
  uj_nev,
  feltetel,
  operandus_es_feltetel,
};

struct kulcsszo {
  std::string_view szo;
  szo_fajta fajta;
  // The muvelet, hasonlitas or osszekoto value, by fajta.
  std::uint8_t kod;
  // What the word reads after its "(": operands and arguments for an
  // operator (a `project` reads a list, counted here as one), values for a
  // comparison, sub-conditions for a connective.
  std::uint8_t argumentumok;
  // Of an operator: what follows its first operand.
  muvelet_resz masodik = muvelet_resz::operandus;

  constexpr muvelet mint_muvelet() const { return static_cast<muvelet>(kod); }
  constexpr hasonlitas mint_hasonlitas() const { return static_cast<hasonlitas>(kod); }
  constexpr osszekoto mint_osszekoto() const { return static_cast<osszekoto>(kod); }
};

namespace kulcsszo_reszletek {
constexpr kulcsszo muv(std::string_view s, muvelet m, muvelet_resz masodik) {
  // The optional condition is counted: at most three arguments.
  const std::uint8_t n = masodik == muvelet_resz::operandus_es_feltetel ? 3 : 2;
  return {s, szo_fajta::muvelet, static_cast<std::uint8_t>(m), n, masodik};
}
constexpr kulcsszo has(std::string_view s, hasonlitas h) {
  return {s, szo_fajta::hasonlitas, static_cast<std::uint8_t>(h), 2};
}
constexpr kulcsszo ossz(std::string_view s, osszekoto o, std::uint8_t n) {
  return {s, szo_fajta::osszekoto, static_cast<std::uint8_t>(o), n};
}
}  // namespace kulcsszo_reszletek

inline constexpr kulcsszo kulcsszavak[] = {
    kulcsszo_reszletek::muv("union", muvelet::unio, muvelet_resz::operandus),
    kulcsszo_reszletek::muv("minus", muvelet::kulonbseg, muvelet_resz::operandus),
    kulcsszo_reszletek::muv("product", muvelet::szorzat, muvelet_resz::operandus),
    kulcsszo_reszletek::muv("project", muvelet::vetites, muvelet_resz::oszlopnevek),
    kulcsszo_reszletek::muv("rename", muvelet::atnevezes, muvelet_resz::uj_nev),
    kulcsszo_reszletek::muv("select", muvelet::kivalasztas, muvelet_resz::feltetel),
    kulcsszo_reszletek::muv("join", muvelet::illesztes, muvelet_resz::operandus_es_feltetel),
    kulcsszo_reszletek::muv("intersect", muvelet::metszet, muvelet_resz::operandus),
    kulcsszo_reszletek::muv("divide", muvelet::osztas, muvelet_resz::operandus),
    kulcsszo_reszletek::muv("semijoin", muvelet::felig_illesztes, muvelet_resz::operandus),
    kulcsszo_reszletek::muv("antijoin", muvelet::anti_illesztes, muvelet_resz::operandus),
    kulcsszo_reszletek::has("EQ", hasonlitas::eq),
    kulcsszo_reszletek::has("NEQ", hasonlitas::neq),
    kulcsszo_reszletek::has("LT", hasonlitas::lt),
    kulcsszo_reszletek::has("LTE", hasonlitas::lte),
    kulcsszo_reszletek::has("GT", hasonlitas::gt),
    kulcsszo_reszletek::has("GTE", hasonlitas::gte),
    kulcsszo_reszletek::ossz("AND", osszekoto::es, 2),
    kulcsszo_reszletek::ossz("OR", osszekoto::vagy, 2),
    kulcsszo_reszletek::ossz("NOT", osszekoto::nem, 1),
};

// The entry of a word written exactly so (case and blanks count), or nullptr.
constexpr const kulcsszo* kulcsszo_keres(std::string_view szo) {
  for (const kulcsszo& k : kulcsszavak) {
    if (k.szo == szo) return &k;
  }
  return nullptr;
}

// The entry of an operator.
constexpr const kulcsszo& leirasa(muvelet m) {
  for (const kulcsszo& k : kulcsszavak) {
    if (k.fajta == szo_fajta::muvelet && k.mint_muvelet() == m) return k;
  }
  return kulcsszavak[0];
}

// The word of an operator, a comparison or a connective.
constexpr std::string_view szava(muvelet m) {
  for (const kulcsszo& k : kulcsszavak) {
    if (k.fajta == szo_fajta::muvelet && k.mint_muvelet() == m) return k.szo;
  }
  return {};
}
constexpr std::string_view szava(hasonlitas h) {
  for (const kulcsszo& k : kulcsszavak) {
    if (k.fajta == szo_fajta::hasonlitas && k.mint_hasonlitas() == h) return k.szo;
  }
  return {};
}
constexpr std::string_view szava(osszekoto o) {
  for (const kulcsszo& k : kulcsszavak) {
    if (k.fajta == szo_fajta::osszekoto && k.mint_osszekoto() == o) return k.szo;
  }
  return {};
}

// True for the keywords.
constexpr bool parancs_e(std::string_view str) { return kulcsszo_keres(str) != nullptr; }

// A textbook sign or word and the keyword that does its work. A word (all
// letters: sigma, pi, rho) counts only standing alone, a sign anywhere.
struct jeloles {
  std::string_view jel;
  std::string_view szo;
};

// Every keyword's signs, in the order the page's help lists them: the
// operators first (a textbook's order), then the comparisons and the
// connectives, each keyword's signs together and its usual one first.
inline constexpr jeloles jelolesek[] = {
    {"σ", "select"},   {"sigma", "select"}, {"π", "project"}, {"pi", "project"}, {"ρ", "rename"},
    {"rho", "rename"}, {"×", "product"},    {"∪", "union"},   {"−", "minus"},    {"∖", "minus"},
    {"⋈", "join"},     {"∩", "intersect"},  {"÷", "divide"},  {"⋉", "semijoin"}, {"▷", "antijoin"},
    {"=", "EQ"},       {"≠", "NEQ"},        {"<>", "NEQ"},    {"!=", "NEQ"},     {"<", "LT"},
    {"≤", "LTE"},      {"<=", "LTE"},       {">", "GT"},      {"≥", "GTE"},      {">=", "GTE"},
    {"∧", "AND"},      {"∨", "OR"},         {"¬", "NOT"},
};

static_assert(
    [] {
      // Compared word by word: GCC's undefined-behaviour instrumentation
      // makes a comparison of kulcsszo_keres's pointer not a constant.
      for (const jeloles& j : jelolesek) {
        bool van = false;
        for (const kulcsszo& k : kulcsszavak) van = van || k.szo == j.szo;
        if (!van) return false;
      }
      return true;
    }(),
    "every sign stands for a keyword of the language");

// How the notation writers (jeloles_iro.h) write each keyword, in the
// order of `kulcsszavak`: its textbook sign, one of its `jelolesek` (MathML
// shows the same sign), and its LaTeX command or sign.
struct kiirt_alak {
  std::string_view szo;
  std::string_view tankonyvi;
  std::string_view latex;
};

inline constexpr kiirt_alak kiirt_alakok[] = {
    {"union", "∪", "\\cup"},
    {"minus", "−", "-"},
    {"product", "×", "\\times"},
    {"project", "π", "\\pi"},
    {"rename", "ρ", "\\rho"},
    {"select", "σ", "\\sigma"},
    {"join", "⋈", "\\bowtie"},
    {"intersect", "∩", "\\cap"},
    {"divide", "÷", "\\div"},
    {"semijoin", "⋉", "\\ltimes"},
    {"antijoin", "▷", "\\triangleright"},
    {"EQ", "=", "="},
    {"NEQ", "≠", "\\neq"},
    {"LT", "<", "<"},
    {"LTE", "≤", "\\leq"},
    {"GT", ">", ">"},
    {"GTE", "≥", "\\geq"},
    {"AND", "∧", "\\land"},
    {"OR", "∨", "\\lor"},
    {"NOT", "¬", "\\lnot"},
};

static_assert(
    [] {
      if (std::size(kiirt_alakok) != std::size(kulcsszavak)) return false;
      for (std::size_t i = 0; i < std::size(kulcsszavak); ++i) {
        if (kiirt_alakok[i].szo != kulcsszavak[i].szo) return false;
        bool van = false;
        for (const jeloles& j : jelolesek) {
          van = van || (j.szo == kiirt_alakok[i].szo && j.jel == kiirt_alakok[i].tankonyvi);
        }
        if (!van) return false;
      }
      return true;
    }(),
    "every keyword is written out, in the table's order, with one of its own signs");

// The sign of a named step ("Name = E;"): the textbook and the function form
// write "=", which they read; LaTeX and MathML an arrow, as the textbook
// writes an assignment.
inline constexpr std::string_view lepes_jele = "=";
inline constexpr std::string_view lepes_jele_latex = "\\leftarrow";
inline constexpr std::string_view lepes_jele_mathml = "←";

// The further ASCII words the textbook notation reads (tankonyvi.h),
// beside the signs and words above: each operator's own keyword written
// infix (A union B, A join B), "times" for the product, "-" for the
// difference and the connectives in lower case. A word counts only
// standing alone.
inline constexpr jeloles tankonyvi_szavak[] = {
    {"union", "union"},
    {"minus", "minus"},
    {"times", "product"},
    {"product", "product"},
    {"intersect", "intersect"},
    {"join", "join"},
    {"divide", "divide"},
    {"semijoin", "semijoin"},
    {"antijoin", "antijoin"},
    {"-", "minus"},
    {"and", "AND"},
    {"or", "OR"},
    {"not", "NOT"},
};

}  // namespace relalg
