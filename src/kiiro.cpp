#include "kiiro.h"

namespace relalg {

void kifejezes_kiir(kimenet& ki, std::string_view kifejezes) {
  ki.ir(kifejezes);
  ki.sorvege();
  ki.sorvege();
}

void fejlec_kiir(kimenet& ki, std::string_view nev, const std::vector<tabla::tipus>& oszlopok) {
  ki.ir(nev);
  ki.ir('(');
  for (std::size_t i = 0; i < oszlopok.size(); ++i) {
    ki.ir(oszlopok[i].nev);
    ki.ir(' ');
    ki.ir(oszlopok[i].t);
    ki.ir(i + 1 == oszlopok.size() ? ")" : ", ");
  }
  ki.sorvege();
}

namespace {

// Inlined into the loop of tabla_kiir, the hottest of printing.
inline void sor_kiir_ide(kimenet& ki, sor_h s) {
  // The text is never longer than the encoding: each terminator becomes ","
  // and each two-byte escape one byte.
  const std::string_view bajtok = sor_bajtok(s);
  char* const eleje = ki.hely(bajtok.size());
  char* vege = dekodol_ide(bajtok, eleje, ',');
  // The last value's terminator wrote a "," that does not belong.
  if (vege != eleje) --vege;
  ki.lezar(vege);
  ki.sorvege();
}

}  // namespace

void sor_kiir(kimenet& ki, sor_h s) { sor_kiir_ide(ki, s); }

void tabla_kiir(kimenet& ki, tabla& t) {
  fejlec_kiir(ki, t.nev(), t.oszlopok());
  t.rendez();
  elore_olvasva(t.sorok(), [&ki](sor_h s) { sor_kiir_ide(ki, s); });
}

}  // namespace relalg
