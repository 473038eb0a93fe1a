/*
 * Writes the JSON forms: a batch report put out piece by piece, and a single document per answer
 * for Gradescope. For a batch, `json_eleje` leaves the "valaszok" array open, `json_valasz` adds
 * one element per call and `json_vege` closes it, so they must be called in that order on the same
 * output. The commas and line ends between the pieces are written by hand, while the pieces
 * themselves are built as JSON values whose keys keep the order in which they are set.
 */
#include <nlohmann/json.hpp>
#include <string>

#include "jelentes.h"
#include "kiiro.h"
#include "utf8.h"
#include "uzenetek.h"

namespace relalg {

const char* lefedes_neve(lefedes l) {
  switch (l) {
    case lefedes::minden_adatbazis:
      return "minden_adatbazis";
    case lefedes::legfeljebb_k:
      return "legfeljebb_k";
    case lefedes::probalt:
      return "probalt";
  }
  return "";
}

namespace {

using json = nlohmann::ordered_json;

// Input bytes as JSON text (see utf8_szoveg).
json szoveg(std::string_view s) { return utf8_szoveg(s); }

json oszlopnevek(const std::vector<tabla::tipus>& o) {
  json r = json::array();
  for (const tabla::tipus& t : o) r.push_back(szoveg(t.nev));
  return r;
}

json sorok(const std::vector<std::string>& s) {
  json r = json::array();
  for (const std::string& x : s) r.push_back(szoveg(x));
  return r;
}

// Being generated comes first: such a line is "generalt" whatever `rejtett` says.
const char* fajta(bool rejtett, bool generalt) {
  if (generalt) return "generalt";
  return rejtett ? "rejtett" : "nyilvanos";
}

// The verdict decides which keys are there: a message for an error, a timeout or unreadable input,
// the coverage for a generated line that is right or wrong, and the columns, rows and
// counterexample for a wrong result on data that is not hidden. A reader of the document has to
// expect that a key is absent.
json halmaz(const feladat& f, const halmaz_eredmeny& h) {
  const std::size_t legfeljebb = f.b.mutatott_sorok;
  json j;
  j["nev"] = szoveg(h.nev);
  j["rejtett"] = h.rejtett;
  j["fajta"] = fajta(h.rejtett, h.generalt);
  j["itelet"] = itelet_neve(h.it);
  j["pont"] = h.pont;
  j["maximum"] = h.maximum;
  if (h.it == itelet::hiba || h.it == itelet::idotullepes || h.it == itelet::olvashatatlan) {
    j["uzenet"] = szoveg(h.uzenet);
    if (h.pozicio) j["pozicio"] = *h.pozicio;
  }
  if (h.generalt && (h.it == itelet::helyes || h.it == itelet::hibas)) {
    j["lefedes"] = {
        {"mit", lefedes_neve(h.lefedes.mit)}, {"k", h.lefedes.k}, {"probalt", h.lefedes.probalt}};
    // The statement, for a line on which nothing was found.
    if (h.it == itelet::helyes) j["lefedes_szoveg"] = lefedes_szovege(f, h.lefedes);
  }
  // From here on the keys show columns and rows of the data, so a hidden set ends here even when
  // the result is wrong.
  if (h.it != itelet::hibas || h.rejtett) return j;
  j["vart_oszlopok"] = oszlopnevek(h.vart_oszlopok);
  j["kapott_oszlopok"] = oszlopnevek(h.kapott_oszlopok);
  j["oszlopok_egyeznek"] = h.oszlopok_egyeznek;
  j["hianyzo_sorok"] = sorok(h.hianyzo);
  j["hianyzo_db"] = h.hianyzo_db;
  j["folosleges_sorok"] = sorok(h.folosleges);
  j["folosleges_db"] = h.folosleges_db;
  if (h.pelda) {
    j["ellenpelda_forras"] = h.generalt ? "generalt" : "nyilvanos";
    j["ellenpelda"] = szoveg(tablak_szovege(h.pelda->tablak, legfeljebb));
    j["ellenpelda_sorok"] = h.pelda->sorok;
    j["ellenpelda_minimalis"] = h.pelda->minimalis;
    j["ellenpelda_vart"] = szoveg(tabla_szovege(h.pelda->vart, legfeljebb));
    j["ellenpelda_kapott"] = szoveg(tabla_szovege(h.pelda->kapott, legfeljebb));
    j["ellenpelda_nyomkovetes"] = szoveg(h.pelda->nyomkovetes);
  }
  return j;
}

// `j` as dump(2) writes it, each line after the first behind `behuzas`:
// JSON strings hold no line end, so every one is the pretty printer's.
void behuzva(kimenet& ki, const json& j, std::string_view behuzas) {
  const std::string s = j.dump(2);
  std::size_t eleje = 0;
  for (;;) {
    const std::size_t vege = s.find('\n', eleje);
    // For the last line `vege` is npos and the length becomes a huge number, which substr cuts to
    // what is left. Behind two spaces, an object with one key gives `{` without indent, its key
    // after 2 + 2 = 4 spaces and `}` after 2: the caller has already written what stands before
    // the first line.
    ki.ir(std::string_view(s).substr(eleje, vege - eleje));
    if (vege == std::string::npos) return;
    ki.sorvege();
    ki.ir(behuzas);
    eleje = vege + 1;
  }
}

}  // namespace

// The document is written as dump(2) would write it whole, its answers one
// by one: {"feladat": ..., "valaszok": [ ... ]} with "megszakitva" after
// them when the batch was cut short.
void json_eleje(kimenet& ki, const feladat& f) {
  json d;
  d["cim"] = szoveg(f.b.cim);
  d["maximum"] = f.maximum();
  json halmazok = json::array();
  for (const adathalmaz& h : f.halmazok) {
    halmazok.push_back({{"nev", szoveg(h.nev)},
                        {"rejtett", h.rejtett},
                        {"fajta", fajta(h.rejtett, false)},
                        {"maximum", h.pont}});
  }
  // The generated line is not among `f.halmazok`, so it gets its own entry after them.
  if (f.b.generalt) {
    halmazok.push_back({{"nev", generalt_nev},
                        {"rejtett", false},
                        {"fajta", fajta(false, true)},
                        {"maximum", f.b.generalt_pont}});
  }
  d["adathalmazok"] = std::move(halmazok);
  ki.ir("{");
  ki.sorvege();
  ki.ir("  \"feladat\": ");
  behuzva(ki, d, "  ");
  ki.ir(",");
  ki.sorvege();
  // No line end after the bracket: the first `json_valasz` writes it, and with no answers
  // `json_vege` puts its `]` right here, which gives `[]`.
  ki.ir("  \"valaszok\": [");
}

void json_valasz(kimenet& ki, const feladat& f, const valasz_eredmeny& e, bool elso) {
  json j;
  j["ut"] = szoveg(e.ut);
  j["kifejezes"] = szoveg(e.kifejezes);
  j["pont"] = e.pont;
  j["maximum"] = e.maximum;
  j["csoport"] = e.csoport;
  j["figyelmeztetesek"] = sorok(e.figyelmeztetesek);
  j["szabalysertesek"] = sorok(e.szabalysertesek);
  json hj = json::array();
  for (const halmaz_eredmeny& h : e.halmazok) hj.push_back(halmaz(f, h));
  j["adathalmazok"] = std::move(hj);
  // The comma is written before the second and later answers, because at the time an answer is
  // written it is not known whether another follows.
  if (!elso) ki.ir(",");
  ki.sorvege();
  ki.ir("    ");
  behuzva(ki, j, "    ");
}

// `valaszok` is how many answers were written since `json_eleje`; only whether it is 0 matters, as
// an empty array is closed on its own line.
void json_vege(kimenet& ki, std::size_t valaszok, std::string_view megszakitas) {
  if (valaszok != 0) {
    ki.sorvege();
    ki.ir("  ");
  }
  ki.ir("]");
  if (!megszakitas.empty()) {
    ki.ir(",");
    ki.sorvege();
    ki.ir("  \"megszakitva\": ");
    ki.ir(json(szoveg(megszakitas)).dump());
  }
  ki.sorvege();
  ki.ir("}");
  ki.sorvege();
}

void json_jelentes(kimenet& ki, const feladat& f, const std::vector<valasz_eredmeny>& v) {
  json_eleje(ki, f);
  for (std::size_t i = 0; i < v.size(); ++i) json_valasz(ki, f, v[i], i == 0);
  json_vege(ki, v.size(), {});
}

void gradescope_jelentes(kimenet& ki, const feladat& f, const valasz_eredmeny& v) {
  json d;
  d["score"] = v.pont;
  std::string fej;
  {
    kimenet k(fej);
    valasz_fej_szoveg(k, v);
    k.kiurit();
  }
  d["output"] = szoveg(fej);
  bool van_rejtett = false;
  json tesztek = json::array();
  for (const halmaz_eredmeny& h : v.halmazok) {
    std::string szoveg_;
    {
      // The text report's own function writes into the string, and the output is flushed and gone
      // before the string is read. The underscore in `szoveg_` keeps it from hiding the function
      // `szoveg`, which is called below.
      kimenet k(szoveg_);
      halmaz_szoveg(k, f, h);
      k.kiurit();
    }
    json t;
    t["name"] = szoveg(h.nev);
    t["score"] = h.pont;
    t["max_score"] = h.maximum;
    // There are just two states here, so an error, a timeout and unreadable input count as
    // "failed" too; the output text tells them apart.
    t["status"] = h.it == itelet::helyes ? "passed" : "failed";
    t["output"] = szoveg(szoveg_);
    t["visibility"] = h.rejtett ? "after_published" : "visible";
    van_rejtett = van_rejtett || h.rejtett;
    tesztek.push_back(std::move(t));
  }
  // The total holds the hidden points: it waits for the publishing with
  // them. The public data set's test says "visible" itself, which the
  // top-level setting does not override.
  if (van_rejtett) d["visibility"] = "after_published";
  d["tests"] = std::move(tesztek);
  ki.ir(d.dump(2));
  ki.sorvege();
}

// Stands in for the report when no answer was written: still a full document, with 0 points, the
// reason as its output and an empty list of tests.
void gradescope_megszakitva(kimenet& ki, std::string_view megszakitas) {
  json d;
  d["score"] = 0;
  d["output"] = szoveg(megszakitas);
  d["tests"] = json::array();
  ki.ir(d.dump(2));
  ki.sorvege();
}

}  // namespace relalg
