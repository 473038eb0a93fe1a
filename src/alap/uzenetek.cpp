/*
 * Turns the facts of an error, a warning or a report line into one finished Hungarian text, and a
 * caught exception into the text and position it is reported with. The message builders keep no
 * state: each joins fixed wording with its arguments and returns a new string. Names, values and
 * rows taken from the input mostly pass through idezve, which escapes control bytes and shortens
 * long text; positions mostly go through pozicioval and suggestions through talan. Arguments
 * joined without idezve appear exactly as given, so they have to be the program's own words or
 * text already made presentable. kivetel_kudarca works on the other end, reading such a text back
 * out of the exception that carried it.
 */
#include "uzenetek.h"

#include <new>

#include "utf8.h"

namespace relalg::uzenet {

namespace {

// Prints the number as it gets it, with no conversion, so the caller has to have counted in
// characters already. Whatever a builder adds to the result stands behind the position: ("X", 7)
// gives "X (pozicio: 7)", and a hint or an explanation follows that.
std::string pozicioval(std::string uzenet, std::size_t pozicio) {
  return uzenet + " (pozicio: " + std::to_string(pozicio) + ")";
}

// The bytes, control bytes other than the tab shown as \xHH.
std::string lathato(std::string_view s) {
  constexpr char jegyek[] = "0123456789ABCDEF";
  std::string r;
  for (const char c : s) {
    // Plain char may be signed. Without the cast a byte such as 0xC3 could be negative, pass the
    // "below 0x20" test and index the digit table out of range. As unsigned it fails both tests
    // and is copied, so accented letters stay readable.
    const auto b = static_cast<unsigned char>(c);
    if ((b < 0x20 && c != '\t') || b == 0x7F) {
      r += "\\x";
      // The high four bits give the first digit and the low four the second: a carriage return,
      // 0x0D, gives digits 0 and 13, so the text shows \x0D.
      r += jegyek[b >> 4];
      r += jegyek[b & 0x0F];
    } else {
      r += c;
    }
  }
  return r;
}

}  // namespace

// An empty suggestion gives an empty string, so callers append the result without testing it
// first. With "select" the error form is ' - talan: "select"?' and the warning form is ' - talan
// "select"?'.
std::string talan(std::string_view javaslat, javaslat_forma forma) {
  if (javaslat.empty()) return {};
  return (forma == javaslat_forma::hibaban ? " - talan: " : " - talan ") + idezve(javaslat) + "?";
}

// A cut inside a character would leave the line invalid UTF-8: the texts are
// cut at characters' starts.
std::string rovid_szoveg(std::string_view s, std::size_t legfeljebb) {
  // The limit counts bytes of the raw text and is applied before the escaping. The result can
  // therefore be longer than `legfeljebb`, since one control byte becomes four characters.
  std::string r = lathato(utf8_eleje(s, legfeljebb));
  // Compares the size of the original, not of `r`: escapes make `r` longer and the cut makes it
  // shorter, so its length does not tell whether something was dropped.
  if (s.size() > legfeljebb) r += "...";
  return r;
}

// Walks the text one character at a time and copies the valid ones whole. Control bytes are valid
// one-byte characters and go through unchanged, line feeds included, so text of several lines
// keeps its lines; rovid_utf8_szoveg adds lathato where they have to be escaped too.
std::string utf8_lathato(std::string_view s) {
  constexpr char jegyek[] = "0123456789ABCDEF";
  std::string r;
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    // Bytes below 0x80 are characters on their own and need no decoding. For the others a length
    // of 0 is taken to mean that no valid character starts here.
    const std::size_t n = b < 0x80 ? 1 : utf8_olvas(s, i).hossz;
    if (n == 0) {
      r += "\\x";
      r += jegyek[b >> 4];
      r += jegyek[b & 0x0F];
      // Steps over the one bad byte only, so reading resumes at the very next byte and a valid
      // character right behind it is kept. "A", 0xFF, "B" gives A\xFFB. Without the step the loop
      // would stay on the same byte for good.
      ++i;
      continue;
    }
    r.append(s.substr(i, n));
    i += n;
  }
  return r;
}

std::string rovid_utf8_szoveg(std::string_view s, std::size_t legfeljebb) {
  // The two passes do not disturb each other: lathato writes its \xHH in plain ASCII, which
  // utf8_lathato copies, and it leaves bytes from 0x80 up alone, so the invalid ones are still
  // there for the second pass to find.
  std::string r = utf8_lathato(lathato(utf8_eleje(s, legfeljebb)));
  if (s.size() > legfeljebb) r += "...";
  return r;
}

std::string idezve(std::string_view s) {
  constexpr std::size_t legfeljebb = 300;
  // Twice 140 is 280, below the limit of 300, so the start and the end shown never overlap and a
  // shortened text really leaves something out. Keep 2 * resz under legfeljebb when changing
  // either. Both count raw bytes, so the escaped text may be longer than 300.
  constexpr std::size_t resz = 140;
  if (s.size() <= legfeljebb) return '"' + lathato(s) + '"';
  return '"' + lathato(utf8_eleje(s, resz)) + "..." + lathato(utf8_vege(s, resz)) + '"';
}

