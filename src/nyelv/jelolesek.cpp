#include "jelolesek.h"

#include <vector>

#include "diagnosztika.h"
#include "kulcsszavak.h"

namespace relalg {

namespace {

// A textbook sign or word and the form to write for it. `szo` is the
// keyword that does its work; where the language has no such word (yet),
// `potlo` is the composed form that does.
struct jeloles {
  std::string_view jel;
  std::string_view szo;
  std::string_view alak;
  std::string_view potlo;
};

constexpr jeloles jelolesek[] = {
    {"σ", "select", "select(R, EQ(oszlop, ertek))", {}},
    {"π", "project", "project(R, oszlop1, oszlop2)", {}},
    {"ρ", "rename", "rename(R, UjNev(o1, o2))", {}},
    {"×", "product", "product(R, S)", {}},
    {"∪", "union", "union(R, S)", {}},
    {"−", "minus", "minus(R, S)", {}},
    {"∖", "minus", "minus(R, S)", {}},
    {"⋈", "join", "join(R, S)", "select(product(R, S), EQ(r_oszlop, s_oszlop))"},
    {"∩", "intersect", "intersect(R, S)", "minus(R, minus(R, S))"},
    {"÷", "divide", "divide(R, S)",
     "minus(project(R, a), project(minus(product(project(R, a), S), R), a))"},
};

// Textbook words: counted standing alone and followed by a blank, "_" or
// "(", as in "pi nev (R)" or "sigma_{x=1}(R)", so that a column named pi
// is not taken for one.
constexpr jeloles szavak[] = {
    {"sigma", "select", "select(R, EQ(oszlop, ertek))", {}},
    {"pi", "project", "project(R, oszlop1, oszlop2)", {}},
    {"rho", "rename", "rename(R, UjNev(o1, o2))", {}},
};

// SQL's words, in capitals as SQL is written (the language's select is
// lower case).
constexpr std::pair<std::string_view, std::string_view> sql_szavak[] = {
    {"SELECT", "project(R, oszlop1, oszlop2) az oszlopokra, select(R, feltetel) a sorokra"},
    {"FROM", "a tabla neve operanduskent, tobb tabla: product(R, S)"},
    {"WHERE", "select(R, EQ(oszlop, ertek))"},
    {"JOIN", "select(product(R, S), EQ(r_oszlop, s_oszlop))"},
};

bool betu(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Whether `szo` stands alone in `s`: no letter or digit on its left, and on
// its right one of `utana` (or, with empty `utana`, no letter or digit).
bool onallo(std::string_view s, std::string_view szo, std::string_view utana) {
  for (std::size_t p = s.find(szo); p != std::string_view::npos; p = s.find(szo, p + 1)) {
    if (p > 0 && betu(s[p - 1])) continue;
    const std::size_t v = p + szo.size();
    if (utana.empty() ? (v >= s.size() || !betu(s[v]))
                      : (v < s.size() && utana.find(s[v]) != std::string_view::npos)) {
      return true;
    }
  }
  return false;
}

std::string_view levag(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// "MI helyett ALAK", MI written as `elotte` `mi` `utana`; each once.
void hozzafuz(std::string& r, std::string_view elotte, std::string_view mi, std::string_view utana,
              std::string_view alak) {
  std::string teljes;
  teljes += elotte;
  teljes += mi;
  teljes += utana;
  if (r.find(teljes) != std::string::npos) return;
  if (!r.empty()) r += "; ";
  r += teljes;
  r += " helyett ";
  r += alak;
}

}  // namespace

std::string jelolesi_tipp(std::string_view kifejezes) {
  std::string r;
  const auto alakja = [](const jeloles& j) {
    return kulcsszo_keres(j.szo) != nullptr || j.potlo.empty() ? j.alak : j.potlo;
  };
  for (const jeloles& j : jelolesek) {
    if (kifejezes.find(j.jel) != std::string_view::npos) {
      hozzafuz(r, "\"", j.jel, "\"", alakja(j));
    }
  }
  for (const jeloles& j : szavak) {
    if (onallo(kifejezes, j.jel, " _(")) hozzafuz(r, {}, j.jel, {}, alakja(j));
  }
  for (const auto& [szo, alak] : sql_szavak) {
    if (onallo(kifejezes, szo, {})) hozzafuz(r, "az SQL ", szo, {}, alak);
  }
  return r;
}

std::string infix_javaslat(std::string_view szoveg) {
  // The longer signs first, so that "<=" is not read as "<".
  constexpr std::pair<std::string_view, std::string_view> jelek[] = {
      {"<>", "NEQ"}, {"!=", "NEQ"}, {"<=", "LTE"}, {">=", "GTE"}, {"==", "EQ"}, {"=", "EQ"},
      {"<", "LT"},   {">", "GT"},   {"≠", "NEQ"},  {"≤", "LTE"},  {"≥", "GTE"},
  };
  // The comparison ends where the next argument or the condition does.
  szoveg = szoveg.substr(0, std::min(szoveg.find_first_of(",)("), szoveg.size()));
  for (const auto& [jel, szo] : jelek) {
    const std::size_t p = szoveg.find(jel);
    if (p == std::string_view::npos) continue;
    const std::string_view bal = levag(szoveg.substr(0, p));
    const std::string_view jobb = levag(szoveg.substr(p + jel.size()));
    if (bal.empty() || jobb.empty()) return std::string(szo);
    return std::string(szo) + "(" + std::string(bal) + ", " + std::string(jobb) + ")";
  }
  return {};
}

std::string feltetel_javaslat(std::string_view szo) {
  const std::string_view tiszta = levag(szo);
  // A connective written without its "(": NOT EQ(x, 1).
  for (const kulcsszo& k : kulcsszavak) {
    if (k.fajta != szo_fajta::osszekoto || !tiszta.starts_with(k.szo) ||
        tiszta.size() <= k.szo.size() || tiszta[k.szo.size()] != ' ') {
      continue;
    }
    const std::string_view belso = levag(tiszta.substr(k.szo.size()));
    if (belso.empty()) break;
    return std::string(k.szo) + "(" + std::string(belso) + "(...))";
  }
  std::string infix = infix_javaslat(tiszta);
  if (!infix.empty()) return infix;
  const std::string egyszeru = egyszerusitett(tiszta);
  for (const kulcsszo& k : kulcsszavak) {
    if (k.fajta != szo_fajta::muvelet && k.szo == egyszeru) return std::string(k.szo);
  }
  // Words of other languages, in capitals.
  constexpr std::pair<std::string_view, std::string_view> mas_szavak[] = {
      {"NE", "NEQ"},
      {"NOTEQ", "NEQ"},
      {"NOTEQUAL", "NEQ"},
      {"NOTEQUALS", "NEQ"},
      {"EQUAL", "EQ"},
      {"EQUALS", "EQ"},
      {"IS", "EQ"},
      {"LE", "LTE"},
      {"GE", "GTE"},
      {"LESS", "LT"},
      {"GREATER", "GT"},
      {"XOR", "OR(AND(F1, NOT(F2)), AND(NOT(F1), F2))"},
      {"LIKE", "EQ (mintat nem ismer, csak egyezest)"},
      {"IN", "OR(EQ(oszlop, a), EQ(oszlop, b))"},
      {"BETWEEN", "AND(GTE(oszlop, a), LTE(oszlop, b))"},
      {"NAND", "NOT(AND(F1, F2))"},
      {"NOR", "NOT(OR(F1, F2))"},
  };
  for (const auto& [mas, helyette] : mas_szavak) {
    if (egyszeru == mas) return std::string(helyette);
  }
  std::vector<std::string_view> jeloltek;
  for (const kulcsszo& k : kulcsszavak) {
    if (k.fajta != szo_fajta::muvelet) jeloltek.push_back(k.szo);
  }
  return std::string(legkozelebbi(tiszta, jeloltek));
}

}  // namespace relalg
