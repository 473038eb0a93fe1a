// The driver: the command line, the two files and the console. Only this
// file knows about them; the run itself works on a reader and a writer.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#ifndef _WIN32
#include <signal.h>
#endif

#include "futtatas.h"
#include "javitas_futtatas.h"
#include "jeloles_futtatas.h"
#include "memoria.h"
#include "mutans_futtatas.h"
#include "nyomkovetes_iro.h"
#include "parancssor.h"
#include "rendszer.h"
#include "sql_futtatas.h"
#include "uzenetek.h"

namespace {

std::FILE* ifile = nullptr;
std::FILE* ofile = nullptr;
// The output written beside its place, when it is a plain file: put in
// place as the run ends, whatever its end; an interrupted run leaves what
// was there.
relalg::csere_fajl ocsere;
bool ocserevel = false;

// Closes the output (and puts it in place): false when it failed.
bool kimenet_lezar() {
  if (ocserevel) return ocsere.helyere();
  return std::fclose(ofile) == 0;
}

// Console text may quote input bytes, NUL included: written whole.
// False when the text did not reach the stream whole (a full disk, a
// closed pipe): what was asked for was then not delivered.
bool kiir_konzolra(const std::string& szoveg, std::FILE* hova = stdout) {
  const bool jo = std::fwrite(szoveg.data(), 1, szoveg.size(), hova) == szoveg.size();
  return std::fflush(hova) == 0 && jo && std::ferror(hova) == 0;
}

// What the standard output was to deliver (help, version, a trace) did not
// reach it: exit status 1, the message on the error stream, the one left.
int konzol_hiba() {
  kiir_konzolra(std::string(relalg::uzenet::konzol_kiiras) + "\n", stderr);
  return 1;
}

// A failure before the run: its message (inside a JSON document when the
// JSON trace was asked for), the pause, exit status 1.
int uzenettel(std::string_view uzenet, const relalg::beallitasok& b) {
  std::string konzol;
  if (b.nyomkovetes == relalg::nyomkovetes_mod::json) {
    relalg::kimenet ki(konzol);
    relalg::nyomkovetes_json_kiir(ki, {}, nullptr, {}, {1, std::string(uzenet), std::nullopt});
  } else {
    konzol = std::string(uzenet) + "\n";
  }
  kiir_konzolra(konzol);
  relalg::szunet();
  return 1;
}

// Opens both files; returns the message to show, or empty text.
std::string_view megnyit(const char* be, const char* ki) {
  std::string_view vissza;
  if (!relalg::konyvtar_e(be)) ifile = std::fopen(be, "rb");
  // A plain file is opened for reading too: a table printed again as the
  // result is then copied within it.
  ofile = ocsere.megnyit(ki);
  ocserevel = ofile != nullptr;
  if (ofile == nullptr && relalg::kozonseges_fajl_vagy_nincs(ki)) ofile = std::fopen(ki, "w+b");
  if (ofile == nullptr) ofile = std::fopen(ki, "wb");
  if (ifile == nullptr) vissza = relalg::uzenet::input_megnyitas;
  if (ofile == nullptr) vissza = relalg::uzenet::output_megnyitas;
  return vissza;
}

// The CSV files of --sql-csv: beside the output file, named after it (a
// final ".sql" dropped) and the table's position, e.g. q.sql -> q.1.csv.
// Their lines end in a line feed alone on every system, as the script's
// readers are told.
class csv_fajlok final : public relalg::csv_celok {
 public:
  csv_fajlok(std::string_view kimenet_ut, const char* bemenet_ut) : bemenet_ut_(bemenet_ut) {
#ifdef _WIN32
    const std::size_t per = kimenet_ut.find_last_of("/\\:");
#else
    const std::size_t per = kimenet_ut.find_last_of('/');
#endif
    const std::size_t n = per == std::string_view::npos ? 0 : per + 1;
    std::string_view nev = kimenet_ut.substr(n);
    if (nev.size() > 4 && nev.substr(nev.size() - 4) == ".sql") nev.remove_suffix(4);
    mappa_ = kimenet_ut.substr(0, n);
    nev_ = nev;
  }
  csv_fajlok(const csv_fajlok&) = delete;
  csv_fajlok& operator=(const csv_fajlok&) = delete;
  ~csv_fajlok() override {
    if (f_ != nullptr) lezar();
  }

  std::string fajlnev(std::size_t sorszam) const override {
    return nev_ + "." + std::to_string(sorszam + 1) + ".csv";
  }
  relalg::kimenet& megnyit(std::size_t sorszam) override {
    const std::string ut = mappa_ + fajlnev(sorszam);
    // The input is read by now, but it is the user's: never overwritten.
    if (relalg::ugyanaz_a_fajl(bemenet_ut_, ut.c_str())) {
      throw relalg::fajl_hiba(relalg::uzenet::csv_bemenet(ut));
    }
    f_ = relalg::konyvtar_e(ut.c_str()) ? nullptr : std::fopen(ut.c_str(), "wb");
    if (f_ == nullptr) throw relalg::fajl_hiba(relalg::uzenet::csv_megnyitas(ut));
    ki_ = std::make_unique<relalg::kimenet>(f_);
    return *ki_;
  }
  bool lezar() override {
    const bool jo = ki_->kiurit();
    ki_.reset();
    const bool zarva = std::fclose(f_) == 0;
    f_ = nullptr;
    return jo && zarva;
  }