// `vart` goes in without quotes, as a phrase of the program. It closes the message, so an ending
// such as tobbsoros_kifejezes, which begins with " - ", can be put straight after it.
std::string varatlan_vege(std::size_t pozicio, std::string_view vart) {
  return pozicioval("Varatlanul vege a kifejezesnek!", pozicio) +
         " - hianyzik: " + std::string(vart);
}

// `vart` is a phrase and stands bare, while `talalt` comes from the expression and is quoted: (4,
// "nev", ")") gives 'Itt nev kell, nem ")"! (pozicio: 4)'.
std::string tankonyvi_vart(std::size_t pozicio, std::string_view vart, std::string_view talalt) {
  return pozicioval("Itt " + std::string(vart) + " kell, nem " + idezve(talalt) + "!", pozicio);
}

std::string hianyzo_zaro_zarojel(std::string_view szo, std::size_t pozicio) {
  return pozicioval("Hianyzik a \")\" a(z) " + std::string(szo) + " masodik operandusa utan!",
                    pozicio) +
         " - a vesszo utan nem feltetel all, hanem a kifejezes folytatasa";
}

// The hint comes after the position, as in the other errors with a suggestion: ("selct", 5,
// "select") gives 'Ismeretlen muvelet: "selct" (pozicio: 5) - talan: "select"?'. With no
// suggestion the message ends at the position.
std::string ismeretlen_muvelet(std::string_view nev, std::size_t pozicio,
                               std::string_view javaslat) {
  return pozicioval("Ismeretlen muvelet: " + idezve(nev), pozicio) +
         talan(javaslat, javaslat_forma::hibaban);
}

std::string tul_hosszu_szorzatlanc(std::size_t pozicio) {
  return pozicioval(
      "Tul hosszu a szorzatok lanca: az egymasba agyazott szorzatok oszlopai egyutt sem "
      "fernek el a memoriaban",
      pozicio);
}

// Holds two places: `definicio` is written into the sentence and `pozicio`, the use, into the
// suffix. Both are std::size_t, so the compiler does not notice if they are swapped. A use at 5 of
// a step defined at 20 reads "20. karakternel" and ends in "(pozicio: 5)".
std::string lepes_kesobb(std::string_view nev, std::size_t pozicio, std::size_t definicio) {
  return pozicioval("A(z) " + idezve(nev) + " lepes csak kesobb, a(z) " +
                        std::to_string(definicio) +
                        ". karakternel kap erteket: egy lepes csak a definicioja utan hasznalhato",
                    pozicio);
}

std::string lepes_ketszer(std::string_view nev, std::size_t pozicio, std::size_t elso) {
  return pozicioval("A(z) " + idezve(nev) + " lepest mar a(z) " + std::to_string(elso) +
                        ". karakternel megadtuk: egy nev csak egyszer kaphat erteket",
                    pozicio);
}

std::string ures_lepes(std::string_view nev, std::size_t pozicio) {
  return pozicioval("Ures lepes: a(z) " + idezve(nev) + " = utan nincs kifejezes", pozicio);
}

std::string lepes_nev_nelkul(std::size_t pozicio) {
  return pozicioval(
      "Itt lepes kell (Nev = kifejezes;): a \";\" csak lepest zar le, a vegso kifejezes utan "
      "nem all",
      pozicio);
}

std::string vegso_kifejezes_hianyzik(std::size_t pozicio) {
  return pozicioval("Hianyzik a vegso kifejezes az utolso lepes \";\" jele utan", pozicio);
}

// `korlat` is the largest size still accepted, since the text says "more than". The size can grow
// fast because each use of a step expands it again: after a first step, ten more that each use the
// previous one twice hold 1024 copies of the first.
std::string lepes_korlat(std::string_view nev, std::size_t pozicio, std::size_t korlat) {
  return pozicioval("A lepesek kibontva tul nagy kifejezest adnak (tobb mint " +
                        std::to_string(korlat) + " csomopont) a(z) " + idezve(nev) +
                        " hasznalatanal: egy lepes tobbszori hasznalata mindig ujra kibontja",
                    pozicio);
}

// `masodikban` and `pozicio` have to speak of the same operand: the flag only picks the word
// "elso" or "masodik", and nothing here checks it against the position.
std::string ketertelmu_kozos_oszlop(std::string_view szo, std::string_view nev, bool masodikban,
                                    std::size_t pozicio) {
  return pozicioval("Nem egyertelmu kozos oszlop: " + idezve(nev) + " tobbszor is szerepel a(z) " +
                        std::string(szo) + (masodikban ? " masodik" : " elso") +
                        " operandusaban, igy nem derul ki, melyikkel kell egyeznie",
                    pozicio);
}

std::string osztas_idegen_oszlop(std::string_view nev, std::size_t pozicio,
                                 std::string_view javaslat) {
  return pozicioval("A divide masodik operandusanak " + idezve(nev) +
                        " oszlopa nem oszlopa az elso operandusnak",
                    pozicio) +
         talan(javaslat, javaslat_forma::hibaban);
}

std::string hianyzo_nyito_zarojel(std::string_view nev, std::size_t pozicio) {
  return pozicioval("Hianyzik a \"(\" a muvelet neve utan: " + idezve(nev), pozicio);
}

