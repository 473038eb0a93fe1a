/*
 * Carries out one run: reads the expression line and the tables, echoes them, evaluates the
 * expression and prints the result. Failures caught on the way become an exit code and message in
 * v, which is written to the console text at the end, within the trace if one was asked for. The
 * expression, its tree and the trace live outside the try block, so a failed run can still report
 * how far it got.
 */
#include "futtatas.h"

#include <new>
#include <optional>
#include <stdexcept>

#include "betoltes.h"
#include "elemzo.h"
#include "kiertekeles.h"
#include "kiiro.h"
#include "nyomkovetes_iro.h"
#include "uzenetek.h"

namespace relalg {

int futtat(sorolvaso& be, kimenet& ki, const beallitasok& b, std::string& konzol) {
  futas_vege v;
  kornyezet k;
  std::string kifejezes;
  std::optional<kifejezes_fa> fa;
  std::optional<nyomkovetes> ny;
  if (b.nyomkovetes != nyomkovetes_mod::nincs) {
    // Without a trace ny stays empty, and the evaluation gets a null pointer.
    ny.emplace();
    ny->sorok_legfeljebb = b.nyomkovetes_sorok;
  }
  try {
    kifejezes = parancsok(be);
    kifejezes_kiir(ki, kifejezes);
    tablak(be, k, [&ki](tabla& t) {
      tabla_kiir(ki, t);
      ki.sorvege();
    });
    // A read error looks like the end of input to the loader, so it is checked before the tables
    // are used.
    if (be.hibas()) throw fajl_hiba(uzenet::beolvasas);
    fa = kifejezes_elemez(kifejezes, k);
    tabla eredmeny = kiertekel(*fa, k, b, ny ? &*ny : nullptr);
    tabla_kiir(ki, eredmeny);
  } catch (const kifejezes_hiba& e) {
    v = {1, e.what(), e.pozicio()};
  } catch (const hiba& e) {
    v = {1, e.what(), std::nullopt};
  } catch (const std::bad_alloc&) {
    v = {1, std::string(uzenet::memoria), std::nullopt};
  } catch (const std::length_error&) {
    v = {1, std::string(uzenet::memoria), std::nullopt};
  }
  // Flushes after a failure too, but an earlier error keeps its own message.
  if (!ki.kiurit() && v.kod == 0) v = {1, std::string(uzenet::kiiras), std::nullopt};

  konzol.clear();
  if (ny) {
    try {
      kimenet iro(konzol);
      if (b.nyomkovetes == nyomkovetes_mod::json) {
        nyomkovetes_json_kiir(iro, kifejezes, fa ? &*fa : nullptr, *ny, v);
        // The JSON writer was given v, so the plain message is not added after it.
        return v.kod;
      }
      nyomkovetes_kiir(iro, fa ? &*fa : nullptr, *ny, v);
    } catch (const std::bad_alloc&) {
      // Drops a half-written trace; the exit code stands, and an error message is still added
      // below.
      konzol.clear();
    }
  }
  if (v.kod != 0) {
    konzol += v.uzenet;
    konzol += '\n';
  }
  return v.kod;
}

int futtat_memoriaban(std::string_view bemenet, std::string& kimenet_szoveg, std::string& konzol,
                      const beallitasok& b) {
  sorolvaso be(bemenet);
  kimenet ki(kimenet_szoveg, b.crlf);
  return futtat(be, ki, b, konzol);
}

}  // namespace relalg
