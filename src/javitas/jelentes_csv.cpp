#include <string>

#include "jelentes.h"

namespace relalg {

namespace {

// A field in quotes when it holds a comma, a quote or a line end; a quote
// inside is doubled.
void mezo(kimenet& ki, std::string_view s) {
  if (s.find_first_of(",\"\r\n") == std::string_view::npos) {
    ki.ir(s);
    return;
  }
  ki.ir('"');
  for (const char c : s) {
    if (c == '"') ki.ir('"');
    ki.ir(c);
  }
  ki.ir('"');
}

}  // namespace

void csv_jelentes(kimenet& ki, const feladat& f, const std::vector<valasz_eredmeny>& v) {
  ki.ir("valasz,pont,maximum");
  for (const adathalmaz& h : f.halmazok) {
    ki.ir(',');
    mezo(ki, h.nev);
  }
  ki.sorvege();
  for (const valasz_eredmeny& e : v) {
    mezo(ki, e.ut);
    for (const unsigned n : {e.pont, e.maximum}) {
      ki.ir(',');
      ki.ir(std::to_string(n));
    }
    for (const halmaz_eredmeny& h : e.halmazok) {
      ki.ir(',');
      ki.ir(std::to_string(h.pont));
    }
    ki.sorvege();
  }
}

}  // namespace relalg
