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

// An output file without its line 1, the echo of the expression as
// written: what two spellings of one expression must share byte for byte.
inline std::string elso_sor_nelkul(const std::string& s) {
  const std::size_t n = s.find('\n');
  return n == std::string::npos ? std::string() : s.substr(n);
}

}  // namespace relalg_teszt
