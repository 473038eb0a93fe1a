// Loading the input: the expression line, then every table block.
#pragma once

#include <string>

#include "bemenet.h"
#include "kornyezet.h"

namespace relalg {

// Reads the expression line (line 1; empty when the input is empty).
std::string parancsok(sorolvaso& be);

// Reads line 2, which is ignored, then every table block into k, in order.
// Each table is sorted, without repeats, stored in k's arena, and handed to
// `betoltve` before it is added.
template <class F>
void tablak(sorolvaso& be, kornyezet& k, F betoltve);

// One table block after its definition line `def`: the rows up to an empty
// line or the end of the input. `vege` tells which ended it.
tabla tabla_beolvas(sorolvaso& be, std::string_view def, kornyezet& k, bool& vege);

template <class F>
void tablak(sorolvaso& be, kornyezet& k, F betoltve) {
  std::string_view sor;
  if (!be.kovetkezo(sor)) return;  // line 2 is ignored
  for (;;) {
    // An empty line where a definition line belongs is passed over.
    bool van = false;
    while ((van = be.kovetkezo(sor)) && sor.empty()) {
    }
    if (!van) return;
    bool vege = true;
    tabla t = tabla_beolvas(be, sor, k, vege);
    betoltve(t);
    k.tabla_hozzaad(std::move(t));
    if (vege) return;
  }
}

}  // namespace relalg
