#include "osztalyozas.h"

#include <map>
#include <optional>

#include "bemenet.h"
#include "betoltes.h"
#include "javitas.h"
#include "uzenetek.h"

namespace relalg {

std::string valasz_kifejezese(std::string_view szoveg) {
  sorolvaso be(szoveg);
  return parancsok(be);
}

void osztalyoz(const feladat& f, const std::vector<valasz_forras>& valaszok, jelentes_forma forma,
               kimenet& ki) {
  std::vector<valasz_eredmeny> eredmenyek;
  eredmenyek.reserve(valaszok.size());
  // Answers of a class repeat one another: an expression already graded is
  // not evaluated again (its text, byte for byte, decides everything).
  std::map<std::string, valasz_eredmeny> korabbiak;
  for (const valasz_forras& vf : valaszok) {
    valasz_eredmeny v;
    try {
      if (vf.hiba) {
        v = olvashatatlan(f, *vf.hiba);
      } else if (const auto it = korabbiak.find(vf.kifejezes); it != korabbiak.end()) {
        v = it->second;
      } else {
        v = javit(f, vf.kifejezes);
        korabbiak.emplace(vf.kifejezes, v);
      }
    } catch (...) {
      v = olvashatatlan(f, kivetel_kudarca().uzenet);
    }
    v.ut = vf.ut;
    eredmenyek.push_back(std::move(v));
  }
  switch (forma) {
    case jelentes_forma::szoveg:
      szoveges_jelentes(ki, f, eredmenyek);
      break;
    case jelentes_forma::json:
      json_jelentes(ki, f, eredmenyek);
      break;
    case jelentes_forma::csv:
      csv_jelentes(ki, f, eredmenyek);
      break;
    case jelentes_forma::gradescope:
      if (!eredmenyek.empty()) gradescope_jelentes(ki, eredmenyek.front());
      break;
  }
}

int javitas_szovegekbol(const feladat_forras& forras, const std::vector<valasz_forras>& valaszok,
                        jelentes_forma forma, kimenet& ki, std::string& uzenet) {
  std::optional<feladat> f;
  try {
    f.emplace(feladat_olvas(forras));
  } catch (...) {
    uzenet = kivetel_kudarca().uzenet;
    return 1;
  }
  osztalyoz(*f, valaszok, forma, ki);
  return 0;
}

}  // namespace relalg
