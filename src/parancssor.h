// The command line: relalg [OPTION...] INPUT OUTPUT.
#pragma once

#include <string>
#include <string_view>

#include "beallitasok.h"

namespace relalg {

struct parancssor {
  enum class teendo : unsigned char { futtatas, sugo, valtozat, hiba };
  teendo mit = teendo::futtatas;
  beallitasok b;
  std::string bemenet;
  std::string kimenet;
  // The message of teendo::hiba.
  std::string uzenet;
};

// Options start with "--" and come before the two paths; "--" ends them.
// --help and --version win over everything else on the line.
parancssor parancssor_elemez(int argc, const char* const* argv);

// The text of --help and of --version.
std::string sugo_szoveg();
std::string valtozat_szoveg();

}  // namespace relalg
