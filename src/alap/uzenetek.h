// Every console message of the program, in one place, in the order of the
// reference's table of messages (doc/hivatkozas.md), and the errors that
// carry them.
#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace relalg {

namespace uzenet {
inline constexpr std::string_view parameterek_szama = "Nem megfelelo a parameterek szama!!";
inline constexpr std::string_view ugyanaz_a_fajl = "A bemeneti es a kimeneti fajl ugyanaz!";
inline constexpr std::string_view input_megnyitas = "Nem tudtam megnyitni az input fajlt!";
inline constexpr std::string_view output_megnyitas = "Nem tudtam megnyitni az output fajlt!";
inline constexpr std::string_view beolvasas = "Nem sikerult beolvasni az input fajlt!";
// The expression messages take the position of the offending text, in
// characters from 1; `vart` says what was expected there, `javaslat` is the
// nearest known name (or empty text).
std::string varatlan_vege(std::size_t pozicio, std::string_view vart);
// Reading the textbook notation: `vart` was expected where `talalt` stands.
std::string tankonyvi_vart(std::size_t pozicio, std::string_view vart, std::string_view talalt);
// A join's second operand followed by a "," and then no condition: the ")"
// that ends the operator is missing at `pozicio`.
std::string hianyzo_zaro_zarojel(std::string_view szo, std::size_t pozicio);
std::string ismeretlen_muvelet(std::string_view nev, std::size_t pozicio,
                               std::string_view javaslat);
std::string hianyzo_nyito_zarojel(std::string_view nev, std::size_t pozicio);
std::string nincs_ilyen_tabla(std::string_view nev, std::size_t pozicio, std::string_view javaslat);
std::string tul_hosszu_szorzatlanc(std::size_t pozicio);
// Named steps ("Name = E;" before the final expression). `pozicio` is the
// offending text's, `definicio` the step's definition's, in characters.
std::string lepes_kesobb(std::string_view nev, std::size_t pozicio, std::size_t definicio);
std::string lepes_ketszer(std::string_view nev, std::size_t pozicio, std::size_t elso);
std::string ures_lepes(std::string_view nev, std::size_t pozicio);
std::string lepes_nev_nelkul(std::size_t pozicio);
std::string vegso_kifejezes_hianyzik(std::size_t pozicio);
std::string lepes_korlat(std::string_view nev, std::size_t pozicio, std::size_t korlat);
// A common column of a join-like operator (`szo`) that one operand has more
// than once; `pozicio` is that operand's.
std::string ketertelmu_kozos_oszlop(std::string_view szo, std::string_view nev, bool masodikban,
                                    std::size_t pozicio);
// A column of divide's second operand that its first does not have.
std::string osztas_idegen_oszlop(std::string_view nev, std::size_t pozicio,
                                 std::string_view javaslat);
inline constexpr std::string_view szorzat_memoria = "Nincs eleg memoria a szorzathoz!";
inline constexpr std::string_view memoria = "Nincs eleg memoria!";
inline constexpr std::string_view idotullepes = "Az ertekeles nem fert bele az idokorlatba!";
inline constexpr std::string_view kiiras = "Nem sikerult kiirni az output fajlt!";
// The end of an early end's message when the expression went on on line 2.
inline constexpr std::string_view tobbsoros_kifejezes =
    " - a kifejezes csak az 1. sor, a folytatasa a 2. sorban nem resze: egy sorba kell irni";
// --notation: a name or constant (`mi`) that the textbook form (or the
// function form) cannot hold, and a line nested deeper than the textbook
// form reads back.
std::string nem_irhato_jelolessel(std::string_view mi, bool tankonyvi, std::size_t pozicio);
std::string tul_mely_jeloleshez(std::size_t pozicio);
// The standard output (help, version, a trace) could not be written.
inline constexpr std::string_view konzol_kiiras = "Nem sikerult kiirni a szabvanyos kimenetre!";
// The command line's own.
std::string ismeretlen_kapcsolo(std::string_view kapcsolo);
std::string hibas_kapcsolo_ertek(std::string_view kapcsolo, std::string_view ertek);
std::string kapcsolok_utkoznek(std::string_view egyik, std::string_view masik);

// --sql: what cannot be said in SQL is refused. `mi` names the step (the
// quoted text of an expression node, or a loaded table), `pozicio` its place
// in the expression line, in characters (0: none), `ok` the reason, one of
// the phrases below.
std::string sql_elutasitas(std::string_view nyelvjaras, std::string_view mi, std::size_t pozicio,
                           std::string_view ok);
std::string sql_tabla(std::string_view nev);
std::string sql_kulonbozo_szelesseg(std::size_t elso, std::size_t masodik);
inline constexpr std::string_view sql_ures_vetites =
    "a vetites egyetlen oszlopot sem tart meg, az SQL-ben pedig nincs oszlop nelkuli sor";
inline constexpr std::string_view sql_ures_hanyados =
    "a hanyados egyetlen oszlopot sem tart meg (a masodik operandus minden oszlopa az elsoe), "
    "az SQL-ben pedig nincs oszlop nelkuli sor";
inline constexpr std::string_view sql_oszlop_nelkul =
    "a tablanak nincs oszlopa, az SQL-ben pedig nincs oszlop nelkuli tabla";
std::string sql_tul_szeles(std::size_t oszlopok, std::size_t legfeljebb);
std::string sql_ertek(std::string_view ertek, std::string_view gond);
std::string sql_oszlopnev(std::string_view nev, std::string_view gond);
// The script's comment on a table the expression does not use, left out
// for a value (`ertek`, an sql_ertek) the dialect cannot hold.
std::string sql_kihagyott_tabla(std::string_view ertek);
// The phrases of the dialects for text they cannot hold (sql_nyelvjaras.cpp).
inline constexpr std::string_view sql_nul_bajt = "NUL bajtot tartalmaz";
inline constexpr std::string_view sql_nem_utf8 = "nem ervenyes UTF-8 szoveg";
inline constexpr std::string_view sql_ures_nev = "ures nev";
inline constexpr std::string_view sql_hosszu_nev = "hosszabb, mint amit a nyelvjaras megtart";
inline constexpr std::string_view sql_vezerlo_bajt = "vezerlo bajtot tartalmaz";
// The CSV files of --sql-csv.
std::string csv_nev(std::string_view fajl, std::string_view gond);
std::string csv_megnyitas(std::string_view fajl);
std::string csv_bemenet(std::string_view fajl);
// An environment variable of the program with a value it cannot use.
std::string hibas_kornyezeti_ertek(std::string_view valtozo, std::string_view ertek);

// The warnings (on the error output), each about one place of the input: a
// line of the tables or a part of the expression. `javaslat` is the nearest
// known name (or empty text).
// Loading the tables.
std::string masodik_sor_definicio(std::string_view sor);
std::string tablanev_szokozzel(std::string_view nev, std::string_view javaslat);
std::string adatsor_vesszo_nelkul(std::string_view sor, std::string_view oszlop);
std::string definicio_adatsor(std::string_view sor);
std::string tipus_nelkuli_definicio(std::string_view sor);
std::string adatsor_definicio(std::string_view sor);
std::string tobb_ertek(std::string_view sor, std::size_t ertekek, std::size_t oszlopok);
std::string zaro_szokoz(std::string_view sor);
std::string kevesebb_ertek(std::string_view sor, std::size_t ertekek, std::size_t oszlopok);
std::string ismetlodo_tabla(std::string_view nev, std::size_t elso_sor);
// Reading the expression: text that no operator or connective reads, and a
// condition word written in the wrong case.
std::string tobblet_argumentum(std::string_view szo, unsigned argumentumok, bool osszekoto,
                               std::string_view kovetkezo);
std::string kifejezes_utani_szoveg(std::string_view folytatas);
std::string tabla_nem_muvelet(std::string_view nev);
// Named steps: a name that hides a loaded table, a step never used.
std::string lepes_eltakar_tablat(std::string_view nev);
std::string fel_nem_hasznalt_lepes(std::string_view nev);
std::string nem_feltetel_szo(std::string_view szo, std::string_view javaslat);
std::string ismeretlen_feltetel_szo(std::string_view szo, std::string_view javaslat);
// The textbook notation: two different infix operators without parentheses,
// A op1 B op2 C, read as (A op1 B) op2 C.
std::string tankonyvi_muveleti_sorrend(std::string_view a, std::string_view elso,
                                       std::string_view b, std::string_view masodik,
                                       std::string_view c);
// The end of an error on an expression written otherwise than in function
// form: `tipp` says what to write for what.
std::string fuggvenyalakban(std::string_view tipp);
// The end of an error on an expression holding a textbook sign that no
// reading reads: `tipp` says what it is and what to write, if anything.
std::string nem_olvasott_jel(std::string_view tipp);
// What a row reads in a column it does not have (a name that is no column
// of it, a row shorter than its header): the comparisons see this text, the
// SQL script writes it, and the warning about such a name quotes it.
inline constexpr std::string_view hianyzo_oszlop_szovege = "error";
// Evaluating it: what the operands' columns tell is suspicious.
std::string nem_oszlopnev(std::string_view nev, std::string_view javaslat);
std::string konstanskent_hasonlit(std::string_view ertek, std::string_view oszlop);
std::string idezojeles_konstans(std::string_view ertek, std::string_view javaslat);
std::string szovegkent_hasonlit(std::string_view szo, std::string_view elso,
                                std::string_view masodik);
std::string bajtonkent_hasonlit(std::string_view szo, std::string_view elso,
                                std::string_view masodik);
std::string szokozos_konstans(std::string_view ertek, std::string_view javaslat);
std::string onmagaval_hasonlit(std::string_view szo, std::string_view oszlop);
std::string ismetlodo_oszlop(std::string_view nev, std::size_t db);
std::string vetites_sorrendje(std::string_view szo, std::string_view sorrend);
// A constant that no value equals, while the value `ertek` does but for
// letter case (`ekezet`: or for accents).
std::string majdnem_egyezo_konstans(std::string_view konstans, std::string_view ertek, bool ekezet);
std::string sql_helyettesito(std::string_view konstans);
inline constexpr std::string_view ures_konstans =
    "a feltetel masodik erteke ures, es az oszlopban egy ertek sem ures";
std::string vezeto_nullas_konstans(std::string_view konstans, std::string_view ertek);
std::string tizedesvesszos_konstans(std::string_view konstans, std::string_view javaslat);
std::string oszlopsorrend(std::string_view szo, std::string_view elso, std::string_view masodik);
inline constexpr std::string_view atnevezes_ures_nev =
    "ures nev all a rename listajaban (ket vesszo kozott, vagy vesszo a \")\" elott): az az "
    "oszlop ures nevet kap";
std::string atnevezes_vesszo_nelkul(std::string_view nev);
std::string atnevezes_nevek_szama(std::size_t nevek, std::size_t oszlopok);
std::string kulonbozo_szelesseg(std::string_view szo, std::size_t elso, std::size_t masodik);
inline constexpr std::string_view ures_vetitesi_nev =
    "ures nev all a project listajaban (ket vesszo kozott, vagy egy \")\" utan), kimarad";
std::string nem_oszlopa(std::string_view nev, std::string_view javaslat);
inline constexpr std::string_view ures_vetites =
    "a project egyetlen oszlopot sem tart meg: minden sor ures lesz";
// A join, semijoin or antijoin (`szo`) whose operands have no common column.
std::string nincs_kozos_oszlop(std::string_view szo);

// The "did you mean" hint that ends a message: nothing without a suggestion.
// An error puts a colon after the word, a warning does not.
enum class javaslat_forma : unsigned char { hibaban, figyelmeztetesben };
std::string talan(std::string_view javaslat, javaslat_forma forma);

// The text in quotes, so that a message stays one line whatever the input
// holds: control bytes other than the tab (NUL, carriage return, ...) are
// shown as \xHH, and a very long text (over 300 bytes) is shown by its
// start and its end, so that two long names that share a beginning can
// still be told apart.
std::string idezve(std::string_view s);
// Without the quotes, cut after `legfeljebb` bytes.
std::string rovid_szoveg(std::string_view s, std::size_t legfeljebb);
// The same, with every byte that is not part of valid UTF-8 shown as \xHH
// too: for a report that must stay readable text whatever the input holds.
std::string rovid_utf8_szoveg(std::string_view s, std::size_t legfeljebb);
// Only the bytes that are not part of valid UTF-8 shown as \xHH: for a
// report's lines drawn from an answer (its warnings, its trace).
std::string utf8_lathato(std::string_view s);

// Grading (--grade). The task's own problems make it unusable: the run stops
// with feladat_hiba(ok), `ok` one of the reasons below.
std::string feladat_hiba(std::string_view ok);
std::string feladat_megnyitas(std::string_view ut);
std::string feladat_beallitas_sor(std::size_t sor, std::string_view szoveg);
std::string feladat_ismeretlen_szo(std::string_view szo);
std::string feladat_ismeretlen_halmaz(std::string_view nev);
std::string feladat_megoldas_hibas(std::string_view halmaz, std::string_view uzenet);
std::string feladat_mas_tablak(std::string_view halmaz);
std::string feladat_ismetelt_kulcs(std::size_t sor, std::string_view kulcs);
// A declared key or reference: `megszoritas` is its text ("T(a, b)",
// "T(x) -> U(y)"); the first three are about the settings line `sor`, the
// last two about a row (its text) of a data set that breaks it.
std::string feladat_megszoritas_oszlopszam(std::size_t sor, std::string_view megszoritas);
std::string feladat_megszoritas_tabla(std::size_t sor, std::string_view tabla);
std::string feladat_megszoritas_oszlop(std::size_t sor, std::string_view tabla,
                                       std::string_view oszlop);
std::string feladat_kulcs_serul(std::string_view halmaz, std::string_view tabla,
                                std::string_view sor1, std::string_view sor2,
                                std::string_view megszoritas);
std::string feladat_hivatkozas_serul(std::string_view halmaz, std::string_view tabla,
                                     std::string_view sor, std::string_view megszoritas);
inline constexpr std::string_view feladat_ures_megoldas =
    "a megoldas ures: az 1. soranak a megoldas kifejezesenek kell lennie";
// A batch stopped by a signal after `javitott` of its `osszes` answers.
std::string javitas_megszakitva(std::size_t javitott, std::size_t osszes);
inline constexpr std::string_view feladat_nincs_halmaz = "nincs egyetlen adathalmaz sem";
inline constexpr std::string_view jelentes_egy_valasz =
    "A --report=gradescope pontosan egy valaszt var (lasd: relalg --help)";
std::string csak_javitassal(std::string_view kapcsolo);
std::string valasz_megnyitas(std::string_view ut);
// An answer's breach of the task's rules: it then gets 0 points.
std::string tiltott_szo(std::string_view szo);
std::string hianyzo_szo(std::string_view szo);
// The words of the reports.
inline constexpr std::string_view itelet_helyes = "helyes";
inline constexpr std::string_view itelet_hibas = "hibas";
inline constexpr std::string_view itelet_hiba = "hiba";
inline constexpr std::string_view itelet_idotullepes = "idotullepes";
inline constexpr std::string_view itelet_olvashatatlan = "olvashatatlan valasz";
inline constexpr std::string_view jelentes_pont = "pont";
inline constexpr std::string_view jelentes_kifejezes = "Kifejezes: ";
inline constexpr std::string_view jelentes_rejtett = " (rejtett)";
inline constexpr std::string_view jelentes_vart_oszlopok = "Vart oszlopok: ";
inline constexpr std::string_view jelentes_kapott_oszlopok = "Kapott oszlopok: ";
inline constexpr std::string_view jelentes_oszlopok_elternek =
    "Az oszlopok nem egyeznek (nev szerint, sorrendtol fuggetlenul; ismetlodo nevek eseten "
    "sorrendben)";
inline constexpr std::string_view jelentes_oszlopsorrend_elter =
    "Az oszlopok nem egyeznek (nev es sorrend szerint)";
std::string jelentes_hianyzo_sorok(std::size_t db);
std::string jelentes_folosleges_sorok(std::size_t db);
std::string jelentes_tovabbi_sorok(std::size_t db);
std::string jelentes_ellenpelda(std::size_t sorok, bool minimalis);
// The counterexample of the generated line: a made-up database.
std::string jelentes_generalt_ellenpelda(std::size_t sorok, bool minimalis);
// What the search over generated databases covered, when it found no
// difference: on every database (`k` unused), on every one of at most `k`
// rows per table, or in `probalt` databases tried. `megszoritasokkal`: the
// task declares keys or references, which those databases meet.
std::string jelentes_lefedes_minden(bool megszoritasokkal);
std::string jelentes_lefedes_legfeljebb(std::size_t k, bool megszoritasokkal);
std::string jelentes_lefedes_probalt(std::size_t probalt, bool megszoritasokkal);
inline constexpr std::string_view jelentes_vart_eredmeny = "A megoldas eredmenye rajta:";
inline constexpr std::string_view jelentes_kapott_eredmeny = "A valasz eredmenye rajta:";
inline constexpr std::string_view jelentes_nyomkovetes = "A valasz nyomkovetese rajta:";
inline constexpr std::string_view jelentes_nyomkovetes_nagy =
    "A valasz nyomkovetese elmarad: a kifejezes tul nagy.";
inline constexpr std::string_view jelentes_rejtett_nem_latszik =
    "A rejtett adatok tartalma nem latszik.";
// The teacher's commands: the variants of the reference (--mutants) and
// the hidden data sets made for them (--generate-hidden).
std::string mutans_fejlec(std::size_t db);
std::string mutans_helye(std::size_t pozicio);
inline constexpr std::string_view mutans_adathalmaz = "Megkulonbozteti: ";
inline constexpr std::string_view mutans_generalt =
    "A feladat adatai nem kulonboztetik meg, egy generalt adatbazis igen (vakfolt az adatokban):";
inline constexpr std::string_view mutans_vart_eredmeny = "A megoldas eredmenye rajta:";
inline constexpr std::string_view mutans_kapott_eredmeny = "A valtozat eredmenye rajta:";
inline constexpr std::string_view mutans_egyenerteku = "Egyenerteku: ";
inline constexpr std::string_view mutans_hibas = "Nem hasznalhato (kimarad a pontszambol): ";
std::string mutacios_pontszam(std::size_t adatokkal, std::size_t megkulonboztetheto);
inline constexpr std::string_view mutacios_pontszam_nincs =
    "Mutacios pontszam: nincs megkulonboztetheto valtozat.";
std::string rejtett_irva(std::string_view fajl, std::size_t sorok, std::size_t valtozatok);
inline constexpr std::string_view rejtett_nincs =
    "Nem irtam fajlt: nincs generalt adatbazissal megkulonboztetheto valtozat.";
inline constexpr std::string_view rejtett_kimaradt = "Kimaradt valtozatok:";
inline constexpr std::string_view rejtett_csak_adatokkal =
    "a feladat adatai megkulonboztetik, de a korlaton beluli generalt adatbazis nem";
std::string celmappa_nincs(std::string_view ut);
std::string rejtett_letezik(std::string_view ut);
std::string rejtett_iras(std::string_view ut);
}  // namespace uzenet

