/*
 * Builds the texts of error messages about expressions and command-line switches. Text quoted from
 * the input passes through idezve, which shortens it and makes control characters visible, and
 * messages about a place in an expression end with its position.
 */
#include "uzenetek.h"

namespace relalg::uzenet {

namespace {

std::string pozicioval(std::string uzenet, std::size_t pozicio) {
  return uzenet + " (pozicio: " + std::to_string(pozicio) + ")";
}

}  // namespace

// The limit counts input bytes, not output: an escaped byte takes four characters, and the dots
// come on top. Input of exactly the limit gets no dots.
std::string rovid_szoveg(std::string_view s, std::size_t legfeljebb) {
  constexpr char jegyek[] = "0123456789ABCDEF";
  std::string r;
  for (const char c : s.substr(0, legfeljebb)) {
    // Where char is signed, bytes from 0x80 up would compare below 0x20 and be escaped; as
    // unsigned they pass through unchanged.
    const auto b = static_cast<unsigned char>(c);
    if ((b < 0x20 && c != '\t') || b == 0x7F) {
      r += "\\x";
      // High half first: 0x1B gives the digits 1 and B, so "\x1B".
      r += jegyek[b >> 4];
      r += jegyek[b & 0x0F];
    } else {
      r += c;
    }
  }
  if (s.size() > legfeljebb) r += "...";
  return r;
}

std::string idezve(std::string_view s) { return '"' + rovid_szoveg(s, 60) + '"'; }

std::string varatlan_vege(std::size_t pozicio) {
  return pozicioval("Varatlanul vege a kifejezesnek!", pozicio);
}

std::string ismeretlen_muvelet(std::string_view nev, std::size_t pozicio) {
  return pozicioval("Ismeretlen muvelet: " + idezve(nev), pozicio);
}

std::string hianyzo_nyito_zarojel(std::string_view nev, std::size_t pozicio) {
  return pozicioval("Hianyzik a \"(\" a muvelet neve utan: " + idezve(nev), pozicio);
}

std::string nincs_ilyen_tabla(std::string_view nev, std::size_t pozicio) {
  return pozicioval("Nincs ilyen tabla: " + idezve(nev), pozicio);
}

std::string ismeretlen_kapcsolo(std::string_view kapcsolo) {
  return "Ismeretlen kapcsolo: " + idezve(kapcsolo) + " (lasd: relalg --help)";
}

std::string hibas_kapcsolo_ertek(std::string_view kapcsolo, std::string_view ertek) {
  return "Hibas ertek a kapcsolohoz: " + std::string(kapcsolo) + " " + idezve(ertek) +
         " (lasd: relalg --help)";
}

}  // namespace relalg::uzenet
