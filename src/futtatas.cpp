#include "futtatas.h"

#include <new>
#include <stdexcept>

#include "kifejezes.h"
#include "kurzor.h"
#include "muveletek.h"

namespace relalg {

void parancsok(sorolvaso& be, kimenet& ki, kornyezet& k) {
  std::string_view sor;
  if (be.kovetkezo(sor)) k.parancs.assign(sor);
  ki.ir(k.parancs);
  ki.sorvege();
  k.parancs_str_it = 0;
}

void tablak(sorolvaso& be, kimenet& ki, kornyezet& k) {
  std::string_view sor;
  if (!be.kovetkezo(sor)) return;  // line 2 is ignored
  for (;;) {
    // An empty line where a definition line belongs is passed over.
    bool van = false;
    while ((van = be.kovetkezo(sor)) && sor.empty()) {
    }
    if (!van) return;
    // Rows are read into an arena of their own, then sorted and moved to
    // the run's arena in order, so that later passes read memory in order.
    tabla t;
    t.set_def(sor);
    bool vege = true;
    while (be.kovetkezo(sor)) {
      if (sor.empty()) {
        vege = false;
        break;
      }
      t.add_sor(sor);
    }
    t.rendez();
    t.tomorit(k.tar);
    t.kiir(ki);
    ki.sorvege();
    k.tabla_hozzaad(std::move(t));
    if (vege) return;
  }
}

int futtat(sorolvaso& be, kimenet& ki, std::string& konzol) {
  int kod = 0;
  try {
    kornyezet k;
    parancsok(be, ki, k);
    ki.sorvege();
    tablak(be, ki, k);
    if (be.hibas()) {
      konzol = "Nem sikerult beolvasni az input fajlt!\n";
      kod = 1;
    } else {
      parancsok_vegrehajtasa(k, ki);
    }
  } catch (const kifejezes_hiba& e) {
    konzol = std::string(e.what()) + "\n";
    kod = 1;
  } catch (const tul_nagy_szorzat&) {
    konzol = "Nincs eleg memoria a szorzathoz!\n";
    kod = 1;
  } catch (const std::bad_alloc&) {
    konzol = "Nincs eleg memoria!\n";
    kod = 1;
  } catch (const std::length_error&) {
    konzol = "Nincs eleg memoria!\n";
    kod = 1;
  }
  if (!ki.kiurit() && kod == 0) {
    konzol = "Nem sikerult kiirni az output fajlt!\n";
    kod = 1;
  }
  return kod;
}

int futtat_memoriaban(std::string_view bemenet, std::string& kimenet_szoveg, std::string& konzol) {
  sorolvaso be(bemenet);
  kimenet ki(kimenet_szoveg);
  return futtat(be, ki, konzol);
}

}  // namespace relalg
