#include "futtatas.h"

#include <optional>
#include <vector>

#include "betoltes.h"
#include "elemzo.h"
#include "kiirasra.h"
#include "kiiro.h"
#include "nyomkovetes_iro.h"
#include "uzenetek.h"

namespace relalg {

namespace {

// The run itself: load and echo the tables, read the expression into `fa`,
// evaluate it and print the result; a failure is thrown. The expression
// line is left in `kifejezes` for the report.
void fut(sorolvaso& be, kimenet& ki, const beallitasok& b, kornyezet& k, std::string& kifejezes,
         std::optional<kifejezes_fa>& fa, nyomkovetes* nyom, figyelmeztetesek* f) {
  std::string masodik_sor;
  kifejezes = parancsok(be);
  kifejezes_kiir(ki, kifejezes);
  // Where each loaded table's rows were printed, in the order of k.tablak_list.
  std::vector<kiirt_sorok> kiirva;
  tablak(
      be, k,
      [&ki, &b, &kiirva](tabla& t) {
        kiirva.push_back(tabla_kiir(ki, t, b.szalak));
        ki.sorvege();
      },
      f, b.szalak, &masodik_sor);
  if (be.hibas()) throw fajl_hiba(uzenet::beolvasas);
  // A failed write of the echo is the first failure, whatever follows.
  if (!ki.kiurit()) throw fajl_hiba(uzenet::kiiras);
  fa = kifejezes_elemez(kifejezes, k, f);
  if (fa->hiba && fa->hiba->pozicio == kifejezes.size() + 1) {
    fa->hiba->uzenet += tobbsoros_kifejezes(kifejezes, masodik_sor);
  }
  kiertekelt eredmeny = kiertekel_kiirasra(*fa, k, b, nyom, f);
  const kiirt_sorok* betoltott_sorai = nullptr;
  for (std::size_t i = 0; i < kiirva.size() && i < k.tablak_list.size(); ++i) {
    if (&k.tablak_list[i] == eredmeny.betoltott) betoltott_sorai = &kiirva[i];
  }
  eredmeny_kiir(ki, eredmeny, b.szalak, betoltott_sorai);
}

}  // namespace

int futtat(sorolvaso& be, kimenet& ki, const beallitasok& b, std::string& konzol,
           std::string& hibakonzol, std::optional<std::size_t>& hiba_pozicio) {
  futas_vege v;
  kornyezet k;
  std::optional<figyelmeztetesek> f;
  if (b.figyelmeztetesek) f.emplace();
  figyelmeztetesek* const fp = f ? &*f : nullptr;
  std::string kifejezes;
  std::optional<kifejezes_fa> fa;
  std::optional<nyomkovetes> nyom;
  if (b.nyomkovetes != nyomkovetes_mod::nincs) {
    nyom.emplace();
    nyom->sorok_legfeljebb = b.nyomkovetes_sorok;
  }
  try {
    fut(be, ki, b, k, kifejezes, fa, nyom ? &*nyom : nullptr, fp);
  } catch (...) {
    kudarc u = kivetel_kudarca();
    v = {1, std::move(u.uzenet), u.pozicio};
  }
  // Output held in memory can fail to grow here too, after a failure that
  // stopped the run (what was written stays written).
  bool kiirva = false;
  try {
    kiirva = ki.kiurit();
  } catch (...) {
    kudarc u = kivetel_kudarca();
    if (v.kod == 0) v = {1, std::move(u.uzenet), u.pozicio};
  }
  if (!kiirva && v.kod == 0) v = {1, std::string(uzenet::kiiras), std::nullopt};

  hiba_pozicio = v.pozicio;
  konzol.clear();
  hibakonzol.clear();
  try {
    if (f) {
      kimenet iro(hibakonzol);
      figyelmeztetesek_kiir(iro, kifejezes, *f);
    }
    if (nyom) {
      kimenet iro(konzol);
      if (b.nyomkovetes == nyomkovetes_mod::json) {
        nyomkovetes_json_kiir(iro, kifejezes, fa ? &*fa : nullptr, *nyom, v, fp);
        return v.kod;
      }
      nyomkovetes_kiir(iro, fa ? &*fa : nullptr, *nyom, v, fp);
    }
  } catch (...) {
    // A trace that was asked for and could not be built is a failure, as
    // an output file that could not be written.
    kudarc u = kivetel_kudarca();
    konzol.clear();
    if (nyom && v.kod == 0) v = {1, std::move(u.uzenet), u.pozicio};
  }
  if (v.kod != 0) {
    konzol += v.uzenet;
    konzol += '\n';
  }
  return v.kod;
}

int futtat(sorolvaso& be, kimenet& ki, const beallitasok& b, std::string& konzol,
           std::string& hibakonzol) {
  std::optional<std::size_t> hiba_pozicio;
  return futtat(be, ki, b, konzol, hibakonzol, hiba_pozicio);
}

int futtat(sorolvaso& be, kimenet& ki, const beallitasok& b, std::string& konzol) {
  std::string hibakonzol;
  return futtat(be, ki, b, konzol, hibakonzol);
}

int futtat_memoriaban(std::string_view bemenet, std::string& kimenet_szoveg, std::string& konzol,
                      std::string& hibakonzol, const beallitasok& b,
                      std::optional<std::size_t>& hiba_pozicio) {
  sorolvaso be(bemenet);
  kimenet ki(kimenet_szoveg, b.crlf);
  return futtat(be, ki, b, konzol, hibakonzol, hiba_pozicio);
}

int futtat_memoriaban(std::string_view bemenet, std::string& kimenet_szoveg, std::string& konzol,
                      std::string& hibakonzol, const beallitasok& b) {
  std::optional<std::size_t> hiba_pozicio;
  return futtat_memoriaban(bemenet, kimenet_szoveg, konzol, hibakonzol, b, hiba_pozicio);
}

int futtat_memoriaban(std::string_view bemenet, std::string& kimenet_szoveg, std::string& konzol,
                      const beallitasok& b) {
  std::string hibakonzol;
  return futtat_memoriaban(bemenet, kimenet_szoveg, konzol, hibakonzol, b);
}

}  // namespace relalg
