/*
 * Turns the argument vector into one parancssor value. A single pass stores options and collects
 * paths; then the command found picks the finishing function that checks which options may stand
 * together, counts the paths and puts them in their fields. Errors are values, not exceptions:
 * `mit` becomes hiba and `uzenet` holds the text. An error in a single option ends the work before
 * the finishing step, so combinations are judged on lines whose options were all readable.
 */
#include "parancssor.h"

#include <charconv>
#include <optional>
#include <vector>

#include "sql_nyelvjaras.h"
#include "uzenetek.h"
#include "valtozat.h"

namespace relalg {

namespace {

// A row count: digits only, within size_t.
bool sorszam_olvas(std::string_view s, std::size_t& n) {
  // The end pointer must reach the end of the text: "20x" stops at the x and is refused, although
  // `n` already holds 20 by then. A sign is refused too, as from_chars takes none for an unsigned
  // type.
  if (s.empty()) return false;
  const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
  return ec == std::errc() && p == s.data() + s.size();
}

// The rest of a grading command line: a task, at least one answer, no
// option of the plain run's output file; gradescope's report is of one
// answer.
parancssor javitas_parancs(parancssor p, bool javitas, const std::vector<std::string_view>& utak) {
  // Marks `p` itself and returns a copy of it, so that each check below can be a single return
  // statement.
  const auto hibas = [&p](std::string uzenet) {
    p.mit = parancssor::teendo::hiba;
    p.uzenet = std::move(uzenet);
    return p;
  };
  // Reached when --report was given without --grade: parancssor_elemez sends both kinds of line
  // here.
  if (!javitas) return hibas(uzenet::csak_javitassal("--report"));
  if (p.jeloles) return hibas(uzenet::kapcsolok_utkoznek("--grade", "--notation"));
  if (p.b.sql != sql_nyelvjaras::nincs)
    return hibas(uzenet::kapcsolok_utkoznek("--grade", "--sql"));
  if (p.b.nyomkovetes != nyomkovetes_mod::nincs) {
    return hibas(uzenet::kapcsolok_utkoznek("--grade", "--trace"));
  }
  // The task is empty when --grade was the last argument or had nothing after its "=".
  if (p.feladat.empty() || utak.empty()) return hibas(std::string(uzenet::parameterek_szama));
  if (p.jelentes == jelentes_forma::gradescope && utak.size() != 1) {
    return hibas(std::string(uzenet::jelentes_egy_valasz));
  }
  p.mit = parancssor::teendo::javitas;
  p.valaszok.assign(utak.begin(), utak.end());
  return p;
}

// The rest of a teacher's command line (--mutants, --generate-hidden): no
// other command, no option of the plain run's output file; --mutants takes
// no path and a text or JSON report, --generate-hidden one path, the folder.
parancssor tanari_parancs(parancssor p, const char* kapcsolo, bool javitas, bool jelentes,
                          const std::vector<std::string_view>& utak) {
  const auto hibas = [&p](std::string uzenet) {
    p.mit = parancssor::teendo::hiba;
    p.uzenet = std::move(uzenet);
    return p;
  };
  // The caller has put the command into `p.mit` already; the two commands share these checks and
  // differ through this flag.
  const bool mutans = p.mit == parancssor::teendo::mutansok;
  if (javitas) return hibas(uzenet::kapcsolok_utkoznek("--grade", kapcsolo));
  if (p.b.sql != sql_nyelvjaras::nincs) return hibas(uzenet::kapcsolok_utkoznek(kapcsolo, "--sql"));
  if (p.b.nyomkovetes != nyomkovetes_mod::nincs) {
    return hibas(uzenet::kapcsolok_utkoznek(kapcsolo, "--trace"));
  }
  if (p.jeloles) return hibas(uzenet::kapcsolok_utkoznek(kapcsolo, "--notation"));
  // `jelentes` records that the option was given, not its form, so --generate-hidden refuses even
  // --report=text.
  if (jelentes && !mutans) return hibas(uzenet::kapcsolok_utkoznek(kapcsolo, "--report"));
  if (jelentes && p.jelentes != jelentes_forma::szoveg && p.jelentes != jelentes_forma::json) {
    // The message names the refused form for csv and gradescope; any other form is shown as plain
    // --report.
    return hibas(uzenet::kapcsolok_utkoznek(
        kapcsolo, p.jelentes == jelentes_forma::csv          ? "--report=csv"
                  : p.jelentes == jelentes_forma::gradescope ? "--report=gradescope"
                                                             : "--report"));
  }
  // The task is the option's value and is not in `utak`: `--generate-hidden T D` leaves T in
  // `p.feladat` and D as the one path.
  if (p.feladat.empty() || utak.size() != (mutans ? 0 : 1)) {
    return hibas(std::string(uzenet::parameterek_szama));
  }
  if (!mutans) p.celmappa = utak[0];
  return p;
}

}  // namespace

// Also reads the environment's thread count for the driver. `n` is written on success alone, so a
// refused value leaves the caller's count as it was. Zero is refused, which keeps 0 free to mean
// that no count was given.
bool szalszam_olvas(std::string_view s, unsigned& n) {
  unsigned v = 0;
  if (s.empty()) return false;
  const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size() || v == 0 || v > legtobb_szal) return false;
  n = v;
  return true;
}

