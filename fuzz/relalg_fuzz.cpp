// The fuzzing entry: one whole run over the bytes the fuzzer makes. Besides
// the sanitizers, it checks what every run must keep, whatever the input:
//   - the exit status is 0 with no console message, or 1 with one message
//     line;
//   - the output begins with the expression line echoed and an empty line;
//   - a successful run ends its output with a line end;
//   - with the trace, text or JSON, the output file, the exit status and the
//     message are the same, and the JSON document parses, its exit status
//     and message being the run's;
//   - with --sql (each dialect in turn), a successful run writes a script
//     of valid UTF-8 ending in ";" and a line end, a failed one nothing;
//     when the plain run succeeds, the SQL run succeeds or refuses; when
//     the plain run fails with a message other than memory, the SQL run
//     fails with the same message;
//   - line 1 graded as an answer against a fixed small task: a verdict for
//     each data set, points within the maximum, the JSON report parses and
//     holds no value of the hidden data set; on the public data set an
//     error verdict carries the plain run's message (memory aside), and a
//     counterexample found to be minimal makes the two differ when it is
//     read back as a task's data;
//   - the run through the file reader and writer (as the program does it)
//     gives the same bytes as the run in memory. Its buffers make it several
//     times slower than the run itself, so the fuzzer does it for one input
//     in RELALG_STREAM_MINTA (by length); the corpus replay for every one.
// A broken property aborts, which the fuzzer reports as a finding.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "feladat.h"
#include "futtatas.h"
#include "javitas.h"
#include "jelentes.h"
#include "sql_futtatas.h"
#include "sql_nyelvjaras.h"
#include "utf8.h"
#include "uzenetek.h"

#ifndef RELALG_STREAM_MINTA
#define RELALG_STREAM_MINTA 1
#endif