std::string nincs_ilyen_tabla(std::string_view nev, std::size_t pozicio,
                              std::string_view javaslat) {
  return pozicioval("Nincs ilyen tabla: " + idezve(nev), pozicio) +
         talan(javaslat, javaslat_forma::hibaban);
}

std::string ismeretlen_kapcsolo(std::string_view kapcsolo) {
  return "Ismeretlen kapcsolo: " + idezve(kapcsolo) + " (lasd: relalg --help)";
}

// The value is what the user typed, so it is quoted and escaped. The option's name is copied bare
// and has to be text that fits on one line as it is.
std::string hibas_kapcsolo_ertek(std::string_view kapcsolo, std::string_view ertek) {
  return "Hibas ertek a kapcsolohoz: " + std::string(kapcsolo) + " " + idezve(ertek) +
         " (lasd: relalg --help)";
}

std::string kapcsolok_utkoznek(std::string_view egyik, std::string_view masik) {
  return "A " + std::string(egyik) + " es a " + std::string(masik) +
         " kapcsolo nem hasznalhato egyutt (lasd: relalg --help)";
}

// `mi` and `ok` are phrases that may already hold quoted text, such as the result of sql_tabla or
// sql_ertek, so they are joined as they are; another idezve would put quotes around quotes and
// could shorten the reason.
std::string sql_elutasitas(std::string_view nyelvjaras, std::string_view mi, std::size_t pozicio,
                           std::string_view ok) {
  std::string r = "Nem irhato fel SQL-ben (" + std::string(nyelvjaras) + "): " + std::string(mi);
  // Position 0 means there is no place in the expression to point at, as with a loaded table, and
  // this is why pozicioval, which always writes the number, is not used here.
  if (pozicio != 0) r += " (pozicio: " + std::to_string(pozicio) + ")";
  return r + ": " + std::string(ok);
}

std::string sql_tabla(std::string_view nev) { return "a(z) " + idezve(nev) + " tabla"; }

std::string sql_kulonbozo_szelesseg(std::size_t elso, std::size_t masodik) {
  return "az operandusok szelessege kulonbozik (" + std::to_string(elso) + " es " +
         std::to_string(masodik) + " oszlop), igy nem minden sor olyan szeles, mint a fejlec";
}

std::string sql_tul_szeles(std::size_t oszlopok, std::size_t legfeljebb) {
  return std::to_string(oszlopok) + " oszlopos, a nyelvjaras legfeljebb " +
         std::to_string(legfeljebb) + " oszlopot enged";
}

// `gond` is the predicate that finishes the sentence, for example sql_nul_bajt: a value of "ab"
// and a NUL byte gives 'a(z) "ab\x00" ertek NUL bajtot tartalmaz'. It has no capital and no full
// stop because it is set inside other messages.
std::string sql_ertek(std::string_view ertek, std::string_view gond) {
  return "a(z) " + idezve(ertek) + " ertek " + std::string(gond);
}

std::string sql_oszlopnev(std::string_view nev, std::string_view gond) {
  return "az eredmeny " + idezve(nev) + " oszlopneve " + std::string(gond);
}

// `ertek` is the whole phrase made by sql_ertek, not the bare value. The value was escaped there,
// so a line feed in it cannot split this text into two lines.
std::string sql_kihagyott_tabla(std::string_view ertek) {
  return "A kifejezes nem hasznalja, es " + std::string(ertek) + ", ezert nem jon letre.";
}

std::string csv_nev(std::string_view fajl, std::string_view gond) {
  return "A CSV fajl neve nem irhato a szkriptbe: " + idezve(fajl) + " (" + std::string(gond) + ")";
}

std::string csv_megnyitas(std::string_view fajl) {
  return "Nem tudtam letrehozni a CSV fajlt: " + idezve(fajl);
}

std::string csv_bemenet(std::string_view fajl) {
  return "A CSV fajl a bemeneti fajl lenne: " + idezve(fajl);
}

std::string hibas_kornyezeti_ertek(std::string_view valtozo, std::string_view ertek) {
  return "Hibas ertek a kornyezeti valtozoban: " + std::string(valtozo) + "=" + idezve(ertek) +
         " (lasd: relalg --help)";
}

std::string masodik_sor_definicio(std::string_view sor) {
  return "a 2. sor mindig kimarad, pedig tabla definiciojanak latszik (" + idezve(sor) +
         ") - az elso tabla elott egy ures sor kell";
}

// The quotes make the difference visible: "T " beside "T". The hint is written out here because
// more words follow it, so unlike talan it does not vanish for an empty `javaslat`; call it only
// with a name to suggest.
std::string tablanev_szokozzel(std::string_view nev, std::string_view javaslat) {
  return "a tabla neve szokozre vegzodik: " + idezve(nev) +
         ", a kifejezesben is igy kell irni - talan " + idezve(javaslat) +
         " a szandek, szokoz nelkul a \"(\" elott?";
}

std::string adatsor_vesszo_nelkul(std::string_view sor, std::string_view oszlop) {
  return "az adatsorban nincs vesszo, csak tabulator vagy pontosvesszo: az egesz sor " +
         idezve(sor) + " a(z) " + idezve(oszlop) +
         " oszlop erteke lesz - az ertekeket vesszo valasztja el";
}

