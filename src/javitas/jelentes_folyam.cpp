/*
 * Names the verdicts and writes a batch's report answer by answer, in the form chosen at the
 * start. The constructor writes what comes before the first answer, `valasz` is then called once
 * per answer, and `vege` closes the document. `irt_` links them: it tells the first answer from
 * later ones, and tells the end whether there was an answer.
 */
#include "jelentes.h"

namespace relalg {

std::string_view itelet_neve(itelet i) {
  switch (i) {
    case itelet::helyes:
      return "helyes";
    case itelet::hibas:
      return "hibas";
    case itelet::hiba:
      return "hiba";
    case itelet::idotullepes:
      return "idotullepes";
    case itelet::olvashatatlan:
      return "olvashatatlan";
  }
  return "";
}

// One verdict for the whole answer, the gravest first: an unreadable data set returns at once,
// before broken rules are looked at; then come broken rules, an error, a timeout and a wrong
// result. With one data set `idotullepes` and another `hibas`, the answer gets "idotullepes".
std::string_view valasz_itelete(const valasz_eredmeny& v) {
  bool hiba = false;
  bool hibas = false;
  bool idotullepes = false;
  for (const halmaz_eredmeny& h : v.halmazok) {
    if (h.it == itelet::olvashatatlan) return "olvashatatlan";
    hiba = hiba || h.it == itelet::hiba;
    hibas = hibas || h.it == itelet::hibas;
    idotullepes = idotullepes || h.it == itelet::idotullepes;
  }
  if (!v.szabalysertesek.empty()) return "szabalysertes";
  if (hiba) return "hiba";
  if (idotullepes) return "idotullepes";
  return hibas ? "hibas" : "helyes";
}

jelentes_folyam::jelentes_folyam(kimenet& ki, const feladat& f, jelentes_forma forma)
    : ki_(ki), f_(f), forma_(forma) {
  switch (forma_) {
    case jelentes_forma::json:
      json_eleje(ki_, f_);
      break;
    case jelentes_forma::csv:
      csv_fej(ki_, f_);
      break;
    case jelentes_forma::szoveg:
    case jelentes_forma::gradescope:
      break;
  }
}

bool jelentes_folyam::valasz(const valasz_eredmeny& v) {
  switch (forma_) {
    case jelentes_forma::szoveg:
      szoveges_valasz(ki_, f_, v, irt_ == 0);
      break;
    case jelentes_forma::json:
      json_valasz(ki_, f_, v, irt_ == 0);
      break;
    case jelentes_forma::csv:
      csv_sor(ki_, v);
      break;
    case jelentes_forma::gradescope:
      // One answer per file: a second would not be a document.
      if (irt_ == 0) gradescope_jelentes(ki_, f_, v);
      break;
  }
  // Counted after the writing, so that the first answer sees 0 above.
  ++irt_;
  return ki_.kiurit();
}

void jelentes_folyam::vege(std::string_view megszakitas) {
  switch (forma_) {
    case jelentes_forma::json:
      json_vege(ki_, irt_, megszakitas);
      break;
    case jelentes_forma::gradescope:
      if (irt_ == 0) gradescope_megszakitva(ki_, megszakitas);
      break;
    case jelentes_forma::szoveg:
    case jelentes_forma::csv:
      break;
  }
  ki_.kiurit();
}

}  // namespace relalg
