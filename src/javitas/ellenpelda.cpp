#include "ellenpelda.h"

#include <chrono>
#include <cstdint>
#include <vector>

#include "kiertekeles.h"
#include "kimenet.h"
#include "muveletek.h"
#include "nyomkovetes_iro.h"
#include "uzenetek.h"

namespace relalg {

namespace {

// A trace longer than this many steps is not one a student reads.
constexpr std::size_t nyomkovetes_legfeljebb = 300;

struct sor_helye {
  std::uint32_t tabla;
  std::uint32_t sor;
};

// The tables of `alap` cut to the rows `benne`, in a fresh arena.
kornyezet reszhalmaz(const kornyezet& alap, const std::vector<sor_helye>& benne) {
  std::vector<std::vector<std::uint64_t>> bitek(alap.tablak_list.size());
  for (std::size_t i = 0; i < alap.tablak_list.size(); ++i) {
    bitek[i].assign((alap.tablak_list[i].sorok().size() + 63) / 64, 0);
  }
  for (const sor_helye& h : benne) bitek[h.tabla][h.sor / 64] |= std::uint64_t{1} << (h.sor % 64);
  kornyezet r;
  for (std::size_t i = 0; i < alap.tablak_list.size(); ++i) {
    tabla t = exec_sel_megtartva(alap.tablak_list[i], bitek[i]);
    t.tomorit(r.tar);
    r.tabla_hozzaad(std::move(t));
  }
  return r;
}

}  // namespace

std::optional<tabla> rendezett_eredmeny(const kifejezes_fa& fa, const kornyezet& k,
                                        const beallitasok& b, nyomkovetes* nyom) {
  try {
    tabla t = kiertekel(fa, k, b, nyom);
    t.rendez();
    return t;
  } catch (const idotullepes_hiba&) {
    // The budget ran out: it tells nothing of these rows.
    throw;
  } catch (...) {
    // A failure on these rows (whatever its message) shows nothing.
    kivetel_kudarca();
  }
  return std::nullopt;
}

bool mutatja(const osszevetes& o, elteres_fajta f) {
  switch (f) {
    case elteres_fajta::barmely:
      return !o.egyezik;
    case elteres_fajta::folosleges:
      return !o.egyezik && o.folosleges_db > 0;
    case elteres_fajta::hianyzo:
      return !o.egyezik && o.hianyzo_db > 0;
  }
  return false;
}

kornyezet sajat_masolat(const kornyezet& k) {
  kornyezet u;
  for (const tabla& t : k.tablak_list) {
    tabla c = t;
    c.tomorit(u.tar);
    u.tabla_hozzaad(std::move(c));
  }
  return u;
}

std::optional<ellenpelda> ellenpelda_keres(const kornyezet& alap, const kifejezes_fa& megoldas,
                                           const kifejezes_fa& valasz, const feladat& f,
                                           const ellenpelda_elonyok& elonyok) {
  const ora::time_point hatarido = ora::now() + std::chrono::milliseconds(f.b.kereses_ms);
  // Every evaluation of the search ends by its deadline too: one slow
  // evaluation cannot carry the search past its budget.
  beallitasok b = f.futas;
  b.hatarido = hatarido;
  std::size_t lepesek = 0;
  bool kifutott = false;
  // What the whole data set keeps of the preferences, every subset keeps.
  elteres_fajta fajta = elteres_fajta::barmely;
  std::vector<const tartalmazas*> hivatkozasok;
  for (const tartalmazas& h : elonyok.hivatkozasok) {
    if (tartalmazas_teljesul(h, alap.tablak_list)) hivatkozasok.push_back(&h);
  }
  if (elonyok.fajta != elteres_fajta::barmely) {
    try {
      const std::optional<tabla> v = rendezett_eredmeny(megoldas, alap, b);
      const std::optional<tabla> a = v ? rendezett_eredmeny(valasz, alap, b) : std::nullopt;
      if (a && mutatja(osszevet(*v, *a, f.b.oszlopok, 0), elonyok.fajta)) fajta = elonyok.fajta;
    } catch (const idotullepes_hiba&) {
      kifutott = true;
    }
  }
  const auto elter = [&](const std::vector<sor_helye>& benne) {
    ++lepesek;
    try {
      const kornyezet k = reszhalmaz(alap, benne);
      for (const tartalmazas* h : hivatkozasok) {
        if (!tartalmazas_teljesul(*h, k.tablak_list)) return false;
      }
      const std::optional<tabla> v = rendezett_eredmeny(megoldas, k, b);
      if (!v) return false;
      const std::optional<tabla> a = rendezett_eredmeny(valasz, k, b);
      if (!a) return false;
      return mutatja(osszevet(*v, *a, f.b.oszlopok, 0), fajta);
    } catch (const idotullepes_hiba&) {
      kifutott = true;
      return false;
    }
  };
  const auto van_ido = [&] {
    if (lepesek >= f.b.kereses_lepesek || ora::now() >= hatarido) kifutott = true;
    return !kifutott;
  };

  std::vector<sor_helye> jelenlegi;
  for (std::size_t i = 0; i < alap.tablak_list.size(); ++i) {
    for (std::size_t j = 0; j < alap.tablak_list[i].sorok().size(); ++j) {
      jelenlegi.push_back({static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(j)});
    }
  }
  // The whole data set is the first counterexample: the two differ on it
  // (the caller found so), so it is not evaluated again, and a search
  // without time left still shows it.

  // Complements of n equal parts are tried; a success keeps the smaller set
  // and the coarser split, a failure halves the parts. At one row per part
  // a round without success means taking away any one row makes the two
  // agree.
  std::size_t n = 2;
  while (!jelenlegi.empty()) {
    if (n > jelenlegi.size()) n = jelenlegi.size();
    const std::size_t darab = (jelenlegi.size() + n - 1) / n;
    bool kisebb = false;
    for (std::size_t eleje = 0; eleje < jelenlegi.size(); eleje += darab) {
      if (!van_ido()) break;
      std::vector<sor_helye> jelolt(jelenlegi.begin(),
                                    jelenlegi.begin() + static_cast<std::ptrdiff_t>(eleje));
      const std::size_t vege = std::min(jelenlegi.size(), eleje + darab);
      jelolt.insert(jelolt.end(), jelenlegi.begin() + static_cast<std::ptrdiff_t>(vege),
                    jelenlegi.end());
      if (elter(jelolt)) {
        jelenlegi = std::move(jelolt);
        n = n > 2 ? n - 1 : 2;
        kisebb = true;
        break;
      }
    }
    if (kifutott) break;
    if (kisebb) continue;
    if (n >= jelenlegi.size()) break;
    n = std::min(jelenlegi.size(), 2 * n);
  }

  ellenpelda e;
  e.minimalis = !kifutott;
  e.sorok = jelenlegi.size();
  const kornyezet k = reszhalmaz(alap, jelenlegi);
  // The subset found is shown with the two results and the trace: computed
  // once more, each under the time limit of one evaluation.
  std::optional<tabla> v;
  std::optional<tabla> a;
  nyomkovetes nyom;
  try {
    v = rendezett_eredmeny(megoldas, k, f.ertekeles_most());
    a = rendezett_eredmeny(valasz, k, f.ertekeles_most(), &nyom);
  } catch (const idotullepes_hiba&) {
    return std::nullopt;
  }
  // Both succeeded on this very subset when it was chosen, and differed;
  // a difference not seen again is not shown.
  if (!v || !a || osszevet(*v, *a, f.b.oszlopok, 0).egyezik) return std::nullopt;
  e.vart = std::move(*v);
  e.kapott = std::move(*a);
  e.tablak = k.tablak_list;
  if (valasz.csomopontok.size() <= nyomkovetes_legfeljebb) {
    kimenet ki(e.nyomkovetes);
    nyomkovetes_kiir(ki, &valasz, nyom, futas_vege{}, nullptr);
    ki.kiurit();
  }
  return e;
}

}  // namespace relalg