std::string definicio_adatsor(std::string_view sor) {
  return "a(z) " + idezve(sor) +
         " sor egy uj tabla definiciojakent olvasodik, pedig adatsornak latszik - ures sor all a "
         "tabla belsejeben?";
}

std::string tipus_nelkuli_definicio(std::string_view sor) {
  return "a definicios sorban az oszlopoknak nincs tipusa: " + idezve(sor) +
         " - minden oszlop neve utan szokoz es a tipusa kell, pl. A(x int, y char(20))";
}

std::string adatsor_definicio(std::string_view sor) {
  return "az adatsor tabla definiciojanak latszik: " + idezve(sor) +
         " - hianyzik elotte egy ures sor, igy az elozo tabla sora lett";
}

// Holds true only when `ertekek` is less than `oszlopok`; tobb_ertek is its counterpart for the
// other direction. Neither compares the two numbers, so the caller has to choose the right one. A
// row "1,2" in a table of three columns is reported with 2 and 3.
std::string kevesebb_ertek(std::string_view sor, std::size_t ertekek, std::size_t oszlopok) {
  return "az adatsor " + std::to_string(ertekek) + " erteket ad, de a tablanak " +
         std::to_string(oszlopok) + " oszlopa van: " + idezve(sor) +
         " - az ertekek az elso oszlopokba kerulnek, a tobbi ures marad";
}

// `elso_sor` is the line of the earlier definition, the one that stays in use. The place of the
// repeated table is not in the text.
std::string ismetlodo_tabla(std::string_view nev, std::size_t elso_sor) {
  return "a(z) " + idezve(nev) + " tablat mar a(z) " + std::to_string(elso_sor) +
         ". sor definialta: a kifejezes azt hasznalja, ezt soha";
}

// The hint about the decimal comma covers a common way to get here: "2,5" meant as one number in a
// table of one column is read as two values, 2 and 5, and the 5 is dropped.
std::string tobb_ertek(std::string_view sor, std::size_t ertekek, std::size_t oszlopok) {
  return "az adatsor " + std::to_string(ertekek) + " erteket ad, de a tablanak " +
         std::to_string(oszlopok) + " oszlopa van: " + idezve(sor) +
         " - a tobbi kimarad; a vesszo mindig elvalaszt (tizedesvesszo helyett pont kell, pl. "
         "2.5)";
}

std::string zaro_szokoz(std::string_view sor) {
  return "az adatsorban egy ertek szokozre vegzodik: " + idezve(sor) +
         " - a szokoz az ertek resze, igy a feltetelek nem talaljak meg";
}

// `osszekoto` only chooses the noun, conditions for a connective and arguments otherwise: ("AND",
// 2, true, "EQ(a,b)") says that AND reads "csak 2 reszfeltetelt" and quotes "EQ(a,b)" as the text
// left over.
std::string tobblet_argumentum(std::string_view szo, unsigned argumentumok, bool osszekoto,
                               std::string_view kovetkezo) {
  return "a(z) " + std::string(szo) + " csak " + std::to_string(argumentumok) +
         (osszekoto ? " reszfeltetelt" : " argumentumot") + " olvas, ami itt kovetkezik (" +
         idezve(kovetkezo) +
         "), mar nem az ove - hianyzik egy \")\", vagy egy felesleges argumentum?";
}

std::string kifejezes_utani_szoveg(std::string_view folytatas) {
  return "a kifejezes itt mar veget ert, a folytatas (" + idezve(folytatas) +
         ") nincs beolvasva - egy \")\" rossz helyen zarja le?";
}

std::string tabla_nem_muvelet(std::string_view nev) {
  return "a(z) " + idezve(nev) +
         " tabla, nem muvelet: a \"(\" utani resz nem argumentuma semminek, es nincs beolvasva";
}

std::string lepes_eltakar_tablat(std::string_view nev) {
  return "a(z) " + idezve(nev) +
         " lepes eltakarja az azonos nevu betoltott tablat: utana ez a nev a lepest jelenti";
}

std::string fel_nem_hasznalt_lepes(std::string_view nev) {
  return "a(z) " + idezve(nev) + " lepest semmi sem hasznalja: nem resze az eredmenynek";
}

std::string nem_feltetel_szo(std::string_view szo, std::string_view javaslat) {
  return idezve(szo) +
         " nem feltetel szo (kis- es nagybetu szamit, es a szo kozvetlenul a \"(\" elott all), "
         "ezert egy sorra sem teljesul" +
         talan(javaslat, javaslat_forma::figyelmeztetesben);
}

// The list of condition words is part of the literal, so it has to be edited by hand whenever the
// set of words the program reads changes. nem_feltetel_szo has no list and explains letter case
// and the place of the "(" instead.
std::string ismeretlen_feltetel_szo(std::string_view szo, std::string_view javaslat) {
  return idezve(szo) +
         " nem feltetel szo (ezek: EQ, NEQ, LT, LTE, GT, GTE, AND, OR, NOT, mindegyik "
         "kozvetlenul a \"(\" elott), ezert egy sorra sem teljesul" +
         talan(javaslat, javaslat_forma::figyelmeztetesben);
}