namespace {

// The arguments as they are read, one by one.
struct argumentumok {
  int argc;
  const char* const* argv;
  // Starts at 1, past the program's name.
  int i = 1;

  // The value of option `a`, named `nev`: after "=" in `a`, or else the
  // next argument (taken); nothing when `a` is the last one.
  std::optional<std::string_view> ertek(std::string_view a, std::string_view nev) {
    // Callers have matched `a` as either `nev` or `nev` followed by "=", so a longer `a` has its
    // value one past the name: "--threads=4" has a name of 9 characters and the value starts at
    // 10. "--threads=" gives an empty value and does not take the next argument.
    if (a.size() > nev.size()) return a.substr(nev.size() + 1);
    // The next argument is taken whatever it looks like, even if it begins with "--". Advancing
    // `i` here makes the loop in parancssor_elemez skip it.
    if (i + 1 < argc) return argv[++i];
    return std::nullopt;
  }
};

// One option (not --, --help or --version) into `p`. The first error stays,
// except that a bad count of --trace-rows or --threads is the error.
void kapcsolot_olvas(std::string_view a, argumentumok& args, parancssor& p, bool& javitas,
                     bool& jelentes, const char*& tanari) {
  const auto hibas = [&p](std::string uzenet) {
    if (p.mit == parancssor::teendo::hiba) return;
    p.mit = parancssor::teendo::hiba;
    p.uzenet = std::move(uzenet);
  };
  // A repeated option overwrites the earlier one: `--trace --trace=json` ends as JSON.
  if (a == "--no-warnings") {
    p.b.figyelmeztetesek = false;
  } else if (a == "--trace" || a == "--trace=text") {
    p.b.nyomkovetes = nyomkovetes_mod::szoveg;
  } else if (a == "--trace=json") {
    p.b.nyomkovetes = nyomkovetes_mod::json;
  } else if (a == "--trace-rows" || a.substr(0, 13) == "--trace-rows=") {
    // A missing value becomes empty text, which sorszam_olvas refuses, so both cases share one
    // message. The prefix tested includes the "=", so "--trace-rowsX" is an unknown option.
    const std::string_view ertek = args.ertek(a, "--trace-rows").value_or("");
    if (!sorszam_olvas(ertek, p.b.nyomkovetes_sorok)) {
      p.mit = parancssor::teendo::hiba;
      p.uzenet = uzenet::hibas_kapcsolo_ertek("--trace-rows", ertek);
    }
  } else if (a == "--sql") {
    p.b.sql = sql_nyelvjaras::sqlite;
  } else if (a.substr(0, 6) == "--sql=") {
    p.b.sql = nyelvjaras_neve_szerint(a.substr(6));
    // nincs is also the state without any --sql, so without this error a misspelt dialect would
    // pass as a plain run.
    if (p.b.sql == sql_nyelvjaras::nincs) hibas(uzenet::hibas_kapcsolo_ertek("--sql", a.substr(6)));
  } else if (a == "--sql-csv") {
    p.b.sql_csv = true;
  } else if (a == "--threads" || a.substr(0, 10) == "--threads=") {
    const std::string_view ertek = args.ertek(a, "--threads").value_or("");
    if (!szalszam_olvas(ertek, p.b.szalak)) {
      p.mit = parancssor::teendo::hiba;
      p.uzenet = uzenet::hibas_kapcsolo_ertek("--threads", ertek);
    }
  } else if (a == "--grade" || a.substr(0, 8) == "--grade=") {
    // With no value left the task stays as it was; if it is still empty, javitas_parancs reports
    // the wrong number of parameters.
    if (const std::optional<std::string_view> ertek = args.ertek(a, "--grade")) p.feladat = *ertek;
    javitas = true;
  } else if (a == "--mutants" || a.substr(0, 10) == "--mutants=" || a == "--generate-hidden" ||
             a.substr(0, 18) == "--generate-hidden=") {
    // Covers "--mutants" and "--mutants=..." alike, both starting with the same 9 characters.
    const bool mutans = a.substr(0, 9) == "--mutants";
    const char* nev = mutans ? "--mutants" : "--generate-hidden";
    if (const std::optional<std::string_view> ertek = args.ertek(a, nev)) p.feladat = *ertek;
    // The same command may be repeated, the last task given winning; the two different ones
    // conflict.
    if (tanari != nullptr && std::string_view(tanari) != nev) {
      hibas(uzenet::kapcsolok_utkoznek(tanari, nev));
    }
    // Points at a string literal, so the caller can keep it after this call.
    tanari = nev;
  } else if (a == "--notation" || a.substr(0, 11) == "--notation=") {
    const std::string_view ertek = args.ertek(a, "--notation").value_or("");
    // Read into a local first, so that a refused value leaves `p.jeloles` unset.
    jeloles_mod mod{};
    // The page's MathML is no choice here: the three of the reference.
    if (ertek == "mathml" || !jeloles_mod_olvas(ertek, mod)) {
      hibas(uzenet::hibas_kapcsolo_ertek("--notation", ertek));
    } else {
      p.jeloles = mod;
    }
  } else if (a.substr(0, 9) == "--report=") {
    // The form has to follow an "=": a bare --report falls through to the unknown options.
    jelentes = true;
    if (!jelentes_forma_olvas(a.substr(9), p.jelentes)) {
      hibas(uzenet::hibas_kapcsolo_ertek("--report", a.substr(9)));
    }
  } else {
    hibas(uzenet::ismeretlen_kapcsolo(a));
  }
}

// The rest of a plain run's command line (or one with --sql): exactly the
// two paths, no option of the other kind.
parancssor futtatas_parancs(parancssor p, const std::vector<std::string_view>& utak) {
  // --sql-csv alone asks for the default dialect.
  if (p.b.sql_csv && p.b.sql == sql_nyelvjaras::nincs) p.b.sql = sql_nyelvjaras::sqlite;
  // Tested after --sql-csv has filled in its dialect, so --sql-csv with --trace is refused here as
  // well, under the name --sql.
  if (p.b.sql != sql_nyelvjaras::nincs && p.b.nyomkovetes != nyomkovetes_mod::nincs) {
    p.mit = parancssor::teendo::hiba;
    p.uzenet = uzenet::kapcsolok_utkoznek("--sql", "--trace");
    return p;
  }
  // --sql and --trace together are gone by now, so at most one of them can clash with --notation,
  // and the message names that one.
  if (p.jeloles &&
      (p.b.sql != sql_nyelvjaras::nincs || p.b.nyomkovetes != nyomkovetes_mod::nincs)) {
    p.mit = parancssor::teendo::hiba;
    p.uzenet = uzenet::kapcsolok_utkoznek("--notation",
                                          p.b.sql != sql_nyelvjaras::nincs ? "--sql" : "--trace");
    return p;
  }
  if (utak.size() != 2) {
    p.mit = parancssor::teendo::hiba;
    p.uzenet = uzenet::parameterek_szama;
    return p;
  }
  p.bemenet = utak[0];
  p.kimenet = utak[1];
  return p;
}

}  // namespace