namespace {

// Products are refused above this, so that the fuzzer's own memory limit is
// never reached by a run that behaves.
constexpr std::size_t fuzz_memoria = std::size_t{16} << 20;

relalg::beallitasok beallitasok() {
  relalg::beallitasok b;
  b.memoria_korlat = fuzz_memoria;
  return b;
}

[[noreturn]] void sertes(const char* mi) {
  std::fprintf(stderr, "relalg_fuzz: broken property: %s\n", mi);
  std::abort();
}

// Line 1 of the input as the loader reads it: without a byte-order mark.
std::string_view elso_sor(std::string_view s) {
  const std::size_t lf = s.find('\n');
  std::string_view sor = s.substr(0, lf);
  if (lf != std::string_view::npos && !sor.empty() && sor.back() == '\r') sor.remove_suffix(1);
  if (sor.starts_with("\xEF\xBB\xBF")) sor.remove_prefix(3);
  return sor;
}

#if defined(__unix__)
// The same run through streams over memory: the file code paths of the
// reader and the writer, without touching the disk.
void fajlokon_at(std::string_view bemenet, int kod, const std::string& kimenet,
                 const std::string& konzol) {
  if (bemenet.empty()) return;  // no stream over zero bytes
  std::FILE* be = fmemopen(const_cast<char*>(bemenet.data()), bemenet.size(), "rb");
  char* adat = nullptr;
  std::size_t meret = 0;
  std::FILE* ki = open_memstream(&adat, &meret);
  if (be == nullptr || ki == nullptr) sertes("cannot open streams over memory");
  std::string konzol2;
  int kod2;
  {
    relalg::sorolvaso olvaso(be);
    relalg::kimenet iro(ki);
    kod2 = relalg::futtat(olvaso, iro, beallitasok(), konzol2);
  }
  std::fclose(ki);
  std::fclose(be);
  const std::string kimenet2(adat, meret);
  std::free(adat);
  if (kod2 != kod || konzol2 != konzol) sertes("another status or message through streams");
  if (kimenet2 != kimenet) sertes("another output through streams");
}
#endif

// The same run with the trace: the output file, the exit status and the
// message must not change, and the JSON must parse.
void nyomkovetessel(std::string_view bemenet, int kod, const std::string& kimenet,
                    const std::string& konzol) {
  relalg::beallitasok b = beallitasok();
  b.nyomkovetes = relalg::nyomkovetes_mod::szoveg;
  b.nyomkovetes_sorok = 3;
  std::string kimenet2;
  std::string konzol2;
  int kod2 = relalg::futtat_memoriaban(bemenet, kimenet2, konzol2, b);
  // A trace sorts every step and keeps some of its rows, within the same
  // memory limit: it may run out where the run alone did not.
  if (kod == 0 && kod2 == 1 && konzol2.find(relalg::uzenet::memoria) != std::string::npos) return;
  if (kod2 != kod || kimenet2 != kimenet) sertes("another output or status with --trace");
  if (konzol2.size() < konzol.size() ||
      konzol2.compare(konzol2.size() - konzol.size(), konzol.size(), konzol) != 0) {
    sertes("the trace does not end with the run's message");
  }
  b.nyomkovetes = relalg::nyomkovetes_mod::json;
  kimenet2.clear();
  kod2 = relalg::futtat_memoriaban(bemenet, kimenet2, konzol2, b);
  if (kod2 != kod || kimenet2 != kimenet) sertes("another output or status with --trace=json");
  const nlohmann::json j = nlohmann::json::parse(konzol2, nullptr, false);
  if (j.is_discarded()) sertes("the JSON trace does not parse");
  if (j.at("kilepesi_kod") != kod) sertes("another exit status in the JSON trace");
  if (kod == 1 && j.at("uzenet").get<std::string>().empty()) sertes("no message in the JSON");
}

// The same input with --sql, in the dialect that the input's length picks.
void sql_formaban(std::string_view bemenet, int kod, const std::string& konzol) {
  relalg::beallitasok b = beallitasok();
  constexpr relalg::sql_nyelvjaras nyelvjarasok[] = {relalg::sql_nyelvjaras::sqlite,
                                                     relalg::sql_nyelvjaras::duckdb,
                                                     relalg::sql_nyelvjaras::postgresql};
  b.sql = nyelvjarasok[bemenet.size() % 3];
  std::string szkript;
  std::string konzol2;
  const int kod2 = relalg::sql_futtat_memoriaban(bemenet, szkript, konzol2, b);
  if (kod2 == 0) {
    if (!konzol2.empty()) sertes("a message on success with --sql");
    if (szkript.size() < 2 || szkript.compare(szkript.size() - 2, 2, ";\n") != 0) {
      sertes("the SQL script does not end with \";\" and a line end");
    }
    if (!relalg::utf8_e(szkript) || szkript.find('\0') != std::string::npos) {
      sertes("the SQL script is not valid UTF-8 text");
    }
  } else {
    if (kod2 != 1 || !szkript.empty()) sertes("a failed --sql run wrote a script");
    if (konzol2.empty() || konzol2.find('\n') != konzol2.size() - 1) {
      sertes("a failed --sql run without one message line");
    }
  }
  if (kod == 0 && kod2 != 0 && konzol2.rfind("Nem irhato fel SQL-ben (", 0) != 0) {
    sertes("--sql fails, but not with a refusal, where the plain run succeeds");
  }
  if (kod == 1 && konzol.rfind("Nincs eleg memoria", 0) != 0 && konzol2 != konzol) {
    sertes("--sql fails otherwise than the plain run");
  }
}

// The fixed task: a join, with a hidden data set whose values appear
// nowhere else.
constexpr std::string_view feladat_tablai =
    "R(a int, b text)\n1,x\n2,y\n3,x\n\nS(b text, c int)\nx,10\nz,30\n";
constexpr std::string_view rejtett_ertek = "Zrejtett9";

relalg::feladat fix_feladat(std::string_view tablak) {
  relalg::feladat_forras forras;
  forras.megoldas =
      "project(select(product(R, rename(S, T(b2, c))), EQ(b, b2)), a, c)\n\n" + std::string(tablak);
  forras.rejtett.emplace_back(
      "rejtett1", "-\n\nR(a int, b text)\n7,Zrejtett9\n\nS(b text, c int)\nZrejtett9,8\n");
  forras.beallitasok = "memoria: 16\n";
  relalg::feladat f = relalg::feladat_olvas(forras);
  // A budget of steps rather than of time, so that a run repeats exactly;
  // no time limit for the same reason (the fuzzer stops slow inputs).
  f.b.kereses_ms = 1000000;
  f.b.kereses_lepesek = 300;
  f.b.idokorlat_ms = 1000000000;
  // The generated line likewise: bounded by its count of databases.
  f.b.generalas.adatbazisok = 200;
  f.b.generalas.ms = 1000000000;
  return f;
}

void javitva(std::string_view bemenet) {
  const std::string kifejezes(elso_sor(bemenet));
  const relalg::feladat f = fix_feladat(feladat_tablai);
  const relalg::valasz_eredmeny v = relalg::javit(f, kifejezes);
  // The public and the hidden data set, and the generated line.
  if (v.halmazok.size() != 3 || v.pont > v.maximum) sertes("a grade out of its bounds");
  std::string jelentes;
  {
    relalg::kimenet ki(jelentes);
    relalg::json_jelentes(ki, f, {v});
    ki.kiurit();
  }
  if (nlohmann::json::parse(jelentes, nullptr, false).is_discarded()) {
    sertes("the JSON report does not parse");
  }
  if (kifejezes.find(rejtett_ertek) == std::string::npos &&
      jelentes.find(rejtett_ertek) != std::string::npos) {
    sertes("a hidden value in the report");
  }
  const relalg::halmaz_eredmeny& h = v.halmazok[0];
  std::string kimenet;
  std::string konzol;
  // The plain run reads line 1 as a file gives it: a carriage return at its
  // end (one is left when the line ended in two) would be taken for half of
  // its line end, so it is written with one more.
  const std::string_view sorvege = kifejezes.ends_with('\r') ? "\r\n\n" : "\n\n";
  const int kod =
      relalg::futtat_memoriaban(kifejezes + std::string(sorvege) + std::string(feladat_tablai),
                                kimenet, konzol, beallitasok());
  const bool memoria =
      konzol.rfind("Nincs eleg memoria", 0) == 0 || h.uzenet.rfind("Nincs eleg memoria", 0) == 0;
  if (!memoria && (kod == 1) != (h.it == relalg::itelet::hiba)) {
    sertes("an error verdict where the plain run succeeds, or the other way");
  }
  if (!memoria && kod == 1 && konzol != h.uzenet + "\n") {
    sertes("an error verdict with another message than the plain run's");
  }
  if (h.pelda && h.pelda->minimalis) {
    const relalg::feladat g = fix_feladat(relalg::tablak_szovege(h.pelda->tablak, SIZE_MAX));
    if (relalg::javit(g, kifejezes).halmazok[0].it != relalg::itelet::hibas) {
      sertes("the answer agrees with the reference on its counterexample");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* adat, std::size_t meret) {
  const std::string_view bemenet(reinterpret_cast<const char*>(adat), meret);
  std::string kimenet;
  std::string konzol;
  const int kod = relalg::futtat_memoriaban(bemenet, kimenet, konzol, beallitasok());

  if (kod != 0 && kod != 1) sertes("exit status other than 0 and 1");
  if (kod == 0 && !konzol.empty()) sertes("a message on success");
  if (kod == 1) {
    if (konzol.empty() || konzol.back() != '\n') sertes("failure without a message line");
    if (konzol.find('\n') != konzol.size() - 1) sertes("a message of more than one line");
  }
  std::string eleje(elso_sor(bemenet));
  eleje += "\n\n";
  if (kimenet.compare(0, eleje.size(), eleje) != 0) sertes("the expression line is not echoed");
  if (kod == 0 && kimenet.back() != '\n') sertes("the output does not end with a line end");
#if defined(__unix__)
  if (meret % RELALG_STREAM_MINTA == 0) fajlokon_at(bemenet, kod, kimenet, konzol);
#endif
  nyomkovetessel(bemenet, kod, kimenet, konzol);
  sql_formaban(bemenet, kod, konzol);
  javitva(bemenet);
  return 0;
}
