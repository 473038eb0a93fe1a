// A run of the program on an input held in memory, for the unit tests that
// look at what a whole run gives: exit status, output file, console texts.
#pragma once

#include <string>
#include <string_view>

#include "beallitasok.h"
#include "futtatas.h"

namespace relalg_teszt {

struct futas {
  int kod = 0;
  std::string kimenet;
  // Standard output: the message, or the trace.
  std::string konzol;
  // Standard error: the warnings.
  std::string figyelmeztetesek;
};

inline futas memoriaban(std::string_view bemenet, const relalg::beallitasok& b) {
  futas f;
  f.kod = relalg::futtat_memoriaban(bemenet, f.kimenet, f.konzol, f.figyelmeztetesek, b);
  return f;
}

}  // namespace relalg_teszt
