/*
 * Writes the results of a whole class as one HTML page that needs no other file. `html_jelentes`
 * needs all the answers at hand: it writes the head, the reference and the average, a bar chart of
 * the scores, then one section for each group of answers. `csoportok_` builds the groups with
 * pointers into the vector of answers, which has to stay unchanged until the page is written. Text
 * from the input goes through `szoveg`, while markup and numbers are written directly.
 */
#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <utility>

#include "csoportok.h"
#include "jelentes.h"
#include "uzenetek.h"

namespace relalg {

namespace {

// Text as HTML: the input's bytes that are not UTF-8 shown as \xHH, and the
// five characters markup reads escaped.
void szoveg(kimenet& ki, std::string_view s) {
  // Going byte by byte does not break a longer UTF-8 character: its bytes are all 0x80 or above,
  // so none can match the five ASCII cases. It is a single pass, so the `&` of an entity just
  // written is not escaped again.
  for (const char c : uzenet::utf8_lathato(s)) {
    switch (c) {
      case '&':
        ki.ir("&amp;");
        break;
      case '<':
        ki.ir("&lt;");
        break;
      case '>':
        ki.ir("&gt;");
        break;
      case '"':
        ki.ir("&quot;");
        break;
      case '\'':
        ki.ir("&#39;");
        break;
      default:
        ki.ir(c);
    }
  }
}

void sor(kimenet& ki, std::string_view s) {
  ki.ir(s);
  ki.sorvege();
}

// The page reads without a script and asks for nothing: its policy lets it
// load nothing but its own style.
constexpr std::string_view fej_eleje =
    "<!DOCTYPE html>\n"
    "<html lang=\"hu\">\n"
    "<head>\n"
    "<meta charset=\"utf-8\">\n"
    "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
    "style-src 'unsafe-inline'\">\n"
    "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";

// The page's policy allows inline style only, so the rules have to stay in this element: a linked
// sheet would not load. The class names have to match those written by the functions below.
// `.csoport.helyes` names two classes, so its border wins over that of `.csoport`.
constexpr std::string_view stilus =
    "<style>\n"
    "body{font-family:system-ui,sans-serif;margin:1.5rem auto;max-width:60rem;padding:0 1rem;"
    "color:#1a1a1a;background:#fff;line-height:1.4}\n"
    "h1{font-size:1.5rem}h2{font-size:1.2rem;margin-top:2rem}h3{font-size:1.05rem;margin:0 0 .5rem}"
    "\n"
    "code,pre{font-family:ui-monospace,monospace;font-size:.9rem}\n"
    "pre{background:#f4f4f4;padding:.5rem;overflow-x:auto;white-space:pre-wrap}\n"
    ".megszakitva{border:2px solid #b00020;padding:.5rem;color:#b00020;font-weight:bold}\n"
    ".abra .oszlop{fill:#3a6ea5}.abra text{font-size:12px;fill:#1a1a1a}\n"
    ".csoport{border:1px solid #ccc;border-radius:4px;padding:.75rem 1rem;margin:1rem 0}\n"
    ".csoport.helyes{border:2px solid #1b7f3b;background:#f3fbf5}\n"
    ".jel{background:#1b7f3b;color:#fff;border-radius:3px;padding:0 .4rem;font-size:.85rem}\n"
    "table{border-collapse:collapse}td,th{border:1px solid #ccc;padding:.15rem .5rem;"
    "text-align:left}\n"
    "</style>\n";

// How many answers got each score from 0 to the maximum, as bars.
void pont_abra(kimenet& ki, const std::vector<valasz_eredmeny>& v, unsigned maximum) {
  // One place for each score from 0 to the maximum, so `db` has at least one element and the
  // result of max_element may be dereferenced. A score above the maximum is counted in the last
  // bar, which keeps the index in range.
  std::vector<std::size_t> db(std::size_t{maximum} + 1, 0);
  for (const valasz_eredmeny& e : v) ++db[std::min(e.pont, maximum)];
  // At least 1, because the bars' heights are divided by it: with no answers every count is 0.
  const std::size_t legtobb = std::max<std::size_t>(1, *std::max_element(db.begin(), db.end()));
  constexpr int magas = 160;
  constexpr int also = 20;
  constexpr int felso = 16;
  // The bars share about 640 units but stay between 14 and 48 wide. A maximum of 10 gives 11 bars:
  // 640 / 11 = 58 is cut to 48, the gap is 12 and the full width 11 * 60 + 12 = 672. A maximum of
  // 100 gives 101 bars of 14 with gaps of 3, 1720 in all: the chart grows wider instead of the
  // bars getting too thin.
  const int szeles = std::max(14, std::min(48, 640 / static_cast<int>(db.size())));
  const int hezag = szeles / 4;
  const int teljes = static_cast<int>(db.size()) * (szeles + hezag) + hezag;
  const std::string w = std::to_string(teljes);
  const std::string h = std::to_string(magas + also + felso);
  ki.ir("<svg class=\"abra\" xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w + "\" height=\"" +
        h + "\" viewBox=\"0 0 " + w + " " + h +
        "\" role=\"img\" aria-label=\"Hany valasz kapott egyes pontszamokat\">");
  ki.sorvege();
  for (std::size_t p = 0; p < db.size(); ++p) {
    const int x = hezag + static_cast<int>(p) * (szeles + hezag);
    // Multiplied before the whole-number division: 3 answers where the fullest score has 7 give 3
    // * 160 / 7 = 68, while 3 / 7 first would give 0. In SVG y grows downwards, so this bar starts
    // at 16 + 160 - 68 = 108 and its count stands 3 units higher, at 105.
    const int m = static_cast<int>(db[p] * magas / legtobb);
    const std::string cim = std::to_string(p) + " pont: " + std::to_string(db[p]) + " valasz";
    const std::string kx = std::to_string(x + szeles / 2);
    ki.ir("<g><title>" + cim + "</title>");
    ki.ir("<rect class=\"oszlop\" data-pont=\"" + std::to_string(p) + "\" data-db=\"" +
          std::to_string(db[p]) + "\" x=\"" + std::to_string(x) + "\" y=\"" +
          std::to_string(felso + magas - m) + "\" width=\"" + std::to_string(szeles) +
          "\" height=\"" + std::to_string(m) + "\"/>");
    if (db[p] != 0) {
      ki.ir("<text x=\"" + kx + "\" y=\"" + std::to_string(felso + magas - m - 3) +
            "\" text-anchor=\"middle\">" + std::to_string(db[p]) + "</text>");
    }
    ki.ir("<text x=\"" + kx + "\" y=\"" + std::to_string(felso + magas + also - 5) +
          "\" text-anchor=\"middle\">" + std::to_string(p) + "</text></g>");
    ki.sorvege();
  }
  sor(ki, "</svg>");
}

// One group as the page shows it. Its pointers refer to the answers given to `csoportok_` and own
// nothing, so they are valid only as long as that vector is.
struct csoport_adatai {
  unsigned szam = 0;
  std::vector<const valasz_eredmeny*> valaszok;
  // The smallest counterexample any of its answers got that may be shown
  // (from the public data set or a generated database; never hidden data).
  const halmaz_eredmeny* pelda = nullptr;
  // Each warning line, with how many of its answers got it, in the order
  // first met.
  std::vector<std::pair<std::string, std::size_t>> figyelmeztetesek;
};

// Collects the answers by group number in one pass. `hol` gives the index in `r` for each number:
// an index stays right when `r` grows, where a pointer to an element would not. The sort below
// moves the elements, so `hol` must not be used after it.
std::vector<csoport_adatai> csoportok_(const std::vector<valasz_eredmeny>& v) {
  std::vector<csoport_adatai> r;
  std::map<unsigned, std::size_t> hol;
  for (const valasz_eredmeny& e : v) {
    const auto [it, uj] = hol.try_emplace(e.csoport, r.size());
    if (uj) {
      r.emplace_back();
      r.back().szam = e.csoport;
    }
    csoport_adatai& cs = r[it->second];
    cs.valaszok.push_back(&e);
    for (const halmaz_eredmeny& h : e.halmazok) {
      if (h.rejtett || !h.pelda) continue;
      // Only strictly fewer rows replace the example, so of equal ones the first met stays. The
      // pointer is to the data set's result and not to the example alone, because the section also
      // tells whether it was generated.
      if (cs.pelda == nullptr || h.pelda->sorok < cs.pelda->pelda->sorok) cs.pelda = &h;
    }
    for (const std::string& s : e.figyelmeztetesek) {
      const auto f = std::find_if(cs.figyelmeztetesek.begin(), cs.figyelmeztetesek.end(),
                                  [&](const auto& p) { return p.first == s; });
      if (f == cs.figyelmeztetesek.end()) {
        cs.figyelmeztetesek.emplace_back(s, 1);
      } else {
        ++f->second;
      }
    }
  }
  // Largest first; of the same size, by number.
  std::stable_sort(r.begin(), r.end(), [](const csoport_adatai& a, const csoport_adatai& b) {
    return a.valaszok.size() > b.valaszok.size();
  });
  for (csoport_adatai& cs : r) {
    // Most frequent first; the stable sort leaves warnings with equal counts in the order first
    // met.
    std::stable_sort(cs.figyelmeztetesek.begin(), cs.figyelmeztetesek.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
  }
  return r;
}

void elore(kimenet& ki, std::string_view cim, const std::string& tartalom) {
  ki.ir("<p>");
  szoveg(ki, cim);
  ki.ir("</p>\n<pre>");
  szoveg(ki, tartalom);
  sor(ki, "</pre>");
}

// Writes the section of one group. `cs` must hold at least one answer, which `csoportok_` ensures
// by adding an answer to each group it creates. The expression and the error message are taken
// from the group's first answer, while the table lists every answer.
void csoport_kiir(kimenet& ki, const feladat& f, const csoport_adatai& cs) {
  const bool helyes = cs.szam == megoldas_csoportja;
  const std::string szam = std::to_string(cs.szam);
  ki.ir("<section class=\"csoport" + std::string(helyes ? " helyes" : "") + "\" id=\"csoport-" +
        szam + "\" data-csoport=\"" + szam + "\" data-db=\"" + std::to_string(cs.valaszok.size()) +
        "\">");
  ki.sorvege();
  ki.ir("<h3>" + szam + ". csoport: " + std::to_string(cs.valaszok.size()) + " valasz");
  if (helyes) ki.ir(" <span class=\"jel\">helyes: a megoldas jelentese</span>");
  sor(ki, "</h3>");
  const valasz_eredmeny& elso = *cs.valaszok.front();
  if (!elso.kifejezes.empty()) {
    ki.ir("<p>Egy kifejezes a csoportbol:</p>\n<pre class=\"kifejezes\">");
    szoveg(ki, elso.kifejezes);
    sor(ki, "</pre>");
  }
  sor(ki, "<table class=\"valaszok\">");
  sor(ki, "<tr><th>Valasz</th><th>Pont</th><th>Itelet</th></tr>");
  for (const valasz_eredmeny* e : cs.valaszok) {
    ki.ir("<tr><td class=\"fajl\">");
    szoveg(ki, e->ut);
    ki.ir("</td><td>" + std::to_string(e->pont) + "/" + std::to_string(e->maximum) + "</td><td>");
    szoveg(ki, valasz_itelete(*e));
    sor(ki, "</td></tr>");
  }
  sor(ki, "</table>");
  // An error's message, as the public data set shows it.
  for (const halmaz_eredmeny& h : elso.halmazok) {
    // Hidden data sets are passed over, and the loop stops at the first message found.
    if (h.rejtett || h.uzenet.empty()) continue;
    ki.ir("<p class=\"uzenet\">");
    szoveg(ki, h.uzenet);
    sor(ki, "</p>");
    break;
  }
  if (cs.pelda != nullptr) {
    // `csoportok_` sets `cs.pelda` only to a result that holds an example, so the second
    // dereference needs no check of its own.
    const ellenpelda& p = *cs.pelda->pelda;
    ki.ir("<h4>Legkisebb ellenpelda (");
    ki.ir(cs.pelda->generalt ? "generalt adatbazis" : "a nyilvanos adatokbol");
    ki.ir(", " + std::to_string(p.sorok) + " sor)</h4>");
    ki.sorvege();
    ki.ir("<pre class=\"ellenpelda\">");
    szoveg(ki, tablak_szovege(p.tablak, f.b.mutatott_sorok));
    sor(ki, "</pre>");
    elore(ki, "A megoldas eredmenye rajta:", tabla_szovege(p.vart, f.b.mutatott_sorok));
    elore(ki, "A valasz eredmenye rajta:", tabla_szovege(p.kapott, f.b.mutatott_sorok));
  }
  if (!cs.figyelmeztetesek.empty()) {
    sor(ki, "<h4>Figyelmeztetesek</h4>\n<ul class=\"figyelmeztetesek\">");
    for (const auto& [s, db] : cs.figyelmeztetesek) {
      ki.ir("<li>");
      szoveg(ki, s);
      sor(ki, " <small>(" + std::to_string(db) + " valasz)</small></li>");
    }
    sor(ki, "</ul>");
  }
  sor(ki, "</section>");
}

}  // namespace

void html_jelentes(kimenet& ki, const feladat& f, const std::vector<valasz_eredmeny>& v,
                   std::string_view megszakitas) {
  const std::string cim = f.b.cim.empty() ? std::string("Osztalyjelentes") : f.b.cim;
  ki.ir(fej_eleje);
  ki.ir("<title>");
  szoveg(ki, cim);
  sor(ki, "</title>");
  ki.ir(stilus);
  sor(ki, "</head>\n<body>");
  ki.ir("<h1>");
  szoveg(ki, cim);
  sor(ki, "</h1>");
  ki.ir("<p>Megoldas:</p>\n<pre class=\"megoldas\">");
  szoveg(ki, f.megoldas);
  sor(ki, "</pre>");
  // An empty `megszakitas` means there is nothing to warn of. Otherwise the notice stands before
  // the figures, which cover just the answers in `v`.
  if (!megszakitas.empty()) {
    ki.ir("<p class=\"megszakitva\" role=\"alert\">");
    szoveg(ki, megszakitas);
    sor(ki, "</p>");
  }
  const std::vector<csoport_adatai> cs = csoportok_(v);
  unsigned osszeg = 0;
  for (const valasz_eredmeny& e : v) osszeg += e.pont;
  char atlag[32] = "-";
  // With no answers the average stays "-" instead of dividing by zero. Two answers with 3 and 4
  // points give "3.50".
  if (!v.empty()) {
    std::snprintf(atlag, sizeof atlag, "%.2f",
                  static_cast<double>(osszeg) / static_cast<double>(v.size()));
  }
  sor(ki, "<p class=\"osszegzes\">" + std::to_string(v.size()) + " valasz, " +
              std::to_string(cs.size()) + " csoport jelentes szerint, atlag " + atlag + "/" +
              std::to_string(f.maximum()) + " pont.</p>");
  sor(ki, "<h2>Pontok</h2>");
  pont_abra(ki, v, f.maximum());
  sor(ki, "<h2>Csoportok jelentes szerint</h2>");
  sor(ki,
      "<p>Egy csoport valaszai minden adathalmazon, a megadottakon es a generalt "
      "adatbazisokon is, ugyanazt adjak. A legnagyobb csoport elol.</p>");
  for (const csoport_adatai& c : cs) csoport_kiir(ki, f, c);
  sor(ki, "</body>\n</html>");
}

}  // namespace relalg
