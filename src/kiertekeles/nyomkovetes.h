// What a traced run keeps of each step: for every node of the expression
// tree, the header and size of its result and the rows shown of it, or, for
// a part of a condition, the number of rows it holds for. The rows are the
// run's own (handles into its arena), not copies.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fa.h"
#include "tabla.h"

namespace relalg {

enum class lepes_allapot : std::uint8_t {
  nem_szamolt,  // not reached: the run stopped before it
  kesz,         // computed
  hibas,        // computing it stopped the run
};

struct lepes {
  lepes_allapot allapot = lepes_allapot::nem_szamolt;
  // An operator or a table: its result, sorted and without repeats.
  std::string nev;
  std::vector<tabla::tipus> oszlopok;
  std::size_t sorszam = 0;
  // Its first rows (all of them when the limit is 0).
  std::vector<sor_h> mutatott;
  // A comparison or a connective: the rows of the selection's operand for
  // which it holds, of how many.
  std::size_t teljesul = 0;
  std::size_t osszes = 0;
};

struct nyomkovetes {
  // Rows shown of each result; 0: all.
  std::size_t sorok_legfeljebb = 20;
  // One step per node of the tree, by node index.
  std::vector<lepes> lepesek;
  // Keeps the shown rows alive for the writers.
  std::shared_ptr<tarolo> tar;
};

// The evaluator's hooks into a trace, one call per event, so that the
// evaluation itself does not know what a trace keeps.
// Before the first step: one empty step per node of `fa`.
void nyomkovetes_kezd(nyomkovetes& nyom, std::size_t csomopontok, std::shared_ptr<tarolo> tar);
// Node `i`, a relation step, computed: `t` is its result, sorted and without
// repeats.
void relaciot_feljegyez(nyomkovetes& nyom, std::uint32_t i, const tabla& t);
// Node `i`, a part of a condition, computed: it holds for `teljesul` rows of
// `osszes`.
void feltetelt_feljegyez(nyomkovetes& nyom, std::uint32_t i, std::size_t teljesul,
                         std::size_t osszes);
// Computing node `i` stopped the run.
void hibat_feljegyez(nyomkovetes& nyom, std::uint32_t i);

}  // namespace relalg