// The finishing function is chosen by precedence: a teacher's command first, then grading, then
// the plain run. `--grade T --mutants U` therefore reaches tanari_parancs, which refuses the pair.
parancssor parancssor_elemez(int argc, const char* const* argv) {
  parancssor p;
  std::vector<std::string_view> utak;
  // True while options may still come; the first path or "--" clears it for the rest of the line.
  bool kapcsolok = true;
  bool javitas = false;
  bool jelentes = false;
  const char* tanari = nullptr;
  for (argumentumok args{argc, argv}; args.i < argc; ++args.i) {
    const std::string_view a = argv[args.i];
    // A single "-", "-x" and empty text are paths too. After the first path everything is one:
    // `in.txt out.txt --trace` has three paths, which futtatas_parancs refuses.
    if (!kapcsolok || a.size() < 2 || a.substr(0, 2) != "--") {
      kapcsolok = false;
      utak.push_back(a);
    } else if (a == "--") {
      // The "--" itself is dropped; it lets a path that begins with "--" follow.
      kapcsolok = false;
    } else if (a == "--help" || a == "--version") {
      // Replaces an error left by an earlier option, and the arguments after it are not read.
      p.mit = a == "--help" ? parancssor::teendo::sugo : parancssor::teendo::valtozat;
      return p;
    } else {
      kapcsolot_olvas(a, args, p, javitas, jelentes, tanari);
    }
  }
  // Has to come before the branches below: they set `p.mit` anew and would lose the error.
  if (p.mit == parancssor::teendo::hiba) return p;
  if (tanari != nullptr) {
    p.mit = std::string_view(tanari) == "--mutants" ? parancssor::teendo::mutansok
                                                    : parancssor::teendo::rejtett_generalas;
    return tanari_parancs(p, tanari, javitas, jelentes, utak);
  }
  if (javitas || jelentes) return javitas_parancs(p, javitas, utak);
  return futtatas_parancs(p, utak);
}

