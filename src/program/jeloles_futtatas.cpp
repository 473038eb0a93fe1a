#include "jeloles_futtatas.h"

#include <new>
#include <optional>

#include "betoltes.h"
#include "elemzo.h"
#include "nyomkovetes_iro.h"
#include "uzenetek.h"

namespace relalg {

namespace {

void fut(sorolvaso& be, kimenet& ki, const beallitasok& b, jeloles_mod mod, std::string& kifejezes,
         figyelmeztetesek* f) {
  kornyezet k;
  kifejezes = parancsok(be);
  std::string masodik_sor;
  tablak(
      be, k, [](const tabla&) {}, f, b.szalak, &masodik_sor);
  // Checked before parsing: tables cut short by a read error could otherwise surface as a
  // misleading expression error.
  if (be.hibas()) throw fajl_hiba(uzenet::beolvasas);
  kifejezes_fa fa = kifejezes_elemez(kifejezes, k, f);
  if (fa.hiba) {
    // The same message as the plain run: an early end may be an expression
    // continued on line 2.
    if (fa.hiba->pozicio == kifejezes.size() + 1) {
      fa.hiba->uzenet += tobbsoros_kifejezes(kifejezes, masodik_sor);
    }
    throw kifejezes_hiba(fa.hiba->uzenet, fa.hiba->pozicio);
  }
  // Rendered whole before the first write, so a failure here leaves no partial line.
  const std::string szoveg = jelolessel(fa, k, mod);
  ki.ir(szoveg);
  ki.sorvege();
}

}  // namespace

int jeloles_futtat(sorolvaso& be, kimenet& ki, const beallitasok& b, jeloles_mod mod,
                   std::string& konzol, std::string& hibakonzol) {
  return konzolos_futas(
      ki, b.figyelmeztetesek, konzol, hibakonzol,
      [&](std::string& kifejezes, figyelmeztetesek* f) { fut(be, ki, b, mod, kifejezes, f); });
}

int jeloles_futtat_memoriaban(std::string_view bemenet, std::string& kimenet_szoveg,
                              std::string& konzol, std::string& hibakonzol, const beallitasok& b,
                              jeloles_mod mod) {
  sorolvaso be(bemenet);
  kimenet ki(kimenet_szoveg, b.crlf);
  return jeloles_futtat(be, ki, b, mod, konzol, hibakonzol);
}

}  // namespace relalg
