// What the command line needs from the operating system.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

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

// An output file written under another name beside it and put in its place
// when the run ends (`helyere`), so that a run stopped part-way (an
// interrupt, a kill) leaves the file that was there before, or none; the
// new file is removed on an interrupt (Ctrl+C, SIGINT, SIGTERM, SIGHUP). A
// new file gets the permissions any new file gets (the umask honoured); a
// replaced one keeps its own. Only for a plain file, through a link too, or
// a name not yet taken: for a device, a pipe, or a folder where no file can
// be made `megnyit` gives nullptr, and the output is written directly.
class csere_fajl {
 public:
  csere_fajl() = default;
  csere_fajl(const csere_fajl&) = delete;
  csere_fajl& operator=(const csere_fajl&) = delete;
  // A file never put in place is closed and removed.
  ~csere_fajl();

  // The new file beside `ut`, open for writing and reading.
  std::FILE* megnyit(const char* ut);
  // Closes the new file and puts it in the place of the output: false when
  // either failed (the new file is then removed).
  bool helyere();

 private:
  std::FILE* f_ = nullptr;
  std::string ideiglenes_;
  std::string cel_;
};

}  // namespace relalg
