#include "javitas_futtatas.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "bemenet.h"
#include "betoltes.h"
#include "feladat.h"
#include "osztalyozas.h"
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

}  // namespace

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

namespace {

// Line 1 of an answer's file alone: the tables after it are not the task's
// and are not read.
valasz_forras valasz_olvas(const std::string& ut) {
  valasz_forras v;
  v.ut = ut;
  std::FILE* fajl = konyvtar_e(ut.c_str()) ? nullptr : std::fopen(ut.c_str(), "rb");
  if (fajl == nullptr) {
    v.hiba = uzenet::valasz_megnyitas(ut);
    return v;
  }
  bool hibas;
  {
    sorolvaso be(fajl);
    v.kifejezes = parancsok(be);
    // Line 2, for the hint of an expression continued there.
    std::string_view sor;
    if (be.kovetkezo(sor)) v.masodik_sor = sor;
    hibas = be.hibas();
  }
  std::fclose(fajl);
  if (hibas) v.hiba = std::string(uzenet::beolvasas);
  return v;
}

// SIGINT and SIGTERM during a batch: the handler only notes it (and gives
// the signal its default action back, so that a second one ends the
// program at once); the batch stops between two answers and closes its
// report.
volatile std::sig_atomic_t megszakitva = 0;

extern "C" void megszakitas_jelzes(int jel) {
  megszakitva = 1;
  std::signal(jel, SIG_DFL);
}

class jelzesek_figyelve {
 public:
  jelzesek_figyelve() {
    megszakitva = 0;
    int_ = std::signal(SIGINT, megszakitas_jelzes);
    term_ = std::signal(SIGTERM, megszakitas_jelzes);
  }
  jelzesek_figyelve(const jelzesek_figyelve&) = delete;
  jelzesek_figyelve& operator=(const jelzesek_figyelve&) = delete;
  ~jelzesek_figyelve() {
    if (int_ != SIG_ERR) std::signal(SIGINT, int_);
    if (term_ != SIG_ERR) std::signal(SIGTERM, term_);
  }

 private:
  void (*int_)(int) = SIG_ERR;
  void (*term_)(int) = SIG_ERR;
};

}  // namespace

int javitas_futtat(const std::string& feladat_ut, const std::vector<std::string>& valaszok,
                   jelentes_forma forma, kimenet& ki, std::string& uzenet) {
  feladat_forras forras;
  try {
    forras = forras_olvas(feladat_ut);
  } catch (...) {
    uzenet = kivetel_kudarca().uzenet;
    return 1;
  }
  std::vector<valasz_forras> olvasott;
  olvasott.reserve(valaszok.size());
  for (const std::string& ut : valaszok) olvasott.push_back(valasz_olvas(ut));
  const jelzesek_figyelve jelzesek;
  return javitas_szovegekbol(forras, olvasott, forma, ki, uzenet, [] { return megszakitva != 0; });
}

}  // namespace relalg
