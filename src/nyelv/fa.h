// The expression line read into a tree, before anything is computed.
//
// Nodes are kept in the order they were opened (a parent before its
// children); `kesz_sorrend` lists them in the order they were completed,
// which is the order of evaluation: every operand, and every part of a
// condition, before the node that uses it. Reading stops at the first error;
// the tree then holds what was opened before it, and the nodes completed
// before it are still evaluated, in order, before the error is reported.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kulcsszavak.h"

namespace relalg {

enum class csomopont_fajta : std::uint8_t {
  muvelet,     // an operator with its operands
  tabla,       // an operand naming a loaded table
  hasonlitas,  // a comparison; szo() is null for a word that is none
  osszekoto,   // AND, OR or NOT
};

inline constexpr std::uint32_t nincs_csomopont = 0xFFFFFFFFu;
inline constexpr std::uint8_t nincs_szo = 0xFF;
inline constexpr std::uint32_t nincs_lepes = 0xFFFFFFFFu;

struct csomopont {
  csomopont_fajta fajta;
  // The keyword of an operator, a comparison or a connective, as its index
  // in `kulcsszavak`; nincs_szo for a table and for an unknown condition word.
  std::uint8_t szo_index = nincs_szo;
  std::uint8_t gyerekszam = 0;
  bool kesz = false;
  // The text that the node covers: 0-based byte offsets into the expression
  // line, end exclusive. `nev_vege` ends its name or word.
  std::uint32_t eleje = 0;
  std::uint32_t vege = 0;
  std::uint32_t nev_vege = 0;
  // Where its name or word starts when that is not `eleje`: an infix sign
  // of the textbook notation (R ∪ S, a = 1, p ∧ q) stands after its left
  // operand. nincs_csomopont otherwise.
  std::uint32_t nev_eleje = nincs_csomopont;
  std::uint32_t szulo = nincs_csomopont;
  // Operands (operator), sub-conditions (connective), in order; a `select`
  // has its operand first and its condition second, a `join` with a
  // condition its two operands and then the condition.
  std::uint32_t gyerekek[3] = {nincs_csomopont, nincs_csomopont, nincs_csomopont};
  // A table operand: its position among the loaded tables. A comparison:
  // its two values are ertekek[arg] and ertekek[arg + 1]. A `rename`: its new
  // name with the column list, without the last ")", is ertekek[arg]. A
  // `project`: its names are ertekek[arg .. arg + arg_db).
  std::uint32_t arg = 0;
  std::uint32_t arg_db = 0;
  // The root of a named step's use: the step's index in
  // kifejezes_fa::lepesek; nincs_lepes on every other node.
  std::uint32_t lepes = nincs_lepes;

  const kulcsszo* szo() const { return szo_index == nincs_szo ? nullptr : &kulcsszavak[szo_index]; }
  muvelet mint_muvelet() const { return kulcsszavak[szo_index].mint_muvelet(); }
  // An operator's: what it reads after its first operand.
  muvelet_resz resze() const { return kulcsszavak[szo_index].masodik; }
};

struct kifejezes_fa {
  std::string_view kifejezes;
  std::vector<csomopont> csomopontok;
  std::vector<std::uint32_t> kesz_sorrend;
  std::vector<std::string_view> ertekek;
  // Values written otherwise in the line than the tree holds them (a
  // textbook rename's name and column list written apart: ρ S (a, b) (R)):
  // ertekek point into these. Shared, so that a copy of the tree keeps them.
  std::vector<std::shared_ptr<const std::string>> sajat_szovegek;
  // How many `product` nodes the tree has.
  std::uint32_t szorzatok = 0;
  // Whether the line, or a part of it, was read in the textbook notation:
  // its nodes' text is then no function form to edit.
  bool tankonyvi = false;
  // The named steps ("Name = E;") written before the final expression, in
  // the order written. A use of a step is read as a copy of the step's
  // nodes (their offsets are into the step's own text), and the copy's root
  // names the step (csomopont::lepes): every part of the program sees one
  // tree, and what shows steps by name (the trace, SQL, the notations) finds
  // them by that mark.
  struct lepes {
    std::string_view nev;
    // "Name = E" without the ";": 0-based byte offsets, end exclusive.
    std::uint32_t eleje = 0;
    std::uint32_t vege = 0;
  };
  std::vector<lepes> lepesek;
  // Where reading stopped, when it did: the message and its position.
  struct elemzesi_hiba {
    std::string uzenet;
    std::size_t pozicio;  // 1-based
  };
  std::optional<elemzesi_hiba> hiba;

  std::uint32_t gyoker() const { return csomopontok.empty() ? nincs_csomopont : 0; }
  std::string_view szovege(const csomopont& c) const {
    return kifejezes.substr(c.eleje, c.vege - c.eleje);
  }
  std::string_view neve(const csomopont& c) const {
    const std::uint32_t e = c.nev_eleje != nincs_csomopont ? c.nev_eleje : c.eleje;
    return kifejezes.substr(e, c.nev_vege - e);
  }
};

}  // namespace relalg
