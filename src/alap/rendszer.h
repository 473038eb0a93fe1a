// What the command line needs from the operating system.
#pragma once

#include <cstdint>
#include <cstdio>

namespace relalg {

// True when both paths name one existing file (links and spellings included).
bool ugyanaz_a_fajl(const char* be, const char* ki);

// True when the path names an existing directory.
bool konyvtar_e(const char* ut);

// Waits for a key press at the console, and only there; the console text is
// flushed first.
void szunet();

// True where line ends are written as a carriage return and a line feed.
bool crlf_sorvegek();

// True when the path names a plain file or nothing yet: an output that may
// be opened for reading too (not a pipe or a device, whose opening for both
// would change how it waits for its reader).
bool kozonseges_fajl_vagy_nincs(const char* ut);

// Writes again, at the end of `f` (its buffer flushed), the `hossz` bytes
// it holds from offset `eleje` on, copied by the system without passing
// through the program.
enum class ismetles {
  kesz,
  // The file or the system cannot (not open for reading, not a plain file):
  // nothing was written.
  nem_megy,
  hiba,
};
ismetles fajlon_belul_ismetel(std::FILE* f, std::uint64_t eleje, std::uint64_t hossz);

}  // namespace relalg
