/*
 * Builds a task from its texts: the settings, the reference expression with the public tables, and
 * the hidden data sets. feladat_olvas parses the settings first, loads the data sets and requires
 * the same tables of them, checks the declared keys and references on their rows, hands out
 * points, and last evaluates the reference on each set to store the expected result. Keys and
 * references are parsed before any table is known, so their settings line numbers travel along for
 * the later error messages. A broken rule ends the reading with a thrown hiba.
 */
#include "feladat.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "betoltes.h"
#include "elemzo.h"
#include "kiertekeles.h"
#include "kiiro.h"
#include "kulcsszavak.h"
#include "utf8.h"
#include "uzenetek.h"

namespace relalg {

namespace {

// The result is a view into the text given, valid as long as that text is. A carriage return is
// dropped at the end only, where lines ending in CR LF leave one.
std::string_view levag(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) {
    s.remove_suffix(1);
  }
  return s;
}

// The whole text must be the number: 12x stops before the end and fails, as do an empty text, -1
// and a number too large for the type. `n` may have been written even then (12 for 12x), so
// callers must look at the result first.
bool szam(std::string_view s, std::size_t& n) {
  s = levag(s);
  if (s.empty()) return false;
  const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
  return ec == std::errc() && p == s.data() + s.size();
}

// The items of a comma-separated list, blanks around them dropped; empty
// items are left out.
std::vector<std::string_view> lista(std::string_view s) {
  std::vector<std::string_view> r;
  for (;;) {
    // Without a further comma substr takes all that is left, and that last item is handled before
    // the return. So "a, , b" gives a and b.
    const std::size_t vesszo = s.find(',');
    const std::string_view elem = levag(s.substr(0, vesszo));
    if (!elem.empty()) r.push_back(elem);
    if (vesszo == std::string_view::npos) return r;
    s.remove_prefix(vesszo + 1);
  }
}

// The items of a ";"-separated list, blanks around them dropped; empty
// items are left out.
std::vector<std::string_view> pontosvesszos_lista(std::string_view s) {
  // A separate splitter, because commas already part the columns inside an item: "R(a, b); S(c)"
  // is two items here.
  std::vector<std::string_view> r;
  for (;;) {
    const std::size_t hatar = s.find(';');
    const std::string_view elem = levag(s.substr(0, hatar));
    if (!elem.empty()) r.push_back(elem);
    if (hatar == std::string_view::npos) return r;
    s.remove_prefix(hatar + 1);
  }
}

// A name in a key or reference: no blank at either end, none of the
// characters that delimit the list.
bool nev(std::string_view s) {
  return !s.empty() && s == levag(s) && s.find_first_of("(),;") == std::string_view::npos &&
         s.find("->") == std::string_view::npos;
}

// "T(a, b)": a table and one or more of its columns.
bool tabla_oszlopai(std::string_view s, std::string& tabla, std::vector<std::string>& oszlopok) {
  s = levag(s);
  const std::size_t nyito = s.find('(');
  // A found parenthesis proves that the text is not empty, so back() may be called; the order of
  // the two tests matters.
  if (nyito == std::string_view::npos || s.back() != ')') return false;
  tabla = levag(s.substr(0, nyito));
  if (!nev(tabla)) return false;
  // What stands between the parentheses: for "R(a, b)" nyito is 1 and the size 7, so 4 characters
  // from position 2, "a, b".
  const std::string_view belso = s.substr(nyito + 1, s.size() - nyito - 2);
  oszlopok.clear();
  for (std::string_view maradek = belso;;) {
    const std::size_t vesszo = maradek.find(',');
    const std::string_view o = levag(maradek.substr(0, vesszo));
    // Unlike in lista, an empty item is an error, so "R()" and "R(a,)" are refused. The output
    // parameters may be partly filled by then.
    if (!nev(o)) return false;
    oszlopok.emplace_back(o);
    if (vesszo == std::string_view::npos) return true;
    maradek.remove_prefix(vesszo + 1);
  }
}

// Writes the list in one fixed form, "R(a, b)", however it was spaced in the settings; the error
// messages quote this form.
std::string felsorolas(const std::string& tabla, const std::vector<std::string>& oszlopok) {
  std::string r = tabla + "(";
  for (std::size_t i = 0; i < oszlopok.size(); ++i) r += (i == 0 ? "" : ", ") + oszlopok[i];
  return r + ")";
}

std::string kulcs_szovege(const kulcs_megszoritas& k) { return felsorolas(k.tabla, k.oszlopok); }

std::string hivatkozas_szovege(const hivatkozas_megszoritas& h) {
  return felsorolas(h.tabla, h.oszlopok) + " -> " + felsorolas(h.cel, h.cel_oszlopok);
}

// The settings, and the lines of the keys and references, which are checked
// against the tables once those are read (0: not given).
struct beallitasok_sorai {
  feladat_beallitasok b;
  std::size_t kulcsok_sor = 0;
  std::size_t hivatkozasok_sor = 0;
};

// One data set read from a relalg input: its tables, line 1 skipped.
kornyezet tablak_olvas(std::string_view szoveg, std::string* elso_sor) {
  sorolvaso be(szoveg);
  // The reader keeps its place: the expression line has to be taken before the tables are read
  // from the same `be`.
  std::string kif = parancsok(be);
  // Null for a data set whose first line is not wanted.
  if (elso_sor != nullptr) *elso_sor = std::move(kif);
  kornyezet k;
  tablak(
      be, k, [](tabla&) {}, nullptr, 1);
  for (tabla& t : k.tablak_list) t.rendez();
  return k;
}

// Compares names, column names and types position by position, not rows. Because the order must
// match too, a table or column position found in the first data set holds in the others.
bool azonos_tablak(const kornyezet& a, const kornyezet& b) {
  if (a.tablak_list.size() != b.tablak_list.size()) return false;
  for (std::size_t i = 0; i < a.tablak_list.size(); ++i) {
    const tabla& x = a.tablak_list[i];
    const tabla& y = b.tablak_list[i];
    if (x.nev() != y.nev() || x.oszlopok().size() != y.oszlopok().size()) return false;
    for (std::size_t j = 0; j < x.oszlopok().size(); ++j) {
      if (x.oszlopok()[j].nev != y.oszlopok()[j].nev || x.oszlopok()[j].t != y.oszlopok()[j].t) {
        return false;
      }
    }
  }
  return true;
}

// The reference's result on one data set; its failure makes the task
// unusable.
tabla megoldas_eredmenye(const std::string& megoldas, const adathalmaz& h, const beallitasok& b) {
  std::string uzenet;
  try {
    // Parsed anew for each data set, since the tree is read against that set's own tables.
    const kifejezes_fa fa = kifejezes_elemez(megoldas, h.k);
    tabla t = kiertekel(fa, h.k, b);
    t.rendez();
    return t;
  } catch (...) {
    // kivetel_kudarca gets no argument, so it is called inside the handler, while the exception is
    // still the current one. The new error is thrown after the handler has ended.
    uzenet = kivetel_kudarca().uzenet;
  }
  throw hiba(uzenet::feladat_hiba(uzenet::feladat_megoldas_hibas(h.nev, uzenet)));
}

// Reads "key: value" lines. Blank lines and those starting with # are skipped but counted, so
// sorszam matches the line in the file. A branch reports a bad value by clearing `jo`, and the
// throw at the loop's end names the line; errors with a message of their own are thrown on the
// spot.
beallitasok_sorai beallitasok_olvas_sorokkal(std::string_view szoveg) {
  beallitasok_sorai r;
  feladat_beallitasok& b = r.b;
  // An editor's byte-order mark is not part of the first key.
  szoveg = bajtsorrend_nelkul(szoveg);
  sorolvaso be(szoveg);
  std::vector<std::string> kulcsok;
  std::string_view sor;
  std::size_t sorszam = 0;
  while (be.kovetkezo(sor)) {
    ++sorszam;
    const std::string_view s = levag(sor);
    if (s.empty() || s.front() == '#') continue;
    // The first colon alone divides, so a value may hold more of them: "cim: A: B" gives "A: B".
    const std::size_t kettospont = s.find(':');
    const std::string_view kulcs = levag(s.substr(0, kettospont));
    const std::string_view ertek =
        kettospont == std::string_view::npos ? std::string_view() : levag(s.substr(kettospont + 1));
    bool jo = kettospont != std::string_view::npos;
    if (jo) {
      // A repeated key is refused instead of replacing the first, so the branches below can append
      // to their lists without clearing them.
      for (const std::string& k : kulcsok) {
        if (k == kulcs)
          throw hiba(uzenet::feladat_hiba(uzenet::feladat_ismetelt_kulcs(sorszam, kulcs)));
      }
      kulcsok.emplace_back(kulcs);
    }
    // A line without a colon goes straight to the error below; otherwise a bare "szoveg" would
    // pass as a key with an empty value.
    if (!jo) {
    } else if (kulcs == "szoveg") {
      // The task text: the rest of the line, then every line after it.
      b.szoveg = ertek;
      // Takes the rest of the input, lines that look like settings or comments included, so this
      // key has to be the last one.
      while (be.kovetkezo(sor)) {
        // The newline goes in only after existing text, so blank lines ahead of the text vanish;
        // those at its end are removed afterwards.
        if (!b.szoveg.empty()) b.szoveg += '\n';
        b.szoveg += sor;
      }
      while (!b.szoveg.empty() && b.szoveg.back() == '\n') b.szoveg.pop_back();
      break;
    } else if (kulcs == "cim") {
      b.cim = ertek;
    } else if (kulcs == "tiltott" || kulcs == "kotelezo") {
      for (const std::string_view szo : lista(ertek)) {
        // A word the language does not know stops the reading, so a misspelt restriction cannot go
        // unnoticed.
        if (kulcsszo_keres(szo) == nullptr) {
          throw hiba(uzenet::feladat_hiba(uzenet::feladat_ismeretlen_szo(szo)));
        }
        (kulcs == "tiltott" ? b.tiltott : b.kotelezo).emplace_back(szo);
      }
    } else if (kulcs == "pont") {
      std::size_t n = 0;
      jo = szam(ertek, n) && n <= 1000000;
      // The cast may cut a number over the limit, but `jo` is false then and the throw below comes
      // before anyone uses it.
      b.alap_pont = static_cast<unsigned>(n);
    } else if (kulcs == "pontok") {
      for (const std::string_view elem : lista(ertek)) {
        // Items have the form name=points, as in "a=3, b=0". The names are only stored here: the
        // data sets are not loaded yet, and feladat_olvas looks them up later.
        const std::size_t egyenlo = elem.find('=');
        std::size_t n = 0;
        if (egyenlo == std::string_view::npos || !szam(elem.substr(egyenlo + 1), n) ||
            n > 1000000) {
          jo = false;
          break;
        }
        b.pontok.emplace_back(levag(elem.substr(0, egyenlo)), static_cast<unsigned>(n));
      }
    } else if (kulcs == "oszlopok") {
      if (ertek == "nev szerint") {
        b.oszlopok = oszlop_egyeztetes::nev_szerint;
      } else if (ertek == "sorrendben") {
        b.oszlopok = oszlop_egyeztetes::sorrendben;
      } else {
        jo = false;
      }
    } else if (kulcs == "mutatott_sorok") {
      // No lower bound: 0 is accepted.
      jo = szam(ertek, b.mutatott_sorok);
    } else if (kulcs == "memoria") {
      // Zero is refused, and the upper bound keeps the later shift to bytes at 2^40 or less.
      jo = szam(ertek, b.memoria_mib) && b.memoria_mib > 0 && b.memoria_mib <= (1u << 20);
    } else if (kulcs == "idokorlat") {
      jo = szam(ertek, b.idokorlat_ms) && b.idokorlat_ms > 0 && b.idokorlat_ms <= 86400000;
    } else if (kulcs == "kereses") {
      jo = szam(ertek, b.kereses_ms);
    } else if (kulcs == "generalt") {
      jo = ertek == "be" || ertek == "ki";
      // Set even for a word that is neither, which does no harm because the settings are then
      // thrown away with the error.
      b.generalt = ertek == "be";
    } else if (kulcs == "generalt_sorok") {
      jo = szam(ertek, b.generalas.sorok) && b.generalas.sorok >= 1 && b.generalas.sorok <= 6;
    } else if (kulcs == "generalt_adatbazisok") {
      jo = szam(ertek, b.generalas.adatbazisok) && b.generalas.adatbazisok >= 1 &&
           b.generalas.adatbazisok <= 1000000000;
    } else if (kulcs == "generalt_ido") {
      jo = szam(ertek, b.generalas.ms) && b.generalas.ms >= 1 && b.generalas.ms <= 86400000;
    } else if (kulcs == "kulcsok") {
      // The tables are unknown at this point, so the line is remembered for
      // megszoritasok_ellenoriz to name.
      r.kulcsok_sor = sorszam;
      for (const std::string_view elem : pontosvesszos_lista(ertek)) {
        kulcs_megszoritas k;
        jo = tabla_oszlopai(elem, k.tabla, k.oszlopok);
        // Stops at the first bad item, or a good one after it would set `jo` back to true.
        if (!jo) break;
        b.megszoritas.kulcsok.push_back(std::move(k));
      }
    } else if (kulcs == "hivatkozasok") {
      r.hivatkozasok_sor = sorszam;
      for (const std::string_view elem : pontosvesszos_lista(ertek)) {
        const std::size_t nyil = elem.find("->");
        hivatkozas_megszoritas h;
        // The tests run left to right, so npos is never used as a position. In "R(a) -> S(b)" nyil
        // is 5: the sides are "R(a) " and " S(b)", and tabla_oszlopai trims their blanks.
        jo = nyil != std::string_view::npos &&
             tabla_oszlopai(elem.substr(0, nyil), h.tabla, h.oszlopok) &&
             tabla_oszlopai(elem.substr(nyil + 2), h.cel, h.cel_oszlopok);
        if (!jo) break;
        // Checked before the reference is stored, so later code can pair column i with target
        // column i.
        if (h.oszlopok.size() != h.cel_oszlopok.size()) {
          throw hiba(uzenet::feladat_hiba(
              uzenet::feladat_megszoritas_oszlopszam(sorszam, hivatkozas_szovege(h))));
        }
        b.megszoritas.hivatkozasok.push_back(std::move(h));
      }
    } else {
      // An unknown key is an error, not a line to pass over.
      jo = false;
    }
    if (!jo) throw hiba(uzenet::feladat_hiba(uzenet::feladat_beallitas_sor(sorszam, sor)));
  }
  return r;
}

// The columns of `oszlopok` in table `tabla` of `k`, by position; throws
// the task's error naming settings line `sor` for a table or a column it
// does not have.
std::vector<std::size_t> oszlop_helyek(const kornyezet& k, std::size_t sor,
                                       const std::string& tabla,
                                       const std::vector<std::string>& oszlopok,
                                       std::size_t& tabla_helye) {
  // The number of tables stands for "not found" until a name matches.
  tabla_helye = k.tablak_list.size();
  for (std::size_t i = 0; i < k.tablak_list.size(); ++i) {
    if (k.tablak_list[i].nev() == tabla) tabla_helye = i;
  }
  if (tabla_helye == k.tablak_list.size()) {
    throw hiba(uzenet::feladat_hiba(uzenet::feladat_megszoritas_tabla(sor, tabla)));
  }
  const std::vector<tabla::tipus>& fej = k.tablak_list[tabla_helye].oszlopok();
  std::vector<std::size_t> r;
  for (const std::string& o : oszlopok) {
    // Positions follow the order of the names given, not that of the table, which keeps the two
    // sides of a reference paired.
    r.push_back(oszlop_helye(fej, o));
    if (r.back() == fej.size()) {
      throw hiba(uzenet::feladat_hiba(uzenet::feladat_megszoritas_oszlop(sor, tabla, o)));
    }
  }
  return r;
}

// The encoded values of `oszlopok` in row `s`, one after the other.
std::string vetulet(sor_h s, const std::vector<std::size_t>& oszlopok) {
  // Views of all the row's values are gathered first, so the columns can be taken in any order:
  // positions {2, 0} of the row x, y, z give z, then x.
  std::vector<std::string_view> ertekek;
  for (ertek_bejaro b(s); !b.vege();) ertekek.push_back(b.kovetkezo());
  std::string r;
  for (const std::size_t j : oszlopok) r += ertekek[j];
  return r;
}

// The declared keys and references, checked against the task's tables
// (those of the first data set: every one has the same) and met by every
// data set; throws the task's error otherwise.
void megszoritasok_ellenoriz(const feladat& f, const beallitasok_sorai& sorok) {
  // Needs at least one data set; feladat_olvas throws before the call when there is none.
  const kornyezet& minta = f.halmazok.front().k;
  std::size_t t = 0;
  for (const kulcs_megszoritas& m : f.b.megszoritas.kulcsok) {
    // The call also sets `t`, the table's position, which is then used in every data set because
    // their tables are alike.
    const std::vector<std::size_t> o =
        oszlop_helyek(minta, sorok.kulcsok_sor, m.tabla, m.oszlopok, t);
    for (const adathalmaz& h : f.halmazok) {
      const tabla& tb = h.k.tablak_list[t];
      std::vector<std::pair<std::string, sor_h>> kulcsok;
      for (const sor_h s : tb.sorok()) kulcsok.emplace_back(vetulet(s, o), s);
      // Sorting brings equal keys together, so comparing neighbours finds a repeat: 2, 1, 2
      // becomes 1, 2, 2, and the last pair is caught.
      std::sort(kulcsok.begin(), kulcsok.end(),
                [](const auto& a, const auto& b) { return a.first < b.first; });
      for (std::size_t i = 1; i < kulcsok.size(); ++i) {
        // Rows are apart (a table holds no repeats): one key, two rows.
        if (kulcsok[i - 1].first != kulcsok[i].first) continue;
        std::string a = sor_szovege(kulcsok[i - 1].second);
        std::string b = sor_szovege(kulcsok[i].second);
        // The sort leaves the order of equal keys open; ordering the two texts makes the message
        // independent of it.
        if (b < a) std::swap(a, b);
        throw hiba(uzenet::feladat_hiba(
            uzenet::feladat_kulcs_serul(h.nev, m.tabla, a, b, kulcs_szovege(m))));
      }
    }
  }
  std::size_t c = 0;
  for (const hivatkozas_megszoritas& m : f.b.megszoritas.hivatkozasok) {
    const std::vector<std::size_t> o =
        oszlop_helyek(minta, sorok.hivatkozasok_sor, m.tabla, m.oszlopok, t);
    const std::vector<std::size_t> co =
        oszlop_helyek(minta, sorok.hivatkozasok_sor, m.cel, m.cel_oszlopok, c);
    for (const adathalmaz& h : f.halmazok) {
      // The target values, sorted because binary_search requires it. Repeats among them are
      // accepted: a reference does not need its target columns to be a key.
      std::vector<std::string> celok;
      for (const sor_h s : h.k.tablak_list[c].sorok()) celok.push_back(vetulet(s, co));
      std::sort(celok.begin(), celok.end());
      for (const sor_h s : h.k.tablak_list[t].sorok()) {
        // The first row without a target ends the check with an error; a table without rows
        // passes.
        if (std::binary_search(celok.begin(), celok.end(), vetulet(s, o))) continue;
        throw hiba(uzenet::feladat_hiba(uzenet::feladat_hivatkozas_serul(
            h.nev, m.tabla, sor_szovege(s), hivatkozas_szovege(m))));
      }
    }
  }
}

}  // namespace

