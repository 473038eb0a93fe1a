/*
 * Writes the report as plain text and holds pieces that the other forms use too. `szoveges_valasz`
 * writes an answer's title line, then `valasz_fej_szoveg` its expression, warnings and broken
 * rules, then `halmaz_szoveg` a block for each data set. Tables are first made into strings by
 * `tabla_szovege` and `tablak_szovege`, and `behuzva` writes those behind an indent. Nothing is
 * kept between calls, so the caller has to say which answer is the first.
 */
#include <optional>
#include <string>

#include "jelentes.h"
#include "kiiro.h"
#include "uzenetek.h"

namespace relalg {

// Each line of `szoveg` behind `behuzas`.
void behuzva(kimenet& ki, std::string_view szoveg, std::string_view behuzas) {
  // An empty line gets no indent, and a last line without a line end is given one: "a\n\nb" comes
  // out as three lines, the middle one empty. A line end at the very end adds no further line.
  while (!szoveg.empty()) {
    const std::size_t vege = szoveg.find('\n');
    const std::string_view sor = szoveg.substr(0, vege);
    if (!sor.empty()) ki.ir(behuzas);
    ki.ir(sor);
    ki.sorvege();
    // Needed before the step below: npos + 1 wraps to 0, nothing would be removed and the loop
    // would not end.
    if (vege == std::string_view::npos) break;
    szoveg.remove_prefix(vege + 1);
  }
}

namespace {

void oszlopok_kiir(kimenet& ki, std::string_view cimke, const std::vector<tabla::tipus>& o) {
  ki.ir("  ");
  ki.ir(cimke);
  for (std::size_t i = 0; i < o.size(); ++i) {
    if (i != 0) ki.ir(", ");
    ki.ir(o[i].nev);
  }
  ki.sorvege();
}

// `db` is the full count, while `sorok` may hold fewer rows. With 5 rows held out of 12, the last
// line speaks of 7 more; with a count of 0 even the title is left out.
void sorok_kiir(kimenet& ki, const std::string& cim, const std::vector<std::string>& sorok,
                std::size_t db) {
  if (db == 0) return;
  ki.ir("  ");
  ki.ir(cim);
  ki.sorvege();
  for (const std::string& s : sorok) {
    ki.ir("    ");
    ki.ir(s);
    ki.sorvege();
  }
  if (db > sorok.size()) {
    ki.ir("    ");
    ki.ir(uzenet::jelentes_tovabbi_sorok(db - sorok.size()));
    ki.sorvege();
  }
}

// The words for a reader, from the messages; the fixed names in the CSV and JSON forms come from
// `itelet_neve`.
std::string_view itelet_szava(itelet i) {
  switch (i) {
    case itelet::helyes:
      return uzenet::itelet_helyes;
    case itelet::hibas:
      return uzenet::itelet_hibas;
    case itelet::hiba:
      return uzenet::itelet_hiba;
    case itelet::idotullepes:
      return uzenet::itelet_idotullepes;
    case itelet::olvashatatlan:
      return uzenet::itelet_olvashatatlan;
  }
  return {};
}

}  // namespace

void valasz_fej_szoveg(kimenet& ki, const valasz_eredmeny& v) {
  ki.ir(uzenet::jelentes_kifejezes);
  ki.ir(uzenet::rovid_utf8_szoveg(v.kifejezes, 300));
  ki.sorvege();
  for (const std::string& s : v.figyelmeztetesek) {
    ki.ir(uzenet::utf8_lathato(s));
    ki.sorvege();
  }
  for (const std::string& s : v.szabalysertesek) {
    ki.ir(s);
    ki.sorvege();
  }
}

// `m` tells whether the exercise sets a restriction on the databases, since each of the statements
// is worded with it in mind. `probalt` leaves the switch for the return at the end, which also
// gives the function a value on every path.
std::string lefedes_szovege(const feladat& f, const kereses_lefedese& l) {
  const bool m = !f.b.megszoritas.ures();
  switch (l.mit) {
    case lefedes::minden_adatbazis:
      return uzenet::jelentes_lefedes_minden(m);
    case lefedes::legfeljebb_k:
      return uzenet::jelentes_lefedes_legfeljebb(l.k, m);
    case lefedes::probalt:
      break;
  }
  return uzenet::jelentes_lefedes_probalt(l.probalt, m);
}

// Writes the line with the verdict and points, then as much detail as the verdict allows,
// returning as soon as there is no more to show. The order of the checks matters: past the one for
// `rejtett`, columns, rows and the counterexample are written.
void halmaz_szoveg(kimenet& ki, const feladat& f, const halmaz_eredmeny& h) {
  const std::size_t legfeljebb = f.b.mutatott_sorok;
  ki.ir(h.nev);
  if (h.rejtett) ki.ir(uzenet::jelentes_rejtett);
  ki.ir(": ");
  ki.ir(itelet_szava(h.it));
  ki.ir(", ");
  ki.ir(std::to_string(h.pont) + "/" + std::to_string(h.maximum) + " ");
  ki.ir(uzenet::jelentes_pont);
  ki.sorvege();
  if (h.it == itelet::hiba || h.it == itelet::idotullepes || h.it == itelet::olvashatatlan) {
    ki.ir("  ");
    ki.ir(uzenet::utf8_lathato(h.uzenet));
    ki.sorvege();
    return;
  }
  if (h.generalt && h.it == itelet::helyes) {
    ki.ir("  ");
    ki.ir(lefedes_szovege(f, h.lefedes));
    ki.sorvege();
    return;
  }
  if (h.it != itelet::hibas) return;
  if (h.rejtett) {
    ki.ir("  ");
    ki.ir(uzenet::jelentes_rejtett_nem_latszik);
    ki.sorvege();
    return;
  }
  oszlopok_kiir(ki, uzenet::jelentes_vart_oszlopok, h.vart_oszlopok);
  oszlopok_kiir(ki, uzenet::jelentes_kapott_oszlopok, h.kapott_oszlopok);
  if (!h.oszlopok_egyeznek) {
    ki.ir("  ");
    // Where columns are matched in order, the message speaks of their order; otherwise of the
    // columns themselves.
    ki.ir(h.egyeztetes == oszlop_egyeztetes::sorrendben ? uzenet::jelentes_oszlopsorrend_elter
                                                        : uzenet::jelentes_oszlopok_elternek);
    ki.sorvege();
  }
  sorok_kiir(ki, uzenet::jelentes_hianyzo_sorok(h.hianyzo_db), h.hianyzo, h.hianyzo_db);
  sorok_kiir(ki, uzenet::jelentes_folosleges_sorok(h.folosleges_db), h.folosleges, h.folosleges_db);
  if (!h.pelda) return;
  const ellenpelda& e = *h.pelda;
  ki.ir("  ");
  ki.ir(h.generalt ? uzenet::jelentes_generalt_ellenpelda(e.sorok, e.minimalis)
                   : uzenet::jelentes_ellenpelda(e.sorok, e.minimalis));
  ki.sorvege();
  behuzva(ki, tablak_szovege(e.tablak, legfeljebb), "    ");
  ki.ir("  ");
  ki.ir(uzenet::jelentes_vart_eredmeny);
  ki.sorvege();
  behuzva(ki, tabla_szovege(e.vart, legfeljebb), "    ");
  ki.ir("  ");
  ki.ir(uzenet::jelentes_kapott_eredmeny);
  ki.sorvege();
  behuzva(ki, tabla_szovege(e.kapott, legfeljebb), "    ");
  ki.ir("  ");
  // An empty trace is not shown as an empty block: a message takes its place.
  if (e.nyomkovetes.empty()) {
    ki.ir(uzenet::jelentes_nyomkovetes_nagy);
    ki.sorvege();
    return;
  }
  ki.ir(uzenet::jelentes_nyomkovetes);
  ki.sorvege();
  behuzva(ki, uzenet::utf8_lathato(e.nyomkovetes), "    ");
}

void szoveges_valasz(kimenet& ki, const feladat& f, const valasz_eredmeny& v, bool elso) {
  // The empty line goes before each answer but the first, so none is left at the end of the
  // report.
  if (!elso) ki.sorvege();
  ki.ir("== ");
  // A path is the user's bytes: one line, like the expression.
  ki.ir(uzenet::rovid_utf8_szoveg(v.ut, v.ut.size()));
  ki.ir(": " + std::to_string(v.pont) + "/" + std::to_string(v.maximum) + " ");
  ki.ir(uzenet::jelentes_pont);
  ki.ir(" ==");
  ki.sorvege();
  valasz_fej_szoveg(ki, v);
  for (const halmaz_eredmeny& h : v.halmazok) halmaz_szoveg(ki, f, h);
}

void szoveges_jelentes(kimenet& ki, const feladat& f, const std::vector<valasz_eredmeny>& v) {
  for (std::size_t i = 0; i < v.size(); ++i) szoveges_valasz(ki, f, v[i], i == 0);
}

// The table as text, its rows sorted and at most `legfeljebb` of them shown. Sorting comes before
// the cut, so which rows are shown does not depend on the order they were stored in.
std::string tabla_szovege(const tabla& t, std::size_t legfeljebb) {
  std::string r;
  kimenet ki(r);
  // `t` is const, so an unsorted table is sorted in a copy; a sorted one is used as it is. The
  // optional lives to the end of the function because `rendezett` may refer to what it holds.
  std::optional<tabla> masolat;
  if (!t.rendezett()) {
    masolat.emplace(t);
    masolat->rendez();
  }
  const tabla& rendezett = masolat ? *masolat : t;
  fejlec_kiir(ki, rendezett.nev(), rendezett.oszlopok());
  const std::size_t db = rendezett.sorok().size();
  for (std::size_t i = 0; i < db && i < legfeljebb; ++i) {
    sor_kiir(ki, rendezett.sorok()[i]);
  }
  // With 25 rows and a limit of 20, this line speaks of 5 more.
  if (db > legfeljebb) {
    ki.ir(uzenet::jelentes_tovabbi_sorok(db - legfeljebb));
    ki.sorvege();
  }
  // `r` is returned only after the flush, so that it holds the whole text.
  ki.kiurit();
  return r;
}

// The limit holds for each table by itself, not for all of them together. The extra line end
// stands between tables, not after the last.
std::string tablak_szovege(const std::vector<tabla>& tablak, std::size_t legfeljebb) {
  std::string r;
  for (std::size_t i = 0; i < tablak.size(); ++i) {
    if (i != 0) r += '\n';
    r += tabla_szovege(tablak[i], legfeljebb);
  }
  return r;
}

// The name has to match exactly, in lower case. For an unknown one `forma` is left as it was, so
// the caller has to look at the result before using it.
bool jelentes_forma_olvas(std::string_view nev, jelentes_forma& forma) {
  if (nev == "text") {
    forma = jelentes_forma::szoveg;
  } else if (nev == "json") {
    forma = jelentes_forma::json;
  } else if (nev == "csv") {
    forma = jelentes_forma::csv;
  } else if (nev == "gradescope") {
    forma = jelentes_forma::gradescope;
  } else if (nev == "html") {
    forma = jelentes_forma::html;
  } else {
    return false;
  }
  return true;
}

}  // namespace relalg
