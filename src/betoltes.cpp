#include "betoltes.h"

#include "uzenetek.h"

namespace relalg {

std::string parancsok(sorolvaso& be) {
  std::string_view sor;
  if (!be.kovetkezo(sor)) return {};
  constexpr std::string_view bom = "\xEF\xBB\xBF";
  if (sor.starts_with(bom)) sor.remove_prefix(bom.size());
  return std::string(sor);
}

void masodik_sor_ellenoriz(std::string_view sor, figyelmeztetesek& f) {
  const std::size_t nyito = sor.find('(');
  if (nyito == 0 || nyito == std::string_view::npos || !sor.ends_with(')')) return;
  f.hozzaad(0, 2,
            "a 2. sor mindig kimarad, pedig tabla definiciojanak latszik (" + uzenet::idezve(sor) +
                ") - az elso tabla elott egy ures sor kell");
}

namespace {

// A definition line's name that ends in a blank: the expression must then
// name the table with the blank.
void tablanev_ellenoriz(const tabla& t, std::size_t sorszam, figyelmeztetesek& f) {
  if (!t.nev().ends_with(' ')) return;
  std::string_view javaslat = t.nev();
  while (javaslat.ends_with(' ')) javaslat.remove_suffix(1);
  f.hozzaad(0, sorszam,
            "a tabla neve szokozre vegzodik: " + uzenet::idezve(t.nev()) +
                ", a kifejezesben is igy kell irni - talan " + uzenet::idezve(javaslat) +
                " a szandek, szokoz nelkul a \"(\" elott?");
}

// A data line (of a table of several columns) without a comma, but with tabs
// or semicolons: all of it is the first value.
bool elvalaszto_gyanus(std::string_view sor) {
  return sor.find(',') == std::string_view::npos &&
         sor.find_first_of("\t;") != std::string_view::npos;
}

}  // namespace

tabla tabla_beolvas(sorolvaso& be, std::string_view def, kornyezet& k, bool& vege,
                    std::size_t& sorszam, figyelmeztetesek* f, unsigned szalak) {
  // Rows are read into an arena of their own, then sorted and moved to the
  // run's arena in order, so that later passes read memory in order.
  tabla t;
  t.set_def(def);
  if (f != nullptr) tablanev_ellenoriz(t, sorszam, *f);
  // Judged on the first rows of each table: one who separates values with
  // tabs does so from the first row on, and the rest then costs nothing.
  constexpr std::size_t vizsgalt_sorok = 16;
  std::size_t vizsgalando = f == nullptr || t.get_meret() < 2 ? 0 : vizsgalt_sorok;
  std::string_view sor;
  vege = true;
  while (be.kovetkezo(sor)) {
    ++sorszam;
    if (sor.empty()) {
      vege = false;
      break;
    }
    if (vizsgalando != 0 && (--vizsgalando, elvalaszto_gyanus(sor))) {
      vizsgalando = 0;
      f->hozzaad(0, sorszam,
                 "az adatsorban nincs vesszo, csak tabulator vagy pontosvesszo: az egesz sor " +
                     uzenet::idezve(sor) + " a(z) " + uzenet::idezve(t.oszlopok()[0].nev) +
                     " oszlop erteke lesz - az ertekeket vesszo valasztja el");
    }
    t.add_sor(sor);
  }
  t.rendez(szalak);
  t.tomorit(k.tar, szalak);
  return t;
}

}  // namespace relalg