// Checks the form of keys and references only; without tables it cannot tell whether what they
// name exists.
feladat_beallitasok beallitasok_olvas(std::string_view szoveg) {
  return beallitasok_olvas_sorokkal(szoveg).b;
}

feladat feladat_olvas(const feladat_forras& forras) {
  feladat f;
  const beallitasok_sorai sorok = beallitasok_olvas_sorokkal(forras.beallitasok);
  f.b = sorok.b;
  // Mebibytes to bytes: 64 becomes 67108864. These run settings must be complete before the
  // reference is evaluated at the end.
  f.futas.memoria_korlat = f.b.memoria_mib << 20;
  f.futas.szalak = 1;
  f.futas.figyelmeztetesek = false;

  adathalmaz nyilvanos;
  nyilvanos.nev = nyilvanos_nev;
  // Also fills f.megoldas with the first line, which the next check needs.
  nyilvanos.k = tablak_olvas(forras.megoldas, &f.megoldas);
  if (levag(f.megoldas).empty()) throw hiba(uzenet::feladat_hiba(uzenet::feladat_ures_megoldas));
  // A public input without tables is left out. When present it goes in first, and the first data
  // set is the one the others are compared with.
  const bool van_nyilvanos = !nyilvanos.k.tablak_list.empty();
  if (van_nyilvanos) f.halmazok.push_back(std::move(nyilvanos));
  for (const auto& [nev, szoveg] : forras.rejtett) {
    adathalmaz h;
    h.nev = nev;
    h.rejtett = true;
    h.k = tablak_olvas(szoveg, nullptr);
    // Without a public data set the first hidden one sets the tables.
    if (!f.halmazok.empty() && !azonos_tablak(f.halmazok.front().k, h.k)) {
      throw hiba(uzenet::feladat_hiba(uzenet::feladat_mas_tablak(nev)));
    }
    f.halmazok.push_back(std::move(h));
  }
  if (f.halmazok.empty()) throw hiba(uzenet::feladat_hiba(uzenet::feladat_nincs_halmaz));
  megszoritasok_ellenoriz(f, sorok);
  for (const auto& [nev, pont] : f.b.pontok) {
    // This name belongs to no loaded data set, so its points are stored apart; without the
    // `continue` it would be reported as unknown.
    if (nev == generalt_nev) {
      f.b.generalt_pont = pont;
      continue;
    }
    bool van = false;
    for (adathalmaz& h : f.halmazok) {
      if (h.nev == nev) {
        van = true;
        h.pont = pont;
      }
    }
    if (!van) throw hiba(uzenet::feladat_hiba(uzenet::feladat_ismeretlen_halmaz(nev)));
  }
  for (adathalmaz& h : f.halmazok) {
    bool nevezett = false;
    for (const auto& p : f.b.pontok) nevezett = nevezett || p.first == h.nev;
    // Only sets the settings do not name get the default, so an explicit "a=0" stays 0.
    if (!nevezett) h.pont = f.b.alap_pont;
    // Evaluated last, so the reference runs only on data whose tables, keys and references have
    // passed the checks above.
    h.vart = megoldas_eredmenye(f.megoldas, h, f.futas);
  }
  return f;
}

}  // namespace relalg
