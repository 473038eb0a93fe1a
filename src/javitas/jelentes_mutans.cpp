/*
 * Writes what was found about the variants of the reference expression, as text or as one JSON
 * document, and the list of hidden data sets generated from them. All three reports refer to a
 * variant by its index plus one, so a number means the same variant in each of them. What is
 * written for a variant depends on its `allapot`; the score comes from `pontszam()` and is only
 * put into form here.
 */
#include "jelentes_mutans.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "diagnosztika.h"
#include "jelentes.h"
#include "utf8.h"
#include "uzenetek.h"

namespace relalg {

namespace {

using json = nlohmann::ordered_json;

// dump() throws on a string that is not valid UTF-8, so text from the input goes through here
// before it becomes a JSON value.
json szoveg(std::string_view s) { return utf8_szoveg(s); }

const char* allapot_neve(mutans_allapot a) {
  switch (a) {
    case mutans_allapot::adathalmaz:
      return "adathalmaz";
    case mutans_allapot::generalt:
      return "generalt";
    case mutans_allapot::egyenerteku:
      return "egyenerteku";
    case mutans_allapot::hibas:
      return "hibas";
  }
  return "";
}

// `eleje` counts from 0 and the lookup is given one more: a variant that begins at offset 0 is
// asked for as 1. The JSON document holds both, the stored offset as "eleje" and this result as
// "pozicio".
std::size_t pozicio(const mutans_jelentes& j, const mutans& m) {
  return karakter_pozicio(j.megoldas, m.eleje + 1);
}

// "3. GTE helyett GT (99. karakter)" and the variant's text.
void valtozat_fej(kimenet& ki, const mutans_jelentes& j, std::size_t i) {
  const mutans& m = j.valtozatok[i].m;
  ki.ir(std::to_string(i + 1) + ". ");
  ki.ir(uzenet::rovid_utf8_szoveg(m.fajta, 300));
  ki.ir(uzenet::mutans_helye(pozicio(j, m)));
  ki.sorvege();
  ki.ir("   ");
  ki.ir(uzenet::rovid_utf8_szoveg(m.kifejezes, 1000));
  ki.sorvege();
}

}  // namespace

void mutans_szoveg(kimenet& ki, const feladat& f, const mutans_jelentes& j) {
  ki.ir(uzenet::jelentes_kifejezes);
  ki.ir(uzenet::rovid_utf8_szoveg(j.megoldas, 1000));
  ki.sorvege();
  ki.ir(uzenet::mutans_fejlec(j.valtozatok.size()));
  ki.sorvege();
  for (std::size_t i = 0; i < j.valtozatok.size(); ++i) {
    const mutans_eredmeny& e = j.valtozatok[i];
    ki.sorvege();
    valtozat_fej(ki, j, i);
    ki.ir("   ");
    // Each case goes on with the line begun by the three spaces above and has to end it itself, or
    // the empty line before the next variant would be lost.
    switch (e.allapot) {
      case mutans_allapot::adathalmaz:
        ki.ir(uzenet::mutans_adathalmaz);
        ki.ir(e.halmaz);
        ki.sorvege();
        break;
      case mutans_allapot::generalt:
        ki.ir(uzenet::mutans_generalt);
        ki.sorvege();
        // The example may be absent, and then the line above stands alone. Otherwise its tables
        // come first, then the reference's result and the variant's, each table cut to
        // `mutatott_sorok` rows.
        if (e.pelda) {
          behuzva(ki, tablak_szovege(e.pelda->tablak, f.b.mutatott_sorok), "     ");
          ki.ir("   ");
          ki.ir(uzenet::mutans_vart_eredmeny);
          ki.sorvege();
          behuzva(ki, tabla_szovege(e.pelda->vart, f.b.mutatott_sorok), "     ");
          ki.ir("   ");
          ki.ir(uzenet::mutans_kapott_eredmeny);
          ki.sorvege();
          behuzva(ki, tabla_szovege(e.pelda->kapott, f.b.mutatott_sorok), "     ");
        }
        break;
      case mutans_allapot::egyenerteku:
        ki.ir(uzenet::mutans_egyenerteku);
        ki.ir(lefedes_szovege(f, e.lefedes));
        ki.sorvege();
        break;
      case mutans_allapot::hibas:
        ki.ir(uzenet::mutans_hibas);
        ki.ir(uzenet::utf8_lathato(e.uzenet));
        ki.sorvege();
        break;
    }
  }
  ki.sorvege();
  const mutans_pontszam p = j.pontszam();
  // Where no variant can be told apart there is no ratio to give, so a fixed sentence takes its
  // place. It is made a std::string so that both branches have the same type.
  ki.ir(p.megkulonboztetheto == 0 ? std::string(uzenet::mutacios_pontszam_nincs)
                                  : uzenet::mutacios_pontszam(p.adatokkal, p.megkulonboztetheto));
  ki.sorvege();
}

// Builds the whole document in memory and writes it with one dump(2). The keys up to "eredmeny"
// are there for every variant; those after it depend on the state, as in the text report.
void mutans_json(kimenet& ki, const feladat& f, const mutans_jelentes& j) {
  json d;
  d["megoldas"] = szoveg(j.megoldas);
  json v = json::array();
  for (std::size_t i = 0; i < j.valtozatok.size(); ++i) {
    const mutans_eredmeny& e = j.valtozatok[i];
    json x;
    x["sorszam"] = i + 1;
    x["fajta"] = szoveg(e.m.fajta);
    x["kifejezes"] = szoveg(e.m.kifejezes);
    x["eleje"] = e.m.eleje;
    x["vege"] = e.m.vege;
    x["uj"] = szoveg(e.m.uj);
    x["pozicio"] = pozicio(j, e.m);
    x["eredmeny"] = allapot_neve(e.allapot);
    switch (e.allapot) {
      case mutans_allapot::adathalmaz:
        x["adathalmaz"] = szoveg(e.halmaz);
        break;
      case mutans_allapot::generalt:
        if (e.pelda) {
          x["ellenpelda"] = szoveg(tablak_szovege(e.pelda->tablak, f.b.mutatott_sorok));
          x["ellenpelda_sorok"] = e.pelda->sorok;
          x["ellenpelda_vart"] = szoveg(tabla_szovege(e.pelda->vart, f.b.mutatott_sorok));
          x["ellenpelda_kapott"] = szoveg(tabla_szovege(e.pelda->kapott, f.b.mutatott_sorok));
        }
        break;
      case mutans_allapot::egyenerteku:
        x["lefedes"] = {{"mit", lefedes_neve(e.lefedes.mit)},
                        {"k", e.lefedes.k},
                        {"probalt", e.lefedes.probalt}};
        x["lefedes_szoveg"] = lefedes_szovege(f, e.lefedes);
        break;
      case mutans_allapot::hibas:
        x["uzenet"] = szoveg(e.uzenet);
        break;
    }
    v.push_back(std::move(x));
  }
  d["valtozatok"] = std::move(v);
  const mutans_pontszam p = j.pontszam();
  json pont;
  pont["megkulonboztetett"] = p.adatokkal;
  pont["megkulonboztetheto"] = p.megkulonboztetheto;
  // The key "arany" is there in both cases: 3 told apart out of 4 gives 0.75, and null stands
  // where the division would be by zero.
  if (p.megkulonboztetheto != 0) {
    pont["arany"] = static_cast<double>(p.adatokkal) / static_cast<double>(p.megkulonboztetheto);
  } else {
    pont["arany"] = nullptr;
  }
  d["pontszam"] = std::move(pont);
  ki.ir(d.dump(2));
  ki.sorvege();
}

void rejtett_szoveg(kimenet& ki, const feladat& f, const rejtett_javaslat& r,
                    const std::vector<std::string>& fajlok) {
  const mutans_jelentes& j = r.jelentes;
  // No return here: the variants left out are still listed below, and with no data set that list
  // tells why.
  if (r.halmazok.empty()) {
    ki.ir(uzenet::rejtett_nincs);
    ki.sorvege();
  }
  // `fajlok[h]` names the file of `r.halmazok[h]`, so the two go in step; the loop ends with the
  // shorter one, which keeps both indexes in range.
  for (std::size_t h = 0; h < r.halmazok.size() && h < fajlok.size(); ++h) {
    const generalt_adathalmaz& g = r.halmazok[h];
    ki.ir(uzenet::rejtett_irva(fajlok[h], g.sorok, g.megkulonbozteti.size()));
    ki.sorvege();
    // These are indexes into `j.valtozatok`, so index 2 is shown as 3.
    for (const std::size_t i : g.megkulonbozteti) {
      ki.ir("  " + std::to_string(i + 1) + ". ");
      ki.ir(uzenet::rovid_utf8_szoveg(j.valtozatok[i].m.fajta, 300));
      ki.ir(uzenet::mutans_helye(pozicio(j, j.valtozatok[i].m)));
      ki.sorvege();
    }
  }
  // The variants left out come from two places: those whose state is `egyenerteku` or `hibas`, and
  // those listed in `r.kimaradt`. They are gathered with their reasons before anything is written,
  // so that they can be put in one order.
  std::vector<std::pair<std::size_t, std::string>> kimaradt;
  for (std::size_t i = 0; i < j.valtozatok.size(); ++i) {
    const mutans_eredmeny& e = j.valtozatok[i];
    if (e.allapot == mutans_allapot::egyenerteku) {
      kimaradt.emplace_back(
          i, std::string(uzenet::mutans_egyenerteku) + lefedes_szovege(f, e.lefedes));
    } else if (e.allapot == mutans_allapot::hibas) {
      kimaradt.emplace_back(i, std::string(uzenet::mutans_hibas) + uzenet::utf8_lathato(e.uzenet));
    }
  }
  for (const std::size_t i : r.kimaradt) {
    kimaradt.emplace_back(i, std::string(uzenet::rejtett_csak_adatokkal));
  }
  // Pairs compare by index first: 4 and 6 from the states and 1 from `r.kimaradt` are written as
  // 2., 5. and 7.
  std::sort(kimaradt.begin(), kimaradt.end());
  // Checked before the heading, which would otherwise stand over an empty list.
  if (kimaradt.empty()) return;
  ki.ir(uzenet::rejtett_kimaradt);
  ki.sorvege();
  for (const auto& [i, ok] : kimaradt) {
    ki.ir("  " + std::to_string(i + 1) + ". ");
    ki.ir(uzenet::rovid_utf8_szoveg(j.valtozatok[i].m.fajta, 300));
    ki.ir(uzenet::mutans_helye(pozicio(j, j.valtozatok[i].m)));
    ki.ir(": ");
    ki.ir(ok);
    ki.sorvege();
  }
}

}  // namespace relalg