// Each of the two texts gives the rule for names and the rule for constants together, so the
// caller need not say which of them `mi` is. `tankonyvi` names the notation that cannot hold it,
// the one being written.
std::string nem_irhato_jelolessel(std::string_view mi, bool tankonyvi, std::size_t pozicio) {
  return pozicioval(
      idezve(mi) + (tankonyvi
                        ? " nem irhato le tankonyvi jelolessel: nevben nem allhat szokoz, "
                          "zarojel, vesszo, idezojel vagy muveleti jel, konstansban idezojel"
                        : " nem irhato le fuggvenyalakban: nevben nem allhat vesszo vagy "
                          "zarojel, es nem kezdodhet szokozzel; konstansban nem allhat \")\""),
      pozicio);
}

std::string tul_mely_jeloleshez(std::size_t pozicio) {
  return pozicioval("A kifejezes tul melyen egymasba agyazott a tankonyvi alakhoz!", pozicio);
}

// Builds both readings in full and quotes each as a whole, so the parentheses stand inside the
// quotes and the 300 byte limit applies to the entire reading. With R, union, S, minus, T the
// first is "(R union S) minus T", which is how the line was read, and the second "R union (S minus
// T)".
std::string tankonyvi_muveleti_sorrend(std::string_view a, std::string_view elso,
                                       std::string_view b, std::string_view masodik,
                                       std::string_view c) {
  const std::string e(elso);
  const std::string m(masodik);
  return "ket kulonbozo muvelet zarojel nelkul (" + e + ", " + m + "): balrol jobbra olvasva " +
         idezve("(" + std::string(a) + " " + e + " " + std::string(b) + ") " + m + " " +
                std::string(c)) +
         "; ha " +
         idezve(std::string(a) + " " + e + " (" + std::string(b) + " " + m + " " + std::string(c) +
                ")") +
         " a szandek, irja igy, zarojellel";
}

// A fragment, not a message: it begins with " - " and is meant to follow a complete error,
// position included. nem_olvasott_jel is built the same way.
std::string fuggvenyalakban(std::string_view tipp) {
  return " - fuggvenyalakban: " + std::string(tipp);
}

std::string nem_olvasott_jel(std::string_view tipp) {
  return " - a program nem olvassa: " + std::string(tipp);
}

// Quotes the shared constant and not a literal, so the warning keeps showing the very text the
// comparisons see. The article "az" before it fits a word that starts with a vowel and would need
// changing along with the constant.
std::string nem_oszlopnev(std::string_view nev, std::string_view javaslat) {
  return idezve(nev) + " nem oszlopnev, ezert minden sor az " + idezve(hianyzo_oszlop_szovege) +
         " szoveget hasonlitja" + talan(javaslat, javaslat_forma::figyelmeztetesben);
}

std::string konstanskent_hasonlit(std::string_view ertek, std::string_view oszlop) {
  return idezve(ertek) +
         " konstanskent hasonlit, nem oszlopkent (az oszlopnevnek betu szerint egyeznie kell)" +
         talan(oszlop, javaslat_forma::figyelmeztetesben);
}

// The inner quotes show as part of the value: for the constant 'Bp' the text reads "'Bp'", and a
// suggestion of Bp then appears without them.
std::string idezojeles_konstans(std::string_view ertek, std::string_view javaslat) {
  return "az idezojelek a konstans reszei: " + idezve(ertek) +
         talan(javaslat, javaslat_forma::figyelmeztetesben);
}

// For "10" and "9" the first bytes decide: '1' is 0x31 and '9' is 0x39, so as text 10 comes before
// 9, although the number is larger.
std::string szovegkent_hasonlit(std::string_view szo, std::string_view elso,
                                std::string_view masodik) {
  return "a(z) " + std::string(szo) + " szovegkent hasonlit, bajtrol bajtra: a szamnak latszo " +
         idezve(elso) + " es " + idezve(masodik) + " szovegkent mas sorrendben all, mint szamkent";
}

// In UTF-8 the accented Hungarian letters start with byte 0xC3 or 0xC5, above 'z' at 0x7A, so a
// word beginning with an accented a sorts after "zebra".
std::string bajtonkent_hasonlit(std::string_view szo, std::string_view elso,
                                std::string_view masodik) {
  return "a(z) " + std::string(szo) +
         " bajtrol bajtra hasonlit, nem abece szerint: " + idezve(elso) + " es " + idezve(masodik) +
         " a bajtok szerint mas sorrendben all, mint az abeceben (az ekezetes betuk bajtjai "
         "minden ekezet nelkuli betu utan jonnek)";
}

std::string szokozos_konstans(std::string_view ertek, std::string_view javaslat) {
  return "a konstans szokozzel vagy tabulatorral kezdodik vagy vegzodik: " + idezve(ertek) +
         ", ezek a konstans reszei, es az oszlopban igy nem fordul elo" +
         talan(javaslat, javaslat_forma::figyelmeztetesben);
}

std::string onmagaval_hasonlit(std::string_view szo, std::string_view oszlop) {
  return "a(z) " + std::string(szo) + " az " + idezve(oszlop) +
         " oszlopot onmagaval hasonlitja: minden sorra ugyanaz az eredmeny";
}

std::string ismetlodo_oszlop(std::string_view nev, std::size_t db) {
  return idezve(nev) + " " + std::to_string(db) +
         " oszlop neve is az operandusban (pl. egy product utan), ez mindig az elsot jelenti - "
         "a rename adhat nekik kulon nevet";
}

