/*
 * Runs two commands on a task: one scores the variants of its reference against its data, the
 * other derives new hidden data sets and writes them into a folder. Both load the task through
 * feladat_betolt, which turns an exception into a message and an empty result. The second keeps a
 * strict order (folder, first name, search, trial read, all names, writing, report), so its
 * refusals come before the first file is created.
 */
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

// `forras`, when given, receives a copy of the raw texts, to which rejtett_futtat appends its new
// data sets for the trial read.
std::optional<feladat> feladat_betolt(const std::string& ut, std::string& uzenet,
                                      feladat_forras* forras = nullptr) {
  try {
    feladat_forras f = forras_olvas(ut);
    if (forras != nullptr) *forras = f;
    return feladat_olvas(f);
  } catch (...) {
    uzenet = kivetel_kudarca().uzenet;
  }
  return std::nullopt;
}

bool fajlba_ir(const std::string& ut, const std::string& szoveg) {
  std::FILE* f = std::fopen(ut.c_str(), "wb");
  if (f == nullptr) return false;
  const bool jo = std::fwrite(szoveg.data(), 1, szoveg.size(), f) == szoveg.size();
  // fclose stands first so that it runs even after a short write; its own failure counts too,
  // since buffered bytes may be lost there.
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
    // The link itself is examined, so a dangling link counts as existing, and so does a name whose
    // status cannot be read.
    return fs::symlink_status(ut, e).type() != fs::file_type::not_found;
  };
  if (const std::string elso = (fs::path(celmappa) / generalt_fajlnev(1)).string(); letezik(elso)) {
    uzenet = uzenet::rejtett_letezik(elso);
    return 1;
  }
  feladat_forras forras;
  const std::optional<feladat> f = feladat_betolt(feladat_ut, uzenet, &forras);
  if (!f) return 1;
  const rejtett_javaslat r = rejtett_adatok(*f);
  // The task with the new data sets must still be one: read as --grade
  // reads it (their tables, the declared constraints, the reference on
  // each), or nothing is written.
  for (std::size_t i = 0; i < r.halmazok.size(); ++i) {
    forras.rejtett.emplace_back(fs::path(generalt_fajlnev(i + 1)).stem().string(),
                                r.halmazok[i].szoveg);
  }
  try {
    feladat_olvas(forras);
  } catch (...) {
    uzenet = kivetel_kudarca().uzenet;
    return 1;
  }
  // Every name is checked before the first write: a clash on the third file leaves none of them
  // behind.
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
  rejtett_szoveg(ki, *f, r, nevek);
  return 0;
}

}  // namespace relalg
