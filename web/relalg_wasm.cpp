// The WebAssembly entry of the page and of its tests: one whole run over
// input bytes handed in by JavaScript, with the output file's bytes, the
// console text and the error stream's text (the warnings) left here for
// JavaScript to copy out.
//
// JavaScript copies the input into memory got from malloc, calls
// relalg_futtat, then reads the three results through their pointers and
// lengths. Everything is bytes: no text conversion happens on this side.
#include <emscripten/emscripten.h>
#include <emscripten/heap.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "beallitasok.h"
#include "futtatas.h"

namespace {

std::string kimenet_szoveg;
std::string konzol;
std::string hibakonzol;

}  // namespace

extern "C" {

// Runs the program on `hossz` bytes at `bemenet`. `nyomkovetes`: 0 none,
// 1 text trace, 2 JSON trace (then the console text is one JSON document);
// `sorok`: rows shown per table in the trace (0: all). Returns the exit
// status.
EMSCRIPTEN_KEEPALIVE int relalg_futtat(const char* bemenet, std::size_t hossz, int nyomkovetes,
                                       std::size_t sorok) {
  relalg::beallitasok b;
  // The module's memory is capped (4 GB at most in 32-bit WebAssembly); a
  // product is weighed against three quarters of that cap, as the console
  // program weighs it against three quarters of the machine's memory.
  b.memoria_korlat = emscripten_get_heap_max() / 4 * 3;
  b.nyomkovetes = nyomkovetes == 2   ? relalg::nyomkovetes_mod::json
                  : nyomkovetes == 1 ? relalg::nyomkovetes_mod::szoveg
                                     : relalg::nyomkovetes_mod::nincs;
  b.nyomkovetes_sorok = sorok;
  kimenet_szoveg.clear();
  konzol.clear();
  hibakonzol.clear();
  return relalg::futtat_memoriaban(std::string_view(bemenet, hossz), kimenet_szoveg, konzol,
                                   hibakonzol, b);
}

EMSCRIPTEN_KEEPALIVE const char* relalg_kimenet() { return kimenet_szoveg.data(); }
EMSCRIPTEN_KEEPALIVE std::size_t relalg_kimenet_hossz() { return kimenet_szoveg.size(); }
EMSCRIPTEN_KEEPALIVE const char* relalg_konzol() { return konzol.data(); }
EMSCRIPTEN_KEEPALIVE std::size_t relalg_konzol_hossz() { return konzol.size(); }
EMSCRIPTEN_KEEPALIVE const char* relalg_hibakonzol() { return hibakonzol.data(); }
EMSCRIPTEN_KEEPALIVE std::size_t relalg_hibakonzol_hossz() { return hibakonzol.size(); }

}  // extern "C"
