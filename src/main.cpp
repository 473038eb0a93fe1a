// The command line: relalg INPUT OUTPUT.
#include <cstdio>
#include <new>
#include <string>

#ifndef _WIN32
#include <signal.h>
#endif

#include "futtatas.h"
#include "rendszer.h"

namespace {

std::FILE* ifile = nullptr;
std::FILE* ofile = nullptr;

// Messages may quote input bytes, NUL included: written whole.
void kiir_konzolra(const std::string& uzenet) {
  std::fwrite(uzenet.data(), 1, uzenet.size(), stdout);
}

int uzenettel(const std::string& uzenet) {
  kiir_konzolra(uzenet);
  relalg::szunet();
  return 1;
}

// Opens both files; returns the message to show, or empty text.
std::string megnyit(const char* be, const char* ki) {
  std::string vissza;
  if (!relalg::konyvtar_e(be)) ifile = std::fopen(be, "rb");
  ofile = std::fopen(ki, "wb");
  if (ifile == nullptr) vissza = "Nem tudtam megnyitni az input fajlt!\n";
  if (ofile == nullptr) vissza = "Nem tudtam megnyitni az output fajlt!\n";
  return vissza;
}

}  // namespace

int main(int argc, char** argv) {
#ifndef _WIN32
  // A write past the file-size limit or into a closed pipe is then a failed
  // write, reported like any other, instead of ending the program.
  signal(SIGXFSZ, SIG_IGN);
  signal(SIGPIPE, SIG_IGN);
#endif
  if (argc != 3) return uzenettel("Nem megfelelo a parameterek szama!!\n");
  if (relalg::ugyanaz_a_fajl(argv[1], argv[2])) {
    return uzenettel("A bemeneti es a kimeneti fajl ugyanaz!\n");
  }
  const std::string hiba = megnyit(argv[1], argv[2]);
  if (!hiba.empty()) {
    if (ofile != nullptr) std::fclose(ofile);
    if (ifile != nullptr) std::fclose(ifile);
    return uzenettel(hiba);
  }
  std::string konzol;
  int kod;
  try {
    relalg::sorolvaso be(ifile);
    relalg::kimenet ki(ofile, relalg::crlf_sorvegek());
    kod = relalg::futtat(be, ki, konzol);
  } catch (const std::bad_alloc&) {
    // Only the buffers made here can fail this way: the run reports its own.
    konzol = "Nincs eleg memoria!\n";
    kod = 1;
  }
  if (std::fclose(ofile) != 0 && kod == 0) {
    konzol = "Nem sikerult kiirni az output fajlt!\n";
    kod = 1;
  }
  std::fclose(ifile);
  kiir_konzolra(konzol);
  relalg::szunet();
  return kod;
}