std::string valtozat_szoveg() { return "relalg " + std::string(relalg_valtozat) + "\n"; }

std::string sugo_szoveg() {
  // The option names, the thread range, the default row count and the environment variable are
  // typed out here as plain text. Nothing ties them to the parsing code, so a change there has to
  // be repeated here by hand.
  return "Hasznalat: relalg [KAPCSOLO...] BEMENET KIMENET\n"
         "          relalg --grade FELADAT [--report=FORMA] VALASZ...\n"
         "          relalg --mutants FELADAT [--report=json]\n"
         "          relalg --generate-hidden FELADAT CELMAPPA\n"
         "\n"
         "Kiertekeli a BEMENET elso soraban allo relacios algebrai kifejezest a\n"
         "fajlban utana kovetkezo tablakon, es a KIMENET fajlba irja a kifejezest,\n"
         "minden betoltott tablat es az eredmenyt (rendezve, ismetles nelkul).\n"
         "\n"
         "Kapcsolok (a ket fajlnev elott):\n"
         "  --trace            a futas utan megmutatja a kifejezes fajat: minden\n"
         "                     lepes eredmenyenek fejlecet es sorainak szamat, a\n"
         "                     feltetelek reszeit azzal, hany sorra teljesulnek,\n"
         "                     majd minden reszeredmenyt tablakent\n"
         "  --trace=json       ugyanez egyetlen JSON dokumentumkent\n"
         "  --trace-rows N     tablankent legfeljebb N sor (alapertek: 20, 0: mind)\n"
         "  --threads N        legfeljebb N szalon fut (1-256; alapertek: a\n"
         "                     RELALG_SZALAK kornyezeti valtozo, kulonben a gep\n"
         "                     magjainak szama); a kis tablak mindig egy szalon\n"
         "  --no-warnings      nincsenek figyelmeztetesek (a gyanus, de szabalyos\n"
         "                     bemenetrol a hibakimeneten)\n"
         "  --sql[=NYELV]      az eredmeny helyett SQL szkriptet ir a KIMENET fajlba:\n"
         "                     letrehozza es feltolti a tablakat, majd egy lekerdezes\n"
         "                     lepesrol lepesre ugyanazt az eredmenyt adja; NYELV:\n"
         "                     sqlite (alapertek), duckdb vagy postgresql\n"
         "  --sql-csv          mint a --sql, de minden tabla sorai kulon CSV fajlba\n"
         "                     kerulnek a szkript mellett (KIMENET.1.csv, ..., a\n"
         "                     vegerol a .sql elhagyva), es a szkript azokat olvassa be\n"
         "  --notation=JELOLES az eredmeny helyett az 1. sor kifejezeset irja a\n"
         "                     KIMENET fajlba ebben a jelolesben: function (a\n"
         "                     fuggvenyalak egyseges szokozokkel), textbook (a\n"
         "                     tankonyv Unicode jelei) vagy latex; a tablakat is\n"
         "                     beolvassa, a nevek ellenorzesehez\n"
         "  --grade FELADAT    a VALASZ fajlok elso soraban allo kifejezeseket\n"
         "                     pontozza a FELADAT (egy bemeneti fajl, vagy egy mappa:\n"
         "                     megoldas.txt, rejtett*.txt, feladat.txt) adatain\n"
         "  --report=FORMA     a pontozas jelentese: text (alapertek), json, csv,\n"
         "                     gradescope (egyetlen valaszrol) vagy html (az osztaly\n"
         "                     egyetlen onallo lapon: a pontok abraja es a valaszok\n"
         "                     jelentes szerinti csoportjai; a json es a csv is\n"
         "                     megadja minden valasz csoportjat)\n"
         "  --mutants FELADAT  a FELADAT megoldasanak egylepeses valtozatai (pl. GTE\n"
         "                     helyett GT), es mindegyikrol: melyik adathalmaz\n"
         "                     kulonbozteti meg a megoldastol, vagy csak egy generalt\n"
         "                     adatbazis, vagy semmi a keresesi korlaton belul; vegul\n"
         "                     az adatok mutacios pontszama (--report=json: JSON)\n"
         "  --generate-hidden FELADAT CELMAPPA\n"
         "                     kis rejtett adathalmazokat ir a CELMAPPA-ba\n"
         "                     (rejtett_generalt1.txt, ...), amelyek egyutt minden\n"
         "                     megkulonboztetheto valtozatot megkulonboztetnek; letezo\n"
         "                     fajlt nem ir felul\n"
         "  --help             ez a leiras\n"
         "  --version          a program neve es valtozata\n"
         "  --                 a kapcsolok vege\n"
         "\n"
         "A bemenet:\n"
         "  1. sor   a kifejezes, pl. select(A, AND(EQ(x, 5), NOT(LT(y, z))))\n"
         "  2. sor   figyelmen kivul marad\n"
         "  utana    tablak, ures sorral elvalasztva: egy definicios sor,\n"
         "           pl. A(x int, y int), majd soronkent egy adatsor: 1, 2\n"
         "Muveletek: union, minus, product, project, rename, select;\n"
         "  rovidites: join (feltetellel is), intersect, divide, semijoin, antijoin.\n"
         "Feltetelek: EQ, NEQ, LT, LTE, GT, GTE, AND, OR, NOT.\n"
         "\n"
         "Kilepesi kod: 0 siker eseten, 1 minden hiba eseten.\n";
}

}  // namespace relalg