 private:
  const char* bemenet_ut_;
  std::string mappa_;
  std::string nev_;
  std::FILE* f_ = nullptr;
  std::unique_ptr<relalg::kimenet> ki_;
};

// The environment's thread count, unless --threads gave one; a value it
// cannot use stops the run.
void szalak_kornyezetbol(relalg::parancssor& p) {
  if (p.mit != relalg::parancssor::teendo::futtatas || p.b.szalak != 0) return;
  const char* v = std::getenv(relalg::szalak_valtozo);
  if (v == nullptr || *v == '\0' || relalg::szalszam_olvas(v, p.b.szalak)) return;
  p.mit = relalg::parancssor::teendo::hiba;
  p.uzenet = relalg::uzenet::hibas_kornyezeti_ertek(relalg::szalak_valtozo, v);
}

// --grade, --mutants and --generate-hidden: the report on the standard
// output, a task's failure as its message after it. A report that did not
// reach the standard output whole is said on the error stream, as for a
// plain run's console text.
template <typename F>
int jelentessel(F futtat) {
  std::string uzenet;
  int kod;
  bool kiirva;
  {
    relalg::kimenet ki(stdout);
    kod = futtat(ki, uzenet);
    kiirva = ki.kiurit();
  }
  kiirva = std::fflush(stdout) == 0 && kiirva && std::ferror(stdout) == 0;
  if (kiirva && !uzenet.empty()) kiirva = kiir_konzolra(uzenet + "\n");
  if (!kiirva) kod = konzol_hiba();
  relalg::szunet();
  return kod;
}

int javitas(const relalg::parancssor& p) {
  return jelentessel([&](relalg::kimenet& ki, std::string& uzenet) {
    return relalg::javitas_futtat(p.feladat, p.valaszok, p.jelentes, ki, uzenet);
  });
}

int tanari(const relalg::parancssor& p) {
  return jelentessel([&](relalg::kimenet& ki, std::string& uzenet) {
    return p.mit == relalg::parancssor::teendo::mutansok
               ? relalg::mutans_futtat(p.feladat, p.jelentes, ki, uzenet)
               : relalg::rejtett_futtat(p.feladat, p.celmappa, ki, uzenet);
  });
}

// The run over the two files (or --sql): the output file, the warnings on
// the error stream, the console text.
int futtatas(const relalg::parancssor& p) {
  const char* be_ut = p.bemenet.c_str();
  const char* ki_ut = p.kimenet.c_str();
  if (relalg::ugyanaz_a_fajl(be_ut, ki_ut)) {
    return uzenettel(relalg::uzenet::ugyanaz_a_fajl, p.b);
  }
  const std::string_view hiba = megnyit(be_ut, ki_ut);
  if (!hiba.empty()) {
    if (ofile != nullptr) kimenet_lezar();
    if (ifile != nullptr) std::fclose(ifile);
    return uzenettel(hiba, p.b);
  }
  std::string konzol;
  std::string figyelmeztetesek;
  int kod;
  try {
    relalg::sorolvaso be(ifile);
    relalg::kimenet ki(ofile, p.b.crlf);
    if (p.jeloles) {
      kod = relalg::jeloles_futtat(be, ki, p.b, *p.jeloles, konzol, figyelmeztetesek);
    } else if (p.b.sql == relalg::sql_nyelvjaras::nincs) {
      kod = relalg::futtat(be, ki, p.b, konzol, figyelmeztetesek);
    } else {
      csv_fajlok csv(p.kimenet, be_ut);
      kod = relalg::sql_futtat(be, ki, p.b, konzol, figyelmeztetesek, p.b.sql_csv ? &csv : nullptr);
    }
  } catch (...) {
    // Only the buffers made here can fail: the run reports its own failures.
    konzol = relalg::kivetel_kudarca().uzenet + "\n";
    kod = 1;
  }
  if (!kimenet_lezar() && kod == 0) {
    konzol = std::string(relalg::uzenet::kiiras) + "\n";
    kod = 1;
  }
  std::fclose(ifile);
  kiir_konzolra(figyelmeztetesek, stderr);
  if (!kiir_konzolra(konzol) && kod == 0) kod = konzol_hiba();
  relalg::szunet();
  return kod;
}

}  // namespace

int main(int argc, char** argv) {
#ifndef _WIN32
  // A write past the file-size limit or into a closed pipe is then a failed
  // write, reported like any other, instead of ending the program.
  signal(SIGXFSZ, SIG_IGN);
  signal(SIGPIPE, SIG_IGN);
#endif
  relalg::korlat_alatt_kozos_kupac();
  relalg::parancssor p = relalg::parancssor_elemez(argc, argv);
  p.b.crlf = relalg::crlf_sorvegek();
  szalak_kornyezetbol(p);
  switch (p.mit) {
    case relalg::parancssor::teendo::sugo:
      return kiir_konzolra(relalg::sugo_szoveg()) ? 0 : konzol_hiba();
    case relalg::parancssor::teendo::valtozat:
      return kiir_konzolra(relalg::valtozat_szoveg()) ? 0 : konzol_hiba();
    case relalg::parancssor::teendo::hiba:
      return uzenettel(p.uzenet, p.b);
    case relalg::parancssor::teendo::javitas:
      return javitas(p);
    case relalg::parancssor::teendo::mutansok:
    case relalg::parancssor::teendo::rejtett_generalas:
      return tanari(p);
    case relalg::parancssor::teendo::futtatas:
      break;
  }
  return futtatas(p);
}
