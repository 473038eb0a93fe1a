#include "jelolesek.h"

#include <algorithm>
#include <vector>

#include "diagnosztika.h"
#include "kulcsszavak.h"

namespace relalg {

namespace {

// A word of letters alone (sigma), not a sign (σ, <=).
constexpr bool betuszo(std::string_view jel) {
  for (const char c : jel) {
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
  }
  return !jel.empty();
}

// The form an operator is written in, from what it reads after its first
// operand: "select(R, EQ(oszlop, ertek))", "product(R, S)".
std::string fuggvenyalak(const kulcsszo& k) {
  std::string r(k.szo);
  switch (k.masodik) {
    case muvelet_resz::oszlopnevek:
      return r + "(R, oszlop1, oszlop2)";
    case muvelet_resz::uj_nev:
      return r + "(R, UjNev(o1, o2))";
    case muvelet_resz::feltetel:
      return r + "(R, EQ(oszlop, ertek))";
    case muvelet_resz::operandus:
    case muvelet_resz::operandus_es_feltetel:
      break;
  }
  return r + "(R, S)";
}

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

std::string olvasatlan_tipp(std::string_view kifejezes) {
  std::string r;
  for (const olvasatlan_jel& o : olvasatlan_jelek) {
    // A Greek letter and LaTeX's "\" are signs only at a word's start
    // (γ nev (R), \sigma, not Aγ or A\B): nothing but a blank, "(", ")" or
    // "," before them; after "\" a letter.
    const auto elso = static_cast<unsigned char>(o.jel[0]);
    const bool latex = o.jel == "\\";
    const bool szo_elejen = latex || (o.jel.size() == 2 && (elso == 0xCE || elso == 0xCF));
    for (std::size_t p = kifejezes.find(o.jel); p != std::string_view::npos;
         p = kifejezes.find(o.jel, p + 1)) {
      if (szo_elejen && p > 0 &&
          std::string_view(" \t(),").find(kifejezes[p - 1]) == std::string_view::npos) {
        continue;
      }
      const std::size_t v = p + o.jel.size();
      if (latex && (v >= kifejezes.size() || !betu(kifejezes[v]) || kifejezes[v] == '_' ||
                    (kifejezes[v] >= '0' && kifejezes[v] <= '9'))) {
        continue;
      }
      if (!r.empty()) r += "; ";
      r += o.tipp;
      break;
    }
  }
  return r;
}

std::string jelolesi_tipp(std::string_view kifejezes) {
  std::string r;
  // The operators' signs anywhere, then their words standing alone and
  // followed by a blank, "_" or "(", as in "pi nev (R)" or "sigma_{x=1}(R)",
  // so that a column named pi is not taken for one.
  for (const bool szavak : {false, true}) {
    for (const jeloles& j : jelolesek) {
      const kulcsszo& k = *kulcsszo_keres(j.szo);
      if (k.fajta != szo_fajta::muvelet || betuszo(j.jel) != szavak) continue;
      if (szavak ? onallo(kifejezes, j.jel, " _(")
                 : kifejezes.find(j.jel) != std::string_view::npos) {
        hozzafuz(r, szavak ? "" : "\"", j.jel, szavak ? "" : "\"", fuggvenyalak(k));
      }
    }
  }
  for (const sql_szo& s : sql_szavak) {
    if (onallo(kifejezes, s.szo, {})) hozzafuz(r, "az SQL ", s.szo, {}, s.alak);
  }
  return r;
}

std::string infix_javaslat(std::string_view szoveg) {
  // The comparison ends where the next argument or the condition does.
  szoveg = szoveg.substr(0, std::min(szoveg.find_first_of(",)("), szoveg.size()));
  const auto alakban = [szoveg](std::string_view jel, std::string_view szo) {
    const std::size_t p = szoveg.find(jel);
    if (p == std::string_view::npos) return std::string();
    const std::string_view bal = levag(szoveg.substr(0, p));
    const std::string_view jobb = levag(szoveg.substr(p + jel.size()));
    if (bal.empty() || jobb.empty()) return std::string(szo);
    return std::string(szo) + "(" + std::string(bal) + ", " + std::string(jobb) + ")";
  };
  // The comparisons' signs in three rounds: the ASCII ones of two characters
  // (and a programmer's "==") first, so that "<=" is not read as "<" nor
  // "==" as "="; then the ASCII ones of one; then the others, which are part
  // of no other sign.
  const auto kore = [](std::string_view jel) {
    if (static_cast<unsigned char>(jel.front()) >= 0x80) return 2;
    return jel.size() > 1 ? 0 : 1;
  };
  for (int kor = 0; kor < 3; ++kor) {
    for (const jeloles& j : jelolesek) {
      if (kulcsszo_keres(j.szo)->fajta != szo_fajta::hasonlitas || kore(j.jel) != kor) continue;
      std::string r = alakban(j.jel, j.szo);
      if (!r.empty()) return r;
    }
    if (kor == 0) {
      std::string r = alakban("==", szava(hasonlitas::eq));
      if (!r.empty()) return r;
    }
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
