#include <string>

#include "jelentes.h"

namespace relalg {

namespace {

// A field in quotes when it holds a comma, a quote or a line end; a quote
// inside is doubled. One that begins with "=", "+", "-" or "@" would be
// taken by a spreadsheet for a formula: it is quoted, behind a "'".
void mezo(kimenet& ki, std::string_view s) {
  const bool keplet = !s.empty() && (s[0] == '=' || s[0] == '+' || s[0] == '-' || s[0] == '@');
  if (!keplet && s.find_first_of(",\"\r\n") == std::string_view::npos) {
    ki.ir(s);
    return;
  }
  ki.ir('"');
  if (keplet) ki.ir('\'');
  for (const char c : s) {
    if (c == '"') ki.ir('"');
    ki.ir(c);
  }
  ki.ir('"');
}

}  // namespace

void csv_fej(kimenet& ki, const feladat& f) {
  ki.ir("valasz,pont,maximum,itelet");
  if (f.b.generalt) {
    ki.ir(',');
    ki.ir(generalt_nev);
  }
  for (const adathalmaz& h : f.halmazok) {
    ki.ir(',');
    mezo(ki, h.nev);
  }
  ki.sorvege();
}

void csv_sor(kimenet& ki, const valasz_eredmeny& e) {
  mezo(ki, e.ut);
  for (const unsigned n : {e.pont, e.maximum}) {
    ki.ir(',');
    ki.ir(std::to_string(n));
  }
  ki.ir(',');
  ki.ir(valasz_itelete(e));
  // The generated line's verdict after the answer's, then each data set's
  // points.
  for (const halmaz_eredmeny& h : e.halmazok) {
    if (!h.generalt) continue;
    ki.ir(',');
    ki.ir(itelet_neve(h.it));
  }
  for (const halmaz_eredmeny& h : e.halmazok) {
    if (h.generalt) continue;
    ki.ir(',');
    ki.ir(std::to_string(h.pont));
  }
  ki.sorvege();
}

void csv_jelentes(kimenet& ki, const feladat& f, const std::vector<valasz_eredmeny>& v) {
  csv_fej(ki, f);
  for (const valasz_eredmeny& e : v) csv_sor(ki, e);
}

}  // namespace relalg
