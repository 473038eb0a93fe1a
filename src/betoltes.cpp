#include "betoltes.h"

namespace relalg {

std::string parancsok(sorolvaso& be) {
  std::string_view sor;
  if (be.kovetkezo(sor)) return std::string(sor);
  return {};
}

tabla tabla_beolvas(sorolvaso& be, std::string_view def, kornyezet& k, bool& vege) {
  // Rows are read into an arena of their own, then sorted and moved to the
  // run's arena in order, so that later passes read memory in order.
  tabla t;
  t.set_def(def);
  std::string_view sor;
  vege = true;
  while (be.kovetkezo(sor)) {
    if (sor.empty()) {
      vege = false;
      break;
    }
    t.add_sor(sor);
  }
  t.rendez();
  t.tomorit(k.tar);
  return t;
}

}  // namespace relalg
