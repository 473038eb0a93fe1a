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
#include "feltetel.h"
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
  void muveletet_vegez(const csomopont& c);
  void jelolteket_keszit(const csomopont& illesztes);
  static operandus kesz(tabla t) {
    return operandus{nullptr, std::make_unique<tabla>(std::move(t))};
  }

  const kifejezes_fa& fa_;
  const kornyezet& k_;
  const std::size_t korlat_;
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
