#include "mutans_futtatas.h"

#include <cstdio>
#include <filesystem>
#include <optional>

#include "feladat.h"
#include "javitas_futtatas.h"
#include "jelentes_mutans.h"
#include "mutansok.h"
#include "rejtett_generalas.h"
#include "rendszer.h"
#include "uzenetek.h"

namespace relalg {

namespace {

std::optional<feladat> feladat_betolt(const std::string& ut, std::string& uzenet) {
  try {
    return feladat_olvas(forras_olvas(ut));
  } catch (...) {
    uzenet = kivetel_kudarca().uzenet;
  }
  return std::nullopt;
}

bool fajlba_ir(const std::string& ut, const std::string& szoveg) {
  std::FILE* f = std::fopen(ut.c_str(), "wb");
  if (f == nullptr) return false;
  const bool jo = std::fwrite(szoveg.data(), 1, szoveg.size(), f) == szoveg.size();
  return std::fclose(f) == 0 && jo;
}

}  // namespace

int mutans_futtat(const std::string& feladat_ut, jelentes_forma forma, kimenet& ki,
                  std::string& uzenet) {
  const std::optional<feladat> f = feladat_betolt(feladat_ut, uzenet);
  if (!f) return 1;
  const mutans_jelentes j = mutansok_pontozasa(*f);
  if (forma == jelentes_forma::json) {
    mutans_json(ki, *f, j);
  } else {
    mutans_szoveg(ki, *f, j);
  }
  return 0;
}

int rejtett_futtat(const std::string& feladat_ut, const std::string& celmappa, kimenet& ki,
                   std::string& uzenet) {
  namespace fs = std::filesystem;
  if (!konyvtar_e(celmappa.c_str())) {
    uzenet = uzenet::celmappa_nincs(celmappa);
    return 1;
  }
  // The first file is written whenever any is: one there already is an
  // earlier run's, found before the search rather than after it.
  const auto letezik = [](const std::string& ut) {
    std::error_code e;
    return fs::symlink_status(ut, e).type() != fs::file_type::not_found;
  };
  if (const std::string elso = (fs::path(celmappa) / generalt_fajlnev(1)).string(); letezik(elso)) {
    uzenet = uzenet::rejtett_letezik(elso);
    return 1;
  }
  const std::optional<feladat> f = feladat_betolt(feladat_ut, uzenet);
  if (!f) return 1;
  const rejtett_javaslat r = rejtett_adatok(*f);
  std::vector<std::string> nevek;
  std::vector<std::string> utak;
  for (std::size_t i = 0; i < r.halmazok.size(); ++i) {
    nevek.push_back(generalt_fajlnev(i + 1));
    utak.push_back((fs::path(celmappa) / nevek.back()).string());
    if (letezik(utak.back())) {
      uzenet = uzenet::rejtett_letezik(utak.back());
      return 1;
    }
  }
  for (std::size_t i = 0; i < utak.size(); ++i) {
    if (!fajlba_ir(utak[i], r.halmazok[i].szoveg)) {
      uzenet = uzenet::rejtett_iras(utak[i]);
      return 1;
    }
  }
  rejtett_szoveg(ki, r, nevek);
  return 0;
}

}  // namespace relalg