// `sorrend` is a ready list of column names and is not quoted. For a relation (a, b), listing b, a
// in the project still gives (a, b), so an operator that pairs columns by position meets a where
// the user expected b.
std::string vetites_sorrendje(std::string_view szo, std::string_view sorrend) {
  return "a project a relacio sorrendjeben adja az oszlopokat (" + std::string(sorrend) +
         "), nem a felsorolas sorrendjeben, es a(z) " + std::string(szo) +
         " pozicio szerint dolgozik";
}

// `ekezet` says which difference had to be ignored to find `ertek`: "BUDAPEST" against "Budapest"
// is a matter of case (false), while a word typed without its accents needs true.
std::string majdnem_egyezo_konstans(std::string_view konstans, std::string_view ertek,
                                    bool ekezet) {
  return idezve(konstans) + " egyetlen ertekkel sem egyezik, csak " +
         (ekezet ? "ekezetek" : "kis- es nagybetuk") + " nelkul" +
         talan(ertek, javaslat_forma::figyelmeztetesben);
}

std::string sql_helyettesito(std::string_view konstans) {
  return idezve(konstans) +
         " egyetlen ertekkel sem egyezik: a % itt nem helyettesito jel, hanem a konstans resze";
}

// A constant 007 and a value 7 are the same number but different texts, and the comparison is made
// on the text, so no row matches. `ertek` is the stored spelling to offer instead.
std::string vezeto_nullas_konstans(std::string_view konstans, std::string_view ertek) {
  return idezve(konstans) +
         " szamkent egyezne, de az ertekek szovegkent hasonlitanak, igy egyetlen ertekkel sem "
         "egyezik" +
         talan(ertek, javaslat_forma::figyelmeztetesben);
}

std::string tizedesvesszos_konstans(std::string_view konstans, std::string_view javaslat) {
  return idezve(konstans) +
         " tizedesvesszot tartalmaz, ezert nem szamkent, hanem szovegkent hasonlit" +
         talan(javaslat, javaslat_forma::figyelmeztetesben);
}

// With headers (a, b) and (b, a) the first columns are paired with each other, so values of b are
// matched with values of a although both operands have the same names. The two lists are inserted
// as they come, without quotes.
std::string oszlopsorrend(std::string_view szo, std::string_view elso, std::string_view masodik) {
  return "a(z) " + std::string(szo) +
         " pozicio szerint parositja az oszlopokat, de az operandusok mas sorrendben tartjak "
         "ugyanazokat a neveket (" +
         std::string(elso) + " es " + std::string(masodik) + ")";
}

std::string atnevezes_vesszo_nelkul(std::string_view nev) {
  return "a rename listajaban " + idezve(nev) +
         " egyetlen nev lesz, szokozzel - hianyzik egy vesszo a nevek kozott?";
}

// Fits only more names than columns, as the text ends by saying that the surplus names are
// dropped: 3 names for 2 columns leave one unused.
std::string atnevezes_nevek_szama(std::size_t nevek, std::size_t oszlopok) {
  return "a rename " + std::to_string(nevek) + " nevet ad, de az operandusnak " +
         std::to_string(oszlopok) + " oszlopa van: a felesleges nevek kimaradnak";
}

std::string kulonbozo_szelesseg(std::string_view szo, std::size_t elso, std::size_t masodik) {
  return "a(z) " + std::string(szo) + " operandusai kulonbozo szelessegek (" +
         std::to_string(elso) + " es " + std::to_string(masodik) +
         " oszlop): a sorok nem illenek az elso fejlecehez";
}

std::string nem_oszlopa(std::string_view nev, std::string_view javaslat) {
  return idezve(nev) + " nem oszlopa az operandusnak, kimarad" +
         talan(javaslat, javaslat_forma::figyelmeztetesben);
}

// The frame around one of the reasons below, which for that purpose start in lower case and have
// no full stop: with feladat_megnyitas("f") the line is 'A feladat nem hasznalhato: nem tudtam
// megnyitni: "f"'. The reason has its quotes already and is not quoted again.
std::string feladat_hiba(std::string_view ok) {
  return "A feladat nem hasznalhato: " + std::string(ok);
}

std::string feladat_megnyitas(std::string_view ut) { return "nem tudtam megnyitni: " + idezve(ut); }

std::string feladat_ismetelt_kulcs(std::size_t sor, std::string_view kulcs) {
  return "a " + idezve(kulcs) + " beallitas masodszor szerepel (" + std::to_string(sor) +
         ". sor): mindegyik csak egyszer adhato meg";
}

std::string feladat_megszoritas_oszlopszam(std::size_t sor, std::string_view megszoritas) {
  return "a hivatkozas ket oldalan mas az oszlopok szama (" + std::to_string(sor) +
         ". sor): " + idezve(megszoritas);
}

std::string feladat_megszoritas_tabla(std::size_t sor, std::string_view tabla) {
  return "a megszoritas nem letezo tablat nevez (" + std::to_string(sor) +
         ". sor): " + idezve(tabla);
}

