#include "javitas_futtatas.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <new>
#include <optional>

#include "bemenet.h"
#include "betoltes.h"
#include "feladat.h"
#include "javitas.h"
#include "rendszer.h"
#include "uzenetek.h"

namespace relalg {

namespace {

// The whole file, or nothing when it cannot be opened or read.
std::optional<std::string> beolvas(const std::string& ut) {
  if (konyvtar_e(ut.c_str())) return std::nullopt;
  std::FILE* f = std::fopen(ut.c_str(), "rb");
  if (f == nullptr) return std::nullopt;
  std::string r;
  char puffer[1 << 16];
  std::size_t n;
  while ((n = std::fread(puffer, 1, sizeof puffer, f)) != 0) r.append(puffer, n);
  const bool jo = std::ferror(f) == 0;
  std::fclose(f);
  if (!jo) return std::nullopt;
  return r;
}

std::string kotelezo(const std::string& ut) {
  std::optional<std::string> s = beolvas(ut);
  if (!s) throw hiba(uzenet::feladat_hiba(uzenet::feladat_megnyitas(ut)));
  return std::move(*s);
}

// A task file: its tables are the public data set. A task folder:
// megoldas.txt, the optional feladat.txt, and rejtett*.txt in name order.
feladat_forras forras_olvas(const std::string& ut) {
  feladat_forras f;
  if (!konyvtar_e(ut.c_str())) {
    f.megoldas = kotelezo(ut);
    return f;
  }
  namespace fs = std::filesystem;
  const fs::path mappa(ut);
  f.megoldas = kotelezo((mappa / "megoldas.txt").string());
  if (std::error_code e; fs::exists(mappa / "feladat.txt", e)) {
    f.beallitasok = kotelezo((mappa / "feladat.txt").string());
  }
  std::vector<fs::path> rejtett;
  std::error_code e;
  for (const fs::directory_entry& d : fs::directory_iterator(mappa, e)) {
    const std::string nev = d.path().filename().string();
    if (nev.starts_with("rejtett") && nev.ends_with(".txt")) rejtett.push_back(d.path());
  }
  if (e) throw hiba(uzenet::feladat_hiba(uzenet::feladat_megnyitas(ut)));
  std::sort(rejtett.begin(), rejtett.end());
  for (const fs::path& p : rejtett) {
    f.rejtett.emplace_back(p.stem().string(), kotelezo(p.string()));
  }
  return f;
}

// Answers of a class repeat one another: an expression already graded is
// not evaluated again (its text, byte for byte, decides everything).
valasz_eredmeny valasz_javit(const feladat& f, const std::string& ut,
                             std::map<std::string, valasz_eredmeny>& korabbiak) {
  std::FILE* fajl = konyvtar_e(ut.c_str()) ? nullptr : std::fopen(ut.c_str(), "rb");
  if (fajl == nullptr) return olvashatatlan(f, uzenet::valasz_megnyitas(ut));
  // Line 1 alone: the tables after it are not the task's and are not read.
  std::string kifejezes;
  bool hibas;
  {
    sorolvaso be(fajl);
    kifejezes = parancsok(be);
    hibas = be.hibas();
  }
  std::fclose(fajl);
  if (hibas) return olvashatatlan(f, uzenet::beolvasas);
  if (const auto it = korabbiak.find(kifejezes); it != korabbiak.end()) return it->second;
  valasz_eredmeny v = javit(f, kifejezes);
  korabbiak.emplace(kifejezes, v);
  return v;
}

}  // namespace

int javitas_futtat(const std::string& feladat_ut, const std::vector<std::string>& valaszok,
                   jelentes_forma forma, kimenet& ki, std::string& uzenet) {
  std::optional<feladat> f;
  try {
    f.emplace(feladat_olvas(forras_olvas(feladat_ut)));
  } catch (const hiba& e) {
    uzenet = e.what();
    return 1;
  } catch (const std::bad_alloc&) {
    uzenet = uzenet::memoria;
    return 1;
  }
  std::vector<valasz_eredmeny> eredmenyek;
  eredmenyek.reserve(valaszok.size());
  std::map<std::string, valasz_eredmeny> korabbiak;
  for (const std::string& ut : valaszok) {
    valasz_eredmeny v;
    try {
      v = valasz_javit(*f, ut, korabbiak);
    } catch (const std::bad_alloc&) {
      v = olvashatatlan(*f, uzenet::memoria);
    }
    v.ut = ut;
    eredmenyek.push_back(std::move(v));
  }
  switch (forma) {
    case jelentes_forma::szoveg:
      szoveges_jelentes(ki, *f, eredmenyek);
      break;
    case jelentes_forma::json:
      json_jelentes(ki, *f, eredmenyek);
      break;
    case jelentes_forma::csv:
      csv_jelentes(ki, *f, eredmenyek);
      break;
    case jelentes_forma::gradescope:
      gradescope_jelentes(ki, eredmenyek.front());
      break;
  }
  return 0;
}

}  // namespace relalg
