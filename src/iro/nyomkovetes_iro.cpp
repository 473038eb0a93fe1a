#include "nyomkovetes_iro.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "kiiro.h"
#include "utf8.h"
#include "uzenetek.h"
#include "valtozat.h"

namespace relalg {

namespace {

// Texts of nodes are shown up to this many bytes in the text trace.
constexpr std::size_t szoveg_legfeljebb = 60;
// Deeper levels are not indented further; their level is written instead,
// so that the trace of a deep expression stays linear in its size.
constexpr std::size_t behuzas_legfeljebb = 30;

bool relacio_e(const csomopont& c) {
  return c.fajta == csomopont_fajta::muvelet || c.fajta == csomopont_fajta::tabla;
}

// The nodes' levels and the numbers of the relation nodes (1, 2, ... in
// the order they appear; 0 for the parts of a condition). Nodes are stored
// parent first, so one pass does it.
struct szamozas {
  std::vector<std::uint32_t> szint;
  std::vector<std::uint32_t> szam;

  explicit szamozas(const kifejezes_fa& fa)
      : szint(fa.csomopontok.size()), szam(fa.csomopontok.size()) {
    std::uint32_t n = 0;
    for (std::size_t i = 0; i < fa.csomopontok.size(); ++i) {
      const csomopont& c = fa.csomopontok[i];
      szint[i] = c.szulo == nincs_csomopont ? 0 : szint[c.szulo] + 1;
      szam[i] = relacio_e(c) ? ++n : 0;
    }
  }
};

void szam_kiir(kimenet& ki, std::size_t n) { ki.ir(std::to_string(n)); }

void sorok_kiir(kimenet& ki, const lepes& l) {
  fejlec_kiir(ki, l.nev, l.oszlopok);
  for (const sor_h s : l.mutatott) sor_kiir(ki, s);
  if (l.mutatott.size() < l.sorszam) {
    ki.ir("... es meg ");
    szam_kiir(ki, l.sorszam - l.mutatott.size());
    ki.ir(" sor");
    ki.sorvege();
  }
}

void fejlec_ir(kimenet& ki, const lepes& l) {
  std::string fejlec;
  fejlec_hozzafuz(fejlec, l.nev, l.oszlopok, ures_fejlec::zarva);
  ki.ir(fejlec);
}

// Where reading stopped, shown under the expression with a caret.
void hiba_helye(kimenet& ki, std::string_view kifejezes, std::size_t pozicio) {
  constexpr std::size_t kornyek = 40;
  const std::size_t hely = std::min(pozicio - 1, kifejezes.size());
  const std::size_t eleje = hely > kornyek ? hely - kornyek : 0;
  const std::size_t vege = std::min(kifejezes.size(), hely + kornyek);
  std::string elotte = uzenet::rovid_szoveg(kifejezes.substr(eleje, hely - eleje), kornyek);
  const std::string utana = uzenet::rovid_szoveg(kifejezes.substr(hely, vege - hely), kornyek);
  if (eleje > 0) elotte = "..." + elotte;
  ki.ir("  ");
  ki.ir(elotte);
  ki.ir(utana);
  if (vege < kifejezes.size()) ki.ir("...");
  ki.sorvege();
  ki.ir("  ");
  // Under the character: count what the line shows before it.
  ki.ir(std::string(utf8_karakterek(elotte), ' '));
  ki.ir('^');
  ki.sorvege();
}

std::string helye(std::string_view kifejezes, const figyelmeztetes& f) {
  if (f.sor != 0) return "(sor: " + std::to_string(f.sor) + ")";
  return "(pozicio: " + std::to_string(karakter_pozicio(kifejezes, f.pozicio)) + ")";
}

}  // namespace

void figyelmeztetesek_kiir(kimenet& ki, std::string_view kifejezes, const figyelmeztetesek& f) {
  for (const figyelmeztetes& e : f.lista) {
    ki.ir("Figyelmeztetes: ");
    ki.ir(e.szoveg);
    ki.ir(' ');
    ki.ir(helye(kifejezes, e));
    ki.sorvege();
  }
  if (f.elhagyott != 0) {
    ki.ir("Figyelmeztetes: es meg ");
    szam_kiir(ki, f.elhagyott);
    ki.ir(" hasonlo, amelyek nem latszanak");
    ki.sorvege();
  }
}

namespace {

// A node's text; the root of a named step's use says its name:
// "Name = E".
std::string csomopont_szovege(const kifejezes_fa& fa, const csomopont& c) {
  std::string r = uzenet::rovid_szoveg(fa.szovege(c), szoveg_legfeljebb);
  if (c.lepes == nincs_lepes) return r;
  return std::string(fa.lepesek[c.lepes].nev) + " = " + r;
}

// One step's line: its level, its number or "feltetel", its text, its
// position (`karakter`), and what became of it.
void lepes_sora(kimenet& ki, const kifejezes_fa& fa, const szamozas& szamok, std::size_t i,
                const lepes& l, std::size_t karakter) {
  const csomopont& c = fa.csomopontok[i];
  ki.ir(std::string(2 * std::min<std::size_t>(szamok.szint[i], behuzas_legfeljebb), ' '));
  if (szamok.szint[i] > behuzas_legfeljebb) {
    ki.ir("(szint ");
    szam_kiir(ki, szamok.szint[i]);
    ki.ir(") ");
  }
  if (relacio_e(c)) {
    ki.ir('[');
    szam_kiir(ki, szamok.szam[i]);
    ki.ir("] ");
  } else {
    ki.ir("feltetel ");
  }
  ki.ir(csomopont_szovege(fa, c));
  ki.ir("  (");
  if (c.fajta == csomopont_fajta::tabla) ki.ir("tabla, ");
  if (c.fajta == csomopont_fajta::hasonlitas && c.szo() == nullptr) {
    ki.ir("ismeretlen szo, egy sorra sem teljesul, ");
  }
  ki.ir("pozicio: ");
  szam_kiir(ki, karakter);
  ki.ir(") -> ");
  switch (l.allapot) {
    case lepes_allapot::nem_szamolt:
      ki.ir("nem lett kiszamolva");
      break;
    case lepes_allapot::hibas:
      ki.ir("itt allt meg a futas");
      break;
    case lepes_allapot::kesz:
      if (relacio_e(c)) {
        fejlec_ir(ki, l);
        ki.ir(": ");
        szam_kiir(ki, l.sorszam);
        ki.ir(" sor");
      } else {
        szam_kiir(ki, l.osszes);
        ki.ir(" sorbol ");
        szam_kiir(ki, l.teljesul);
        ki.ir(" sorra teljesul");
      }
      break;
  }
  ki.sorvege();
}

// The rows of every relation computed, as far as the trace keeps them.
void reszeredmenyek_kiir(kimenet& ki, const kifejezes_fa& fa, const nyomkovetes& nyom,
                         const szamozas& szamok) {
  ki.ir("Reszeredmenyek");
  if (nyom.sorok_legfeljebb != 0) {
    ki.ir(" (tablankent legfeljebb ");
    szam_kiir(ki, nyom.sorok_legfeljebb);
    ki.ir(" sor)");
  }
  ki.ir(':');
  ki.sorvege();
  for (std::size_t i = 0; i < fa.csomopontok.size(); ++i) {
    const csomopont& c = fa.csomopontok[i];
    const lepes& l = nyom.lepesek[i];
    if (!relacio_e(c) || l.allapot != lepes_allapot::kesz) continue;
    ki.sorvege();
    ki.ir('[');
    szam_kiir(ki, szamok.szam[i]);
    ki.ir("] ");
    ki.ir(csomopont_szovege(fa, c));
    ki.sorvege();
    sorok_kiir(ki, l);
  }
}

}  // namespace

void nyomkovetes_kiir(kimenet& ki, const kifejezes_fa* fa, const nyomkovetes& nyom,
                      const futas_vege& v, const figyelmeztetesek* f) {
  if (f != nullptr && (!f->lista.empty() || f->elhagyott != 0)) {
    ki.ir("Figyelmeztetesek:");
    ki.sorvege();
    figyelmeztetesek_kiir(ki, fa != nullptr ? fa->kifejezes : std::string_view(), *f);
    ki.sorvege();
  }
  if (fa == nullptr || fa->csomopontok.empty()) {
    ki.ir("Nyomkovetes: a kifejezesbol nem lett kiertekelheto lepes.");
    ki.sorvege();
    if (fa != nullptr && fa->hiba) hiba_helye(ki, fa->kifejezes, fa->hiba->pozicio);
    return;
  }
  const szamozas szamok(*fa);
  ki.ir("Kiertekeles lepesei:");
  ki.sorvege();
  // Positions are shown in characters. Nodes start in the order they are
  // stored, so one walk along the line counts them; a named step's copy
  // starts back in the step's text, counted from a table of positions.
  std::size_t bajt = 0;
  std::size_t karakter = 1;
  std::optional<karakter_poziciok> poziciok;
  for (std::size_t i = 0; i < fa->csomopontok.size(); ++i) {
    const csomopont& c = fa->csomopontok[i];
    if (c.eleje < bajt) {
      if (!poziciok) poziciok.emplace(fa->kifejezes);
      karakter = (*poziciok)(c.eleje + 1);
      bajt = c.eleje;
    }
    if (c.eleje > bajt) {
      karakter += utf8_karakterek(fa->kifejezes.substr(bajt, c.eleje - bajt));
      bajt = c.eleje;
    }
    lepes_sora(ki, *fa, szamok, i, nyom.lepesek[i], karakter);
  }
  if (fa->hiba) {
    ki.ir("A kifejezes olvasasa itt allt meg (pozicio: ");
    szam_kiir(ki, karakter_pozicio(fa->kifejezes, fa->hiba->pozicio));
    ki.ir("):");
    ki.sorvege();
    hiba_helye(ki, fa->kifejezes, fa->hiba->pozicio);
  }
  ki.sorvege();
  reszeredmenyek_kiir(ki, *fa, nyom, szamok);
  (void)v;
}

// ---- JSON -----------------------------------------------------------------

namespace {

void json_szoveg(kimenet& ki, std::string_view s) { ki.ir(nlohmann::json(utf8_szoveg(s)).dump()); }

// Node texts longer than this are cut in the JSON trace.
constexpr std::size_t json_szoveg_legfeljebb = 200;

void json_kulcs(kimenet& ki, std::string_view kulcs) {
  ki.ir('"');
  ki.ir(kulcs);
  ki.ir("\":");
}

void json_eredmeny(kimenet& ki, const lepes& l, std::size_t legfeljebb) {
  ki.ir('{');
  json_kulcs(ki, "nev");
  json_szoveg(ki, l.nev);
  ki.ir(',');
  json_kulcs(ki, "oszlopok");
  ki.ir('[');
  for (std::size_t i = 0; i < l.oszlopok.size(); ++i) {
    if (i != 0) ki.ir(',');
    ki.ir('{');
    json_kulcs(ki, "nev");
    json_szoveg(ki, l.oszlopok[i].nev);
    ki.ir(',');
    json_kulcs(ki, "tipus");
    json_szoveg(ki, l.oszlopok[i].t);
    ki.ir('}');
  }
  ki.ir("],");
  json_kulcs(ki, "sorszam");
  szam_kiir(ki, l.sorszam);
  ki.ir(',');
  json_kulcs(ki, "sorok");
  ki.ir('[');
  std::string ertek;
  for (std::size_t i = 0; i < l.mutatott.size(); ++i) {
    if (i != 0) ki.ir(',');
    ki.ir('[');
    ertek_bejaro b(l.mutatott[i]);
    for (bool elso = true; !b.vege(); elso = false) {
      if (!elso) ki.ir(',');
      ertek.clear();
      ertek_dekodol(b.kovetkezo(), ertek);
      json_szoveg(ki, ertek);
    }
    ki.ir(']');
  }
  ki.ir("],");
  json_kulcs(ki, "levagva");
  ki.ir(l.mutatott.size() < l.sorszam ? "true" : "false");
  ki.ir(',');
  json_kulcs(ki, "legfeljebb");
  szam_kiir(ki, legfeljebb);
  ki.ir('}');
}

std::string_view fajta_neve(csomopont_fajta f) {
  switch (f) {
    case csomopont_fajta::muvelet:
      return "muvelet";
    case csomopont_fajta::tabla:
      return "tabla";
    case csomopont_fajta::hasonlitas:
      return "hasonlitas";
    case csomopont_fajta::osszekoto:
      return "osszekoto";
  }
  return {};
}

std::string_view allapot_neve(lepes_allapot a) {
  switch (a) {
    case lepes_allapot::nem_szamolt:
      return "nem_szamolt";
    case lepes_allapot::kesz:
      return "kesz";
    case lepes_allapot::hibas:
      return "hibas";
  }
  return {};
}

// A node's own fields, and the opening of its list of children.
void json_csomopont_eleje(kimenet& ki, const kifejezes_fa& fa, const nyomkovetes& nyom,
                          const szamozas& szamok, std::uint32_t i) {
  const csomopont& c = fa.csomopontok[i];
  const lepes& l = nyom.lepesek[i];
  ki.ir('{');
  if (relacio_e(c)) {
    json_kulcs(ki, "azonosito");
    szam_kiir(ki, szamok.szam[i]);
    ki.ir(',');
  }
  json_kulcs(ki, "fajta");
  ki.ir('"');
  ki.ir(fajta_neve(c.fajta));
  ki.ir("\",");
  json_kulcs(ki, "szo");
  json_szoveg(ki, fa.neve(c));
  ki.ir(',');
  if (c.lepes != nincs_lepes) {
    json_kulcs(ki, "lepes");
    json_szoveg(ki, fa.lepesek[c.lepes].nev);
    ki.ir(',');
  }
  if (c.fajta == csomopont_fajta::hasonlitas) {
    json_kulcs(ki, "ismert");
    ki.ir(c.szo() != nullptr ? "true," : "false,");
  }
  json_kulcs(ki, "eleje");
  szam_kiir(ki, c.eleje + 1);
  ki.ir(',');
  json_kulcs(ki, "vege");
  szam_kiir(ki, c.vege + 1);
  ki.ir(',');
  // The text of a node is cut, so that the document of a deeply nested
  // expression stays linear in its size; eleje and vege give it whole.
  std::string_view szoveg = fa.szovege(c);
  const bool levagva = szoveg.size() > json_szoveg_legfeljebb;
  if (levagva) szoveg = utf8_eleje(szoveg, json_szoveg_legfeljebb);
  json_kulcs(ki, "szoveg");
  json_szoveg(ki, szoveg);
  ki.ir(',');
  if (levagva) {
    json_kulcs(ki, "szoveg_levagva");
    ki.ir("true,");
  }
  json_kulcs(ki, "allapot");
  ki.ir('"');
  ki.ir(allapot_neve(l.allapot));
  ki.ir("\",");
  if (l.allapot == lepes_allapot::kesz) {
    if (relacio_e(c)) {
      json_kulcs(ki, "eredmeny");
      json_eredmeny(ki, l, nyom.sorok_legfeljebb);
    } else {
      json_kulcs(ki, "teljesul");
      szam_kiir(ki, l.teljesul);
      ki.ir(',');
      json_kulcs(ki, "osszes");
      szam_kiir(ki, l.osszes);
    }
    ki.ir(',');
  }
  json_kulcs(ki, "gyerekek");
  ki.ir('[');
}

}  // namespace

namespace {

// One warning: its message, and its place in the expression (in bytes and
// in characters) or its line of the input.
void json_figyelmeztetes(kimenet& ki, std::string_view kifejezes, const figyelmeztetes& e) {
  ki.ir('{');
  json_kulcs(ki, "uzenet");
  json_szoveg(ki, e.szoveg);
  ki.ir(',');
  json_kulcs(ki, "pozicio");
  if (e.sor == 0) {
    szam_kiir(ki, e.pozicio);
    ki.ir(',');
    json_kulcs(ki, "karakter");
    szam_kiir(ki, karakter_pozicio(kifejezes, e.pozicio));
  } else {
    ki.ir("null,");
    json_kulcs(ki, "karakter");
    ki.ir("null");
  }
  ki.ir(',');
  json_kulcs(ki, "sor");
  if (e.sor == 0) {
    ki.ir("null");
  } else {
    szam_kiir(ki, e.sor);
  }
  ki.ir('}');
}

// The tree, each node with its children, written from an explicit stack
// (node, next child), so that depth costs no recursion.
void json_fa(kimenet& ki, const kifejezes_fa& fa, const nyomkovetes& nyom) {
  const szamozas szamok(fa);
  std::vector<std::pair<std::uint32_t, std::uint8_t>> verem;
  json_csomopont_eleje(ki, fa, nyom, szamok, 0);
  verem.emplace_back(0, 0);
  while (!verem.empty()) {
    auto& [i, k] = verem.back();
    const csomopont& c = fa.csomopontok[i];
    if (k < c.gyerekszam) {
      if (k != 0) ki.ir(',');
      const std::uint32_t gyerek = c.gyerekek[k++];
      json_csomopont_eleje(ki, fa, nyom, szamok, gyerek);
      verem.emplace_back(gyerek, 0);
    } else {
      ki.ir("]}");
      verem.pop_back();
    }
  }
}

}  // namespace

void nyomkovetes_json_kiir(kimenet& ki, std::string_view kifejezes, const kifejezes_fa* fa,
                           const nyomkovetes& nyom, const futas_vege& v,
                           const figyelmeztetesek* f) {
  ki.ir('{');
  json_kulcs(ki, "program");
  ki.ir("\"relalg\",");
  json_kulcs(ki, "valtozat");
  json_szoveg(ki, relalg_valtozat);
  ki.ir(',');
  json_kulcs(ki, "kifejezes");
  json_szoveg(ki, kifejezes);
  ki.ir(',');
  json_kulcs(ki, "kilepesi_kod");
  szam_kiir(ki, static_cast<std::size_t>(v.kod));
  ki.ir(',');
  json_kulcs(ki, "uzenet");
  if (v.kod == 0) {
    ki.ir("null");
  } else {
    json_szoveg(ki, v.uzenet);
  }
  ki.ir(',');
  json_kulcs(ki, "hiba_pozicio");
  if (v.pozicio) {
    szam_kiir(ki, *v.pozicio);
  } else {
    ki.ir("null");
  }
  ki.ir(',');
  json_kulcs(ki, "figyelmeztetesek");
  ki.ir('[');
  if (f != nullptr) {
    for (std::size_t i = 0; i < f->lista.size(); ++i) {
      if (i != 0) ki.ir(',');
      json_figyelmeztetes(ki, kifejezes, f->lista[i]);
    }
  }
  ki.ir("],");
  // Beyond the first hundred, warnings are only counted.
  json_kulcs(ki, "figyelmeztetesek_elhagyva");
  szam_kiir(ki, f != nullptr ? f->elhagyott : 0);
  ki.ir(',');
  json_kulcs(ki, "fa");
  if (fa == nullptr || fa->csomopontok.empty()) {
    ki.ir("null}");
    ki.sorvege();
    return;
  }
  json_fa(ki, *fa, nyom);
  ki.ir('}');
  ki.sorvege();
}

int konzolos_futas(kimenet& ki, bool figyel, std::string& konzol, std::string& hibakonzol,
                   const std::function<void(std::string& kifejezes, figyelmeztetesek* f)>& munka) {
  std::string szoveg;
  std::string kifejezes;
  std::optional<figyelmeztetesek> f;
  if (figyel) f.emplace();
  try {
    munka(kifejezes, f ? &*f : nullptr);
  } catch (...) {
    szoveg = kivetel_kudarca().uzenet;
  }
  if (!ki.kiurit() && szoveg.empty()) szoveg = uzenet::kiiras;
  hibakonzol.clear();
  if (f) {
    try {
      kimenet iro(hibakonzol);
      figyelmeztetesek_kiir(iro, kifejezes, *f);
    } catch (const std::bad_alloc&) {
      hibakonzol.clear();
    }
  }
  konzol = szoveg.empty() ? std::string() : szoveg + "\n";
  return szoveg.empty() ? 0 : 1;
}

}  // namespace relalg
