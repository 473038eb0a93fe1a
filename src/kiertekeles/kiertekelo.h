// The evaluator's machine, shared by the units of evaluation (not used
// outside this folder): the operands on an explicit stack and the steps in
// completion order. Evaluating is all it does; the warnings about the
// expression (kifejezes_figyelo.h), the bound on chains of products
// (szorzatlanc.h), what a trace keeps (nyomkovetes.h) and the results left
// unexpanded for printing (kiirasra.h) each have a unit of their own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "beallitasok.h"
#include "diagnosztika.h"
#include "fa.h"
#include "fejlec_algebra.h"
#include "feltetel.h"
#include "keret.h"
#include "kifejezes_figyelo.h"
#include "kornyezet.h"
#include "nyomkovetes.h"
#include "oszlop_index.h"
#include "szorzatlanc.h"
#include "tabla.h"

namespace relalg {

// An operand: a loaded table, used in place, or a computed relation.
struct operandus {
  const tabla* kolcsonzott = nullptr;
  std::unique_ptr<tabla> sajat;

  const tabla& get() const { return kolcsonzott != nullptr ? *kolcsonzott : *sajat; }
  // The relation to build a result from: the computed one itself, or a copy
  // of the loaded one (which evaluation never changes).
  tabla atvesz() { return kolcsonzott != nullptr ? *kolcsonzott : std::move(*sajat); }
};

class kiertekelo {
 public:
  // Throws at once, before any step, when the expression's chain of products
  // cannot fit (szorzatlanc.h).
  kiertekelo(const kifejezes_fa& fa, const kornyezet& k, const beallitasok& b, nyomkovetes* nyom,
             figyelmeztetesek* f);

  // The first `n` steps in completion order; then, when that was all of
  // them, the error that stopped the reading, if any.
  void lepesek(std::size_t n);
  // One step: node `i` of the tree.
  void lep(std::uint32_t i);

  // Completed operands not yet used, the last on top, and condition values
  // likewise.
  std::vector<operandus>& ertekek() { return ertekek_; }
  std::vector<sorhalmaz_bitek>& feltetelek() { return feltetelek_; }
  szorzatlanc& lanc() { return lanc_; }
  std::size_t korlat() const { return korlat_; }
  unsigned szalak() const { return szalak_; }

 private:
  // One relation operator: a short dispatch to one function per operator.
  void muveletet_vegez(const csomopont& c);
  void unio_vegez(const csomopont& c);
  void kulonbseg_vegez(const csomopont& c);
  void szorzat_vegez();
  void vetites_vegez(const csomopont& c);
  void atnevezes_vegez(const csomopont& c);
  void illesztes_vegez(const csomopont& c);
  void theta_illesztes_vegez();
  void felig_illesztes_vegez(const csomopont& c);
  void osztas_vegez(const csomopont& c);
  void metszet_vegez(const csomopont& c);
  void kivalasztas_vegez();
  // Takes the top operand, the second of a two-operand operator, off the
  // stack; the first is then on top.
  operandus masodikat_levesz();
  // The common columns of a natural join, semijoin or antijoin (the errors
  // of kozos_oszlopai), and the warning when there are none.
  kozos_oszlopok kozos_oszlopai_nezve(const csomopont& c, const tabla& elso, const tabla& masodik);
  void jelolteket_keszit(const csomopont& illesztes);
  static operandus kesz(tabla t) {
    return operandus{nullptr, std::make_unique<tabla>(std::move(t))};
  }

  const kifejezes_fa& fa_;
  const kornyezet& k_;
  const std::size_t korlat_;
  // The memory limit and the deadline hold for every buffer the evaluation
  // takes while it lives.
  keret keret_;
  const unsigned szalak_;
  nyomkovetes* nyom_;
  std::optional<kifejezes_figyelo> figyelo_;
  szorzatlanc lanc_;
  std::vector<operandus> ertekek_;
  std::vector<sorhalmaz_bitek> feltetelek_;
  // The EQ comparisons of theta joins whose rows were made through a hash
  // index of their columns: they hold on every such row.
  std::vector<std::uint32_t> kulcs_egyenlosegek_;
  // The columns of the relation the conditions are read over.
  oszlop_index oszlopok_;
};

}  // namespace relalg