// The parameters come as table, then column, but the sentence names the column first. Both are
// string views, so swapped arguments would compile and give a false message.
std::string feladat_megszoritas_oszlop(std::size_t sor, std::string_view tabla,
                                       std::string_view oszlop) {
  return "a megszoritas nem letezo oszlopot nevez (" + std::to_string(sor) +
         ". sor): " + idezve(oszlop) + " nem oszlopa a(z) " + idezve(tabla) + " tablanak";
}

std::string feladat_kulcs_serul(std::string_view halmaz, std::string_view tabla,
                                std::string_view sor1, std::string_view sor2,
                                std::string_view megszoritas) {
  return "a(z) " + idezve(halmaz) + " adatok " + idezve(tabla) + " tablajanak ket sora, " +
         idezve(sor1) + " es " + idezve(sor2) + ", megserti a(z) " + idezve(megszoritas) +
         " kulcsot";
}

std::string feladat_hivatkozas_serul(std::string_view halmaz, std::string_view tabla,
                                     std::string_view sor, std::string_view megszoritas) {
  return "a(z) " + idezve(halmaz) + " adatok " + idezve(tabla) + " tablajanak " + idezve(sor) +
         " sora megserti a(z) " + idezve(megszoritas) + " hivatkozast: a hivatkozott sor nincs meg";
}

std::string javitas_megszakitva(std::size_t javitott, std::size_t osszes) {
  return "A javitas megszakadt: " + std::to_string(javitott) + " valasz a " +
         std::to_string(osszes) + "-bol kerult a jelentesbe, a tobbi kimaradt";
}

std::string feladat_beallitas_sor(std::size_t sor, std::string_view szoveg) {
  return "ertelmezhetetlen sor a beallitasokban (" + std::to_string(sor) +
         ". sor): " + idezve(szoveg);
}

std::string feladat_ismeretlen_szo(std::string_view szo) {
  return "a beallitasokban nevezett muvelet ismeretlen: " + idezve(szo);
}

std::string feladat_ismeretlen_halmaz(std::string_view nev) {
  return "a pontok kozott nevezett adathalmaz nem letezik: " + idezve(nev);
}

// `uzenet` is the complete message of another failure, possibly with its own position and quotes,
// so it is added unchanged.
std::string feladat_megoldas_hibas(std::string_view halmaz, std::string_view uzenet) {
  return "a megoldas hibat ad a(z) " + idezve(halmaz) + " adatokon: " + std::string(uzenet);
}

std::string feladat_mas_tablak(std::string_view halmaz) {
  return "a(z) " + idezve(halmaz) +
         " adatok tablai (nevuk, sorrendjuk vagy fejlecuk) masok, mint a megoldas mellett allo "
         "tablak";
}

std::string csak_javitassal(std::string_view kapcsolo) {
  return "A " + std::string(kapcsolo) +
         " kapcsolo csak a --grade kapcsoloval hasznalhato (lasd: relalg --help)";
}

std::string valasz_megnyitas(std::string_view ut) {
  return "Nem tudtam megnyitni a valasz fajlt: " + idezve(ut);
}

std::string tiltott_szo(std::string_view szo) {
  return "A valasz a tiltott " + idezve(szo) + " szot hasznalja, ezert 0 pontot kap";
}

std::string hianyzo_szo(std::string_view szo) {
  return "A valasz nem hasznalja a kotelezo " + idezve(szo) + " szot, ezert 0 pontot kap";
}

std::string jelentes_hianyzo_sorok(std::size_t db) {
  return "Hianyzo sorok (" + std::to_string(db) + "):";
}

std::string jelentes_folosleges_sorok(std::size_t db) {
  return "Folosleges sorok (" + std::to_string(db) + "):";
}

// `db` is the number of rows left out of the list, not the total that the heading above the list
// gives.
std::string jelentes_tovabbi_sorok(std::size_t db) {
  return "... es meg " + std::to_string(db) + " sor";
}

std::string mutans_fejlec(std::size_t db) {
  return std::to_string(db) + " egylepeses valtozat a megoldasbol:";
}

std::string mutans_helye(std::size_t pozicio) {
  return " (" + std::to_string(pozicio) + ". karakter)";
}

// Needs `megkulonboztetheto` above 0, because it is the divisor; for 0 there is the separate text
// mutacios_pontszam_nincs.
std::string mutacios_pontszam(std::size_t adatokkal, std::size_t megkulonboztetheto) {
  return "Mutacios pontszam: " + std::to_string(adatokkal) + "/" +
         std::to_string(megkulonboztetheto) + " (" +
         std::to_string(adatokkal * 100 / megkulonboztetheto) +
         "%): a megkulonboztetheto valtozatokbol ennyit kulonboztetnek meg a feladat adatai.";
}

std::string rejtett_irva(std::string_view fajl, std::size_t sorok, std::size_t valtozatok) {
  return std::string(fajl) + ": " + std::to_string(sorok) + " sor, " + std::to_string(valtozatok) +
         " valtozatot kulonboztet meg:";
}

std::string celmappa_nincs(std::string_view ut) {
  return "A celmappa nem letezik vagy nem mappa: " + idezve(ut);
}

std::string rejtett_letezik(std::string_view ut) {
  return "A fajl mar letezik, nem irom felul: " + idezve(ut);
}

