/*
 * Fills a trace as the evaluation reports events: the start call sizes the step list, and later
 * calls index it by node without a bounds check, so it must come first.
 */
#include "nyomkovetes.h"

#include <algorithm>
#include <utility>

namespace relalg {

void nyomkovetes_kezd(nyomkovetes& nyom, std::size_t csomopontok, std::shared_ptr<tarolo> tar) {
  nyom.lepesek.assign(csomopontok, {});
  nyom.tar = std::move(tar);
}

void relaciot_feljegyez(nyomkovetes& nyom, std::uint32_t i, const tabla& t) {
  lepes& l = nyom.lepesek[i];
  l.allapot = lepes_allapot::kesz;
  l.nev = t.nev();
  l.oszlopok = t.oszlopok();
  l.sorszam = t.sorok().size();
  // A limit of 20 shows 3 rows of 3 but 20 of 50; sorszam keeps the full count either way.
  const std::size_t n =
      nyom.sorok_legfeljebb == 0 ? l.sorszam : std::min(l.sorszam, nyom.sorok_legfeljebb);
  l.mutatott.assign(t.sorok().begin(), t.sorok().begin() + static_cast<std::ptrdiff_t>(n));
}

void feltetelt_feljegyez(nyomkovetes& nyom, std::uint32_t i, std::size_t teljesul,
                         std::size_t osszes) {
  lepes& l = nyom.lepesek[i];
  l.allapot = lepes_allapot::kesz;
  l.teljesul = teljesul;
  l.osszes = osszes;
}

void hibat_feljegyez(nyomkovetes& nyom, std::uint32_t i) {
  nyom.lepesek[i].allapot = lepes_allapot::hibas;
}

}  // namespace relalg
