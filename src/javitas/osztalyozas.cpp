#include "osztalyozas.h"

#include <map>
#include <optional>

#include "bemenet.h"
#include "betoltes.h"
#include "csoportok.h"
#include "javitas.h"
#include "utf8.h"
#include "uzenetek.h"

namespace relalg {

std::string valasz_kifejezese(std::string_view szoveg, std::string* masodik_sor) {
  sorolvaso be(szoveg);
  std::string r = parancsok(be);
  std::string_view sor;
  if (masodik_sor != nullptr && be.kovetkezo(sor)) *masodik_sor = sor;
  return r;
}

namespace {

// A plain run's hint for an expression that ended early and went on on
// line 2, given where the answer's message has the same position.
void tobbsoros_jelzes(valasz_eredmeny& v, const valasz_forras& vf) {
  const std::string jelzes = tobbsoros_kifejezes(vf.kifejezes, vf.masodik_sor);
  if (jelzes.empty()) return;
  const std::size_t vege = utf8_karakterek(vf.kifejezes) + 1;
  for (halmaz_eredmeny& h : v.halmazok) {
    if (h.it == itelet::hiba && h.pozicio == vege) h.uzenet += jelzes;
  }
}

}  // namespace

std::size_t osztalyoz(const feladat& f, const std::vector<valasz_forras>& valaszok,
                      jelentes_forma forma, kimenet& ki, const megallito& megallj) {
  jelentes_folyam jelentes(ki, f, forma);
  // Groups by meaning, for the formats that show them.
  std::optional<csoportosito> csoportok;
  if (forma == jelentes_forma::json || forma == jelentes_forma::csv ||
      forma == jelentes_forma::html) {
    csoportok.emplace(f);
  }
  const auto besorol = [&](valasz_eredmeny& v) {
    if (csoportok) v.csoport = csoportok->besorol(v);
  };
  // Answers of a class repeat one another: an expression already graded is
  // not evaluated again (its text, byte for byte, decides everything).
  std::map<std::string, valasz_eredmeny> korabbiak;
  std::size_t javitott = 0;
  for (const valasz_forras& vf : valaszok) {
    if (megallj && megallj()) break;
    valasz_eredmeny v;
    try {
      if (vf.hiba) {
        v = olvashatatlan(f, *vf.hiba);
        for (halmaz_eredmeny& h : v.halmazok) h.it = itelet::olvashatatlan;
        besorol(v);
      } else if (const auto it = korabbiak.find(vf.kifejezes); it != korabbiak.end()) {
        v = it->second;
      } else {
        v = javit(f, vf.kifejezes);
        besorol(v);
        korabbiak.emplace(vf.kifejezes, v);
      }
      tobbsoros_jelzes(v, vf);
    } catch (...) {
      v = olvashatatlan(f, kivetel_kudarca().uzenet);
      besorol(v);
    }
    v.ut = vf.ut;
    ++javitott;
    if (!jelentes.valasz(v)) break;
  }
  jelentes.vege(javitott < valaszok.size() && megallj && megallj()
                    ? uzenet::javitas_megszakitva(javitott, valaszok.size())
                    : std::string());
  return javitott;
}

int javitas_szovegekbol(const feladat_forras& forras, const std::vector<valasz_forras>& valaszok,
                        jelentes_forma forma, kimenet& ki, std::string& uzenet,
                        const megallito& megallj) {
  std::optional<feladat> f;
  try {
    f.emplace(feladat_olvas(forras));
  } catch (...) {
    uzenet = kivetel_kudarca().uzenet;
    return 1;
  }
  const std::size_t javitott = osztalyoz(*f, valaszok, forma, ki, megallj);
  if (javitott == valaszok.size() || !megallj || !megallj()) return 0;
  // The formats that are one document say it inside.
  if (forma == jelentes_forma::szoveg || forma == jelentes_forma::csv) {
    uzenet = uzenet::javitas_megszakitva(javitott, valaszok.size());
  }
  return 1;
}

}  // namespace relalg