std::string rejtett_iras(std::string_view ut) { return "Nem sikerult kiirni: " + idezve(ut); }

namespace {
// What a counterexample found is: 1-minimal (taking away a row loses the
// difference, the kind it shows, or a reference its data holds), or cut
// short by the search's budget.
const char* ellenpelda_minimalitasa(bool minimalis) {
  // Both endings begin with a space and close with a colon, because they finish a sentence started
  // by the caller and the rows are printed after it. The second makes no claim of minimality: the
  // search stopped before it could be established.
  return minimalis ? " (barmelyik sorat elhagyva az elteres eltunne, mas fajta lenne, vagy egy sor "
                     "hivatkozasa celt vesztene):"
                   : " (a kereses ideje lejart: lehet, hogy kisebb is van):";
}
}  // namespace

std::string jelentes_ellenpelda(std::size_t sorok, bool minimalis) {
  // With no rows there is nothing left to take away, so `minimalis` is ignored and the sentence
  // ends here without the remark on minimality. The generated variant below treats 0 the same way,
  // so a change of wording belongs in both.
  if (sorok == 0) {
    return "Ellenpelda: 0 sor az adatokbol: a valasz es a megoldas eredmenye mar ures tablakon "
           "is elter:";
  }
  std::string r = "Ellenpelda: " + std::to_string(sorok) +
                  " sor az adatokbol, amelyeken a valasz es a megoldas eredmenye elter";
  r += ellenpelda_minimalitasa(minimalis);
  return r;
}

std::string jelentes_generalt_ellenpelda(std::size_t sorok, bool minimalis) {
  if (sorok == 0) {
    return "Ellenpelda (generalt adatbazis): a valasz es a megoldas eredmenye mar ures tablakon "
           "is elter:";
  }
  std::string r = "Ellenpelda (generalt adatbazis): " + std::to_string(sorok) +
                  " sor, amelyeken a valasz es a megoldas eredmenye elter";
  r += ellenpelda_minimalitasa(minimalis);
  return r;
}

// The strongest of the three coverage texts, for a result that holds whatever the size of the
// tables. When keys or references are declared the claim has to be narrowed to databases that meet
// them, since nothing is said about the others.
std::string jelentes_lefedes_minden(bool megszoritasokkal) {
  return megszoritasokkal ? "Minden adatbazison, amely megfelel a feladat megszoritasainak, "
                            "ugyanazt adja, mint a megoldas."
                          : "Minden adatbazison ugyanazt adja, mint a megoldas.";
}

// Claims equality only up to the bound: for k = 2 a difference that needs three rows in some table
// may still exist.
std::string jelentes_lefedes_legfeljebb(std::size_t k, bool megszoritasokkal) {
  return "Minden olyan adatbazison, amelynek minden tablaja legfeljebb " + std::to_string(k) +
         " soros" + (megszoritasokkal ? " es amely megfelel a feladat megszoritasainak" : "") +
         ", ugyanazt adja, mint a megoldas.";
}

// The weakest text: it reports how many databases were tried and that none showed a difference,
// and does not say that the answer equals the reference. The stronger two are only for a search
// that covered its whole range.
std::string jelentes_lefedes_probalt(std::size_t probalt, bool megszoritasokkal) {
  return std::to_string(probalt) + " kiprobalt " +
         (megszoritasokkal ? "(a feladat megszoritasainak megfelelo) " : "") +
         "adatbazison nem talaltunk elterest.";
}

std::string nincs_kozos_oszlop(std::string_view szo) {
  // Without a common column there is nothing to compare, so every pair of rows matches. For a join
  // of 3 and 4 rows that means all 12 pairs; a semijoin or antijoin has no such product as its
  // result, so any word other than "join" gets the second wording.
  const bool illesztes = szo == "join";
  return "a(z) " + std::string(szo) + " operandusainak nincs kozos oszlopa: " +
         (illesztes ? "az eredmeny a szorzatuk (minden sor minden sorral)"
                    : "minden sor minden sorral egyezik") +
         " - talan egy rename hianyzik?";
}

}  // namespace relalg::uzenet

namespace relalg {

kudarc kivetel_kudarca() {
  try {
    // Throws the exception being handled once more so that the handlers below can sort it by type.
    // With none being handled this would end the program through std::terminate. A type with no
    // handler here leaves the function, which is why no return is needed after the block.
    throw;
  } catch (const kifejezes_hiba& e) {
    // This handler has to stand before the one for hiba, its base class, which would otherwise
    // catch it and lose the position. That position counts bytes while the message counts
    // characters, so the two numbers differ once an accented letter precedes the place.
    return {e.what(), e.pozicio()};
  } catch (const hiba& e) {
    // Takes the remaining errors of the program, memory, time limit and file errors among them,
    // each with the message it was made with. The text is copied into the result, so it outlives
    // the exception.
    return {e.what(), std::nullopt};
  } catch (const std::bad_alloc&) {
    return {std::string(uzenet::memoria), std::nullopt};
  } catch (const std::length_error&) {
    // std::length_error derives from std::logic_error, not from std::bad_alloc or hiba, so it
    // needs a handler of its own to be reported as lack of memory.
    return {std::string(uzenet::memoria), std::nullopt};
  }
}

}  // namespace relalg