// Every failure of a run: what() is its console message, without a line end.
class hiba : public std::runtime_error {
 public:
  explicit hiba(std::string_view uzenet) : std::runtime_error(std::string(uzenet)) {}
};

// An expression that cannot be evaluated; `pozicio` is the 1-based byte
// position of the offending text in the expression line (the message itself
// counts characters).
class kifejezes_hiba : public hiba {
 public:
  kifejezes_hiba(std::string_view uzenet, std::size_t pozicio) : hiba(uzenet), pozicio_(pozicio) {}
  std::size_t pozicio() const { return pozicio_; }

 private:
  std::size_t pozicio_;
};

// Memory ran out, or a product was refused because it would not fit.
class memoria_hiba : public hiba {
 public:
  memoria_hiba() : hiba(uzenet::memoria) {}

 protected:
  explicit memoria_hiba(std::string_view uzenet) : hiba(uzenet) {}
};

class szorzat_memoria_hiba : public memoria_hiba {
 public:
  szorzat_memoria_hiba() : memoria_hiba(uzenet::szorzat_memoria) {}
};

// The evaluation went past its deadline (keret.h).
class idotullepes_hiba : public hiba {
 public:
  idotullepes_hiba() : hiba(uzenet::idotullepes) {}
};

// Reading the input or writing the output failed.
class fajl_hiba : public hiba {
 public:
  using hiba::hiba;
};

// A failure as the user is told it: the message line, without its line end,
// and for an error in the expression the 1-based byte position of the
// offending text.
struct kudarc {
  std::string uzenet;
  std::optional<std::size_t> pozicio;
};

// The failure that the exception being handled stands for, the one place
// that knows which exceptions end a run with a message: a `hiba` gives its
// own (a kifejezes_hiba its position too); memory that ran out
// (std::bad_alloc) and a size past what a row or a container can hold
// (std::length_error) give uzenet::memoria. Call it only inside a handler,
// `catch (...) { v = kivetel_kudarca(); }`: any other exception is a fault
// of the program, and it goes on unchanged.
kudarc kivetel_kudarca();

}  // namespace relalg
