// The command line: relalg [OPTION...] INPUT OUTPUT.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "beallitasok.h"
#include "jelentes.h"
#include "jeloles_iro.h"

namespace relalg {

struct parancssor {
  enum class teendo : unsigned char {
    futtatas,
    sugo,
    valtozat,
    hiba,
    javitas,
    mutansok,
    rejtett_generalas,
  };
  teendo mit = teendo::futtatas;
  beallitasok b;
  std::string bemenet;
  std::string kimenet;
  // The message of teendo::hiba.
  std::string uzenet;
  // teendo::javitas: the task (a file or a folder), the answers in order,
  // the report's format. teendo::mutansok: the task and the format (text
  // or json); teendo::rejtett_generalas: the task and the folder to write
  // its new hidden data sets into.
  std::string feladat;
  std::vector<std::string> valaszok;
  jelentes_forma jelentes = jelentes_forma::szoveg;
  std::string celmappa;
  // --notation: line 1's expression written in this notation instead of
  // the result.
  std::optional<jeloles_mod> jeloles;
};

// Options start with "--" and come before the two paths; "--" ends them.
// With --grade TASK the paths are the answers, any number of them; with
// --mutants TASK there is none, with --generate-hidden TASK one, the folder.
// --help and --version win over everything else on the line.
parancssor parancssor_elemez(int argc, const char* const* argv);

// A thread count, as --threads and the environment variable give it: a
// whole number from 1 to legtobb_szal.
inline constexpr unsigned legtobb_szal = 256;
bool szalszam_olvas(std::string_view s, unsigned& n);

// The environment variable that sets the thread count when --threads does
// not.
inline constexpr const char* szalak_valtozo = "RELALG_SZALAK";

// The text of --help and of --version.
std::string sugo_szoveg();
std::string valtozat_szoveg();

}  // namespace relalg
