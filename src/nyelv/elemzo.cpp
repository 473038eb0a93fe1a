#include "elemzo.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "jelolesek.h"
#include "kurzor.h"
#include "tankonyvi.h"
#include "uzenetek.h"

namespace relalg {

namespace {

// Whether a part opens as the function form does, with an operator's
// keyword and its "(": a textbook sign inside it is a slip in the function
// form, whose error says more than the textbook reading's.
bool fuggvenyalakkal_nyit(std::string_view s) {
  auto ures = [&s](std::size_t p) { return p < s.size() && (s[p] == ' ' || s[p] == '\t'); };
  std::size_t p = 0;
  while (ures(p)) ++p;
  std::size_t q = p;
  while (q < s.size() && ((s[q] >= 'a' && s[q] <= 'z') || (s[q] >= 'A' && s[q] <= 'Z'))) ++q;
  const kulcsszo* k = kulcsszo_keres(s.substr(p, q - p));
  if (k == nullptr || k->fajta != szo_fajta::muvelet) return false;
  while (ures(q)) ++q;
  return q < s.size() && s[q] == '(';
}

std::uint8_t szo_indexe(const kulcsszo* k) {
  return k == nullptr ? nincs_szo : static_cast<std::uint8_t>(k - kulcsszavak);
}

// What was expected where the expression ended early.
namespace vart {
constexpr std::string_view kezdet = "egy muvelet neve es \"(\", pl. union(A, B)";
constexpr std::string_view nyito = "\"(\" a muvelet neve utan";
constexpr std::string_view masodik_operandus = "\",\" es a masodik operandus";
constexpr std::string_view oszlopnevek = "\",\" es az oszlopnevek";
constexpr std::string_view uj_nev = "\",\" es az uj nev";
constexpr std::string_view feltetel = "\",\" es a feltetel";
constexpr std::string_view zaro_operandus = "\")\" a masodik operandus utan";
constexpr std::string_view zaro_vagy_feltetel =
    "\")\" a masodik operandus utan, vagy \",\" es a feltetel";
constexpr std::string_view zaro_nevek = "\")\" az oszlopnevek utan";
constexpr std::string_view zaro_uj_nev = "\")\" az uj nev utan";
constexpr std::string_view feltetel_szo = "egy feltetel, pl. EQ(x, 1)";
constexpr std::string_view masodik_ertek = "\",\" es a feltetel masodik erteke";
constexpr std::string_view zaro_feltetel = "\")\" a feltetel vegen";

constexpr std::string_view elso_operandus(muvelet_resz r) {
  switch (r) {
    case muvelet_resz::operandus:
      return masodik_operandus;
    case muvelet_resz::oszlopnevek:
      return oszlopnevek;
    case muvelet_resz::uj_nev:
      return uj_nev;
    case muvelet_resz::feltetel:
      return feltetel;
    case muvelet_resz::operandus_es_feltetel:
      return masodik_operandus;
  }
  return masodik_operandus;
}
}  // namespace vart

std::vector<std::string_view> szavai(szo_fajta f) {
  std::vector<std::string_view> r;
  for (const kulcsszo& k : kulcsszavak) {
    if (k.fajta == f) r.push_back(k.szo);
  }
  return r;
}

class elemzo {
 public:
  elemzo(kifejezes_fa& fa, const kornyezet& k, figyelmeztetesek* f, std::size_t eleje,
         const lepes_nevek* nevek)
      : fa_(fa), k_(k), c_(fa.kifejezes, eleje), f_(f), nevek_(nevek) {}

  void futtat() {
    const std::size_t pozicio = c_.pozicio();
    const std::string_view nev = c_.olvas_amig('(', vart::kezdet);
    const kulcsszo* kw = kulcsszo_keres(nev);
    if (kw == nullptr || kw->fajta != szo_fajta::muvelet) ismeretlen_muvelet(nev, pozicio);
    verem_.push_back(uj(csomopont_fajta::muvelet, kw, pozicio - 1, nev.size()));
    bool van_operandus = indit();
    while (!verem_.empty()) van_operandus = van_operandus ? atad() : indit();
    if (f_ != nullptr) maradek_ellenoriz();
  }

 private:
  std::size_t karakterben(std::size_t pozicio) const {
    return karakter_pozicio(fa_.kifejezes, pozicio);
  }

  [[noreturn]] void ismeretlen_muvelet(std::string_view nev, std::size_t pozicio) const {
    const std::string_view javaslat = legkozelebbi(nev, szavai(szo_fajta::muvelet));
    throw kifejezes_hiba(uzenet::ismeretlen_muvelet(nev, karakterben(pozicio), javaslat), pozicio);
  }

  void figyelmeztet(std::size_t hely, std::string szoveg) {
    if (f_ != nullptr) f_->hozzaad(hely + 1, 0, std::move(szoveg));
  }

  // Of the operators and connectives that end before one unread text, the
  // innermost is named; the others, and the end of the expression, say the
  // same of the same place.
  void tobbletet_jelez(std::size_t hely, std::string szoveg) {
    if (hely == utolso_tobblet_) return;
    utolso_tobblet_ = hely;
    figyelmeztet(hely, std::move(szoveg));
  }

  // An operator or connective is complete: what follows its last argument
  // should be its own ")". Anything else is an argument it does not read
  // (the enclosing operator reads it, or nothing does).
  void tobblet_ellenoriz(std::uint32_t i) {
    if (f_ == nullptr) return;
    const std::string_view s = fa_.kifejezes;
    const csomopont& c = fa_.csomopontok[i];
    std::size_t p = fa_.csomopontok[c.gyerekek[c.gyerekszam - 1]].vege;
    if (c.fajta == csomopont_fajta::muvelet && c.gyerekszam < 2) return;
    while (p < s.size() && s[p] == ' ') ++p;
    if (p >= s.size() || s[p] == ')') return;
    const unsigned n = c.szo()->argumentumok;
    tobbletet_jelez(
        p, uzenet::tobblet_argumentum(c.szo()->szo, n, c.fajta == csomopont_fajta::osszekoto,
                                      s.substr(p, 30)));
  }

  // Text after the whole expression is never read.
  void maradek_ellenoriz() {
    const std::string_view s = fa_.kifejezes;
    std::size_t p = fa_.csomopontok[0].vege;
    while (p < s.size() && (s[p] == ' ' || s[p] == ')')) ++p;
    if (p >= s.size()) return;
    tobbletet_jelez(p, uzenet::kifejezes_utani_szoveg(s.substr(p, 30)));
  }
  // A new node, the next child of the innermost open operator or connective.
  std::uint32_t uj(csomopont_fajta f, const kulcsszo* kw, std::size_t eleje, std::size_t hossz,
                   std::uint32_t szulo) {
    const auto i = static_cast<std::uint32_t>(fa_.csomopontok.size());
    csomopont c;
    c.fajta = f;
    c.szo_index = szo_indexe(kw);
    c.eleje = static_cast<std::uint32_t>(eleje);
    c.nev_vege = static_cast<std::uint32_t>(eleje + hossz);
    c.vege = c.nev_vege;
    c.szulo = szulo;
    if (f == csomopont_fajta::muvelet && kw->mint_muvelet() == muvelet::szorzat) ++fa_.szorzatok;
    fa_.csomopontok.push_back(c);
    if (szulo != nincs_csomopont) {
      csomopont& szulo_cs = fa_.csomopontok[szulo];
      szulo_cs.gyerekek[szulo_cs.gyerekszam++] = i;
    }
    return i;
  }
  std::uint32_t uj(csomopont_fajta f, const kulcsszo* kw, std::size_t eleje, std::size_t hossz) {
    return uj(f, kw, eleje, hossz, verem_.empty() ? nincs_csomopont : verem_.back());
  }

  void kesz(std::uint32_t i, std::size_t vege) {
    csomopont& c = fa_.csomopontok[i];
    c.kesz = true;
    c.vege = static_cast<std::uint32_t>(vege);
    fa_.kesz_sorrend.push_back(i);
  }

  // The end of a node whose last part ends at `vege`: its own ")" follows
  // there when the expression has it.
  std::size_t zarojellel(std::size_t vege) const {
    return vege < fa_.kifejezes.size() && fa_.kifejezes[vege] == ')' ? vege + 1 : vege;
  }
  std::size_t utolso_gyerek_vege(std::uint32_t i) const {
    const csomopont& c = fa_.csomopontok[i];
    return fa_.csomopontok[c.gyerekek[c.gyerekszam - 1]].vege;
  }

  std::uint32_t ertek(std::string_view s) {
    fa_.ertekek.push_back(s);
    return static_cast<std::uint32_t>(fa_.ertekek.size() - 1);
  }

  // Resolves an operand text read at `pozicio`: a loaded table, complete at
  // once (true), or a nested operator, opened and left for indit() (false).
  bool felold(std::string_view szoveg, std::size_t pozicio) {
    const std::size_t eleje = pozicio - 1;
    if (const kulcsszo* kw = kulcsszo_keres(szoveg)) {
      if (kw->fajta != szo_fajta::muvelet) ismeretlen_muvelet(szoveg, pozicio);
      if (!c_.most_e('(')) {
        if (c_.vege()) c_.varatlan_vege(vart::nyito);
        throw kifejezes_hiba(uzenet::hianyzo_nyito_zarojel(szoveg, karakterben(pozicio)), pozicio);
      }
      verem_.push_back(uj(csomopont_fajta::muvelet, kw, eleje, szoveg.size()));
      return false;
    }
    if (nevek_ != nullptr) {
      const std::uint32_t l = nevek_->ismert_lepes(szoveg);
      if (l != nincs_lepes) {
        const std::uint32_t i = uj(csomopont_fajta::tabla, nullptr, eleje, szoveg.size());
        fa_.csomopontok[i].lepes = l;
        kesz(i, eleje + szoveg.size());
        return true;
      }
    }
    const std::ptrdiff_t t = k_.keres(szoveg);
    if (t >= 0 && c_.most_e('(')) {
      tobbletet_jelez(c_.hely(), uzenet::tabla_nem_muvelet(szoveg));
    }
    if (t < 0) {
      // A name followed by "(" is meant as an operator.
      if (!szoveg.empty() && c_.most_e('(')) ismeretlen_muvelet(szoveg, pozicio);
      if (nevek_ != nullptr) nevek_->kesobbi_lepes(szoveg, pozicio, fa_.kifejezes);
      std::vector<std::string_view> jeloltek;
      for (const tabla& lt : k_.tablak_list) jeloltek.push_back(lt.nev());
      if (nevek_ != nullptr) nevek_->jeloltekhez(jeloltek);
      const std::string_view javaslat = legkozelebbi(szoveg, jeloltek);
      throw kifejezes_hiba(uzenet::nincs_ilyen_tabla(szoveg, karakterben(pozicio), javaslat),
                           pozicio);
    }
    const std::uint32_t i = uj(csomopont_fajta::tabla, nullptr, eleje, szoveg.size());
    fa_.csomopontok[i].arg = static_cast<std::uint32_t>(t);
    kesz(i, eleje + szoveg.size());
    return true;
  }

  // Enters the innermost open operator (cursor on its "(") and reads its
  // first operand.
  bool indit() {
    const muvelet_resz r = fa_.csomopontok[verem_.back()].resze();
    c_.lep(vart::nyito);
    if (r == muvelet_resz::uj_nev) c_.atugrik(" ");
    const std::size_t pozicio = c_.pozicio();
    const std::string_view szoveg = c_.olvas_amig(',', '(', vart::elso_operandus(r));
    return felold(szoveg, pozicio);
  }

  // The innermost open operator has just got an operand: reads what follows
  // it. True when an operand was completed again (the operator itself, or a
  // table as its second operand), false when a nested operator was opened.
  bool atad() {
    const std::uint32_t i = verem_.back();
    const csomopont& c = fa_.csomopontok[i];
    if (c.gyerekszam == 2 && c.resze() == muvelet_resz::operandus_es_feltetel &&
        vesszo_kovetkezik(utolso_gyerek_vege(i))) {
      // The second operand is followed by a ",": a condition comes.
      c_.elvalasztok();
      feltetel();
      tobblet_ellenoriz(i);
      bezar(i, zarojellel(utolso_gyerek_vege(i)));
      return true;
    }
    if (c.gyerekszam >= 2) {
      tobblet_ellenoriz(i);
      bezar(i, zarojellel(utolso_gyerek_vege(i)));
      return true;
    }
    switch (c.resze()) {
      case muvelet_resz::operandus: {
        c_.elvalasztok();
        const std::size_t pozicio = c_.pozicio();
        const std::string_view szoveg = c_.olvas_amig(')', '(', vart::zaro_operandus);
        return felold(szoveg, pozicio);
      }
      case muvelet_resz::operandus_es_feltetel: {
        // A "," may end the second operand too: the condition follows it.
        c_.elvalasztok();
        const std::size_t pozicio = c_.pozicio();
        const std::string_view szoveg = c_.olvas_amig(')', '(', ',', vart::zaro_vagy_feltetel);
        return felold(szoveg, pozicio);
      }
      case muvelet_resz::oszlopnevek:
        vetites(i);
        return true;
      case muvelet_resz::uj_nev:
        atnevezes(i);
        return true;
      case muvelet_resz::feltetel:
        c_.elvalasztok();
        feltetel();
        tobblet_ellenoriz(i);
        bezar(i, zarojellel(utolso_gyerek_vege(i)));
        return true;
    }
    return true;
  }

  // True when the first character after `hely` that is no blank is a ",".
  bool vesszo_kovetkezik(std::size_t hely) const {
    const std::string_view s = fa_.kifejezes;
    while (hely < s.size() && s[hely] == ' ') ++hely;
    return hely < s.size() && s[hely] == ',';
  }

  void bezar(std::uint32_t i, std::size_t vege) {
    kesz(i, vege);
    verem_.pop_back();
  }

  void vetites(std::uint32_t i) {
    c_.atugrik(")");
    const auto eleje = static_cast<std::uint32_t>(fa_.ertekek.size());
    while (!c_.most_e(')')) {
      c_.lep(vart::zaro_nevek);
      c_.atugrik(" ");
      ertek(c_.olvas_amig(',', ')', vart::zaro_nevek));
    }
    fa_.csomopontok[i].arg = eleje;
    fa_.csomopontok[i].arg_db = static_cast<std::uint32_t>(fa_.ertekek.size()) - eleje;
    bezar(i, c_.hely() + 1);
  }

  void atnevezes(std::uint32_t i) {
    c_.lep(vart::uj_nev);
    c_.elvalasztok();
    const std::string_view szoveg = c_.olvas_amig(')', vart::zaro_uj_nev);
    fa_.csomopontok[i].arg = ertek(szoveg);
    const std::size_t vege = c_.hely() + 1;
    // With a column list, that ")" closed the list and the operator's own
    // may follow; without one it was the operator's own.
    bezar(i, szoveg.find('(') != std::string_view::npos ? zarojellel(vege) : vege);
  }

  // A comparison word(FIRST, SECOND), the word just read at `eleje`; every
  // word that is no connective is read so, an unknown one too.
  void hasonlitas(std::string_view szo, std::size_t eleje, std::uint32_t szulo) {
    const kulcsszo* kw = kulcsszo_keres(szo);
    if (kw != nullptr && kw->fajta != szo_fajta::hasonlitas) kw = nullptr;
    if (kw == nullptr && f_ != nullptr) ismeretlen_szo(szo, eleje);
    const std::uint32_t i = uj(csomopont_fajta::hasonlitas, kw, eleje, szo.size(), szulo);
    c_.atugrik("(");
    const std::uint32_t a = ertek(c_.olvas_amig(',', vart::masodik_ertek));
    c_.atugrik(" ,");
    ertek(c_.olvas_amig(')', vart::zaro_feltetel));
    fa_.csomopontok[i].arg = a;
    kesz(i, c_.hely() + 1);
  }

  // A word that is no condition word: the condition holds for no row (for
  // every row under a NOT). One but for letter case or blanks is named so;
  // any other gets the nearest word or the form to write.
  void ismeretlen_szo(std::string_view szo, std::size_t eleje) {
    const std::string egyszeru = egyszerusitett(szo);
    for (const kulcsszo& k : kulcsszavak) {
      if (k.fajta != szo_fajta::muvelet && k.szo == egyszeru) {
        figyelmeztet(eleje, uzenet::nem_feltetel_szo(szo, k.szo));
        return;
      }
    }
    figyelmeztet(eleje, uzenet::ismeretlen_feltetel_szo(szo, feltetel_javaslat(szo)));
  }

  // The condition word up to its "(". A condition that ends the expression
  // without one is most often a comparison written infix (x = 1): the error
  // then shows its function form. Otherwise, where a join's second operand
  // was followed by a "," (`illesztes`) and then by a word and a ")", what
  // follows is no condition but the rest of the expression: the ")" after
  // that operand is missing.
  std::string_view feltetel_szava(std::size_t eleje, std::uint32_t illesztes) {
    try {
      return c_.olvas_amig('(', vart::feltetel_szo);
    } catch (const kifejezes_hiba& e) {
      const std::string javaslat = infix_javaslat(fa_.kifejezes.substr(eleje));
      // The rest of the expression: a text that closes an operator.
      const std::string_view maradek = fa_.kifejezes.substr(eleje);
      const std::size_t zaro = maradek.find(')');
      const bool folytatas =
          zaro != std::string_view::npos && maradek.find_first_not_of(' ') < zaro;
      if (javaslat.empty() && illesztes != nincs_csomopont && folytatas) {
        const std::size_t hely = utolso_gyerek_vege(illesztes);
        throw kifejezes_hiba(
            uzenet::hianyzo_zaro_zarojel(fa_.csomopontok[illesztes].szo()->szo,
                                         karakter_pozicio(fa_.kifejezes, hely + 1)),
            hely + 1);
      }
      if (javaslat.empty()) throw;
      const std::string_view infix = fa_.kifejezes.substr(
          eleje, std::min(fa_.kifejezes.find_first_of(",)", eleje), fa_.kifejezes.size()) - eleje);
      throw kifejezes_hiba(std::string(e.what()) + uzenet::fuggvenyalakban(uzenet::idezve(infix) +
                                                                           " helyett " + javaslat),
                           e.pozicio());
    }
  }

  // Reads one condition as the next child of the innermost open operator.
  // Connectives nest on a stack of their own.
  void feltetel() {
    std::vector<std::uint32_t> nyitott;
    const std::uint32_t kivalasztas = verem_.back();
    for (;;) {
      const std::size_t eleje = c_.hely();
      const bool illesztes = nyitott.empty() && fa_.csomopontok[kivalasztas].resze() ==
                                                    muvelet_resz::operandus_es_feltetel;
      const std::string_view szo = feltetel_szava(eleje, illesztes ? kivalasztas : nincs_csomopont);
      const std::uint32_t szulo = nyitott.empty() ? kivalasztas : nyitott.back();
      const kulcsszo* kw = kulcsszo_keres(szo);
      if (kw != nullptr && kw->fajta == szo_fajta::osszekoto) {
        nyitott.push_back(uj(csomopont_fajta::osszekoto, kw, eleje, szo.size(), szulo));
        c_.atugrik("(");
        continue;
      }
      hasonlitas(szo, eleje, szulo);
      // Hand the value up until a connective needs another sub-condition.
      for (;;) {
        if (nyitott.empty()) return;
        const std::uint32_t o = nyitott.back();
        const csomopont& c = fa_.csomopontok[o];
        if (c.gyerekszam < c.szo()->argumentumok) {
          c_.elvalasztok();
          break;
        }
        tobblet_ellenoriz(o);
        kesz(o, zarojellel(utolso_gyerek_vege(o)));
        nyitott.pop_back();
      }
    }
  }

  kifejezes_fa& fa_;
  const kornyezet& k_;
  kurzor c_;
  figyelmeztetesek* f_;
  const lepes_nevek* nevek_;
  std::size_t utolso_tobblet_ = static_cast<std::size_t>(-1);
  // The operators whose arguments are being read, innermost last.
  std::vector<std::uint32_t> verem_;
};

}  // namespace

kifejezes_fa kifejezes_elemez(std::string_view kifejezes, const kornyezet& k, figyelmeztetesek* f) {
  if (std::optional<kifejezes_fa> fa = lepesekkel_elemez(kifejezes, k, f, kifejezes_resz_elemez)) {
    return std::move(*fa);
  }
  return kifejezes_resz_elemez(kifejezes, 0, k, f, nullptr);
}

kifejezes_fa kifejezes_resz_elemez(std::string_view kifejezes, std::size_t eleje,
                                   const kornyezet& k, figyelmeztetesek* f,
                                   const lepes_nevek* nevek) {
  kifejezes_fa fa;
  fa.kifejezes = kifejezes;
  // Offsets are held in 32 bits.
  if (kifejezes.size() >= std::numeric_limits<std::uint32_t>::max()) throw memoria_hiba();
  // Every node but a table operand opens at a "(", and an operator has at
  // most two table operands: room for all of them at once.
  const auto nyitok = static_cast<std::size_t>(std::count(kifejezes.begin(), kifejezes.end(), '('));
  fa.csomopontok.reserve(2 * nyitok + 1);
  fa.kesz_sorrend.reserve(2 * nyitok + 1);
  const std::size_t figyelmeztetesek_elotte = f != nullptr ? f->lista.size() : 0;
  const std::size_t elhagyott_elotte = f != nullptr ? f->elhagyott : 0;
  try {
    elemzo(fa, k, f, eleje, nevek).futtat();
  } catch (const kifejezes_hiba& e) {
    // A line the function form refuses is read in the textbook notation
    // when it holds an operator's sign or word, or a sign that no reading
    // reads (the rule: tankonyvi.h). What the refused reading warned is
    // dropped. A line that reads gets no hint; one that fails gets the
    // hints for what it holds that no reading reads (jelolesek.h).
    const std::string_view resz = kifejezes.substr(eleje);
    const std::string olvasatlan = olvasatlan_tipp(resz);
    if (tankonyvi_muvelet_van(resz) || !olvasatlan.empty()) {
      kifejezes_fa tankonyvi;
      tankonyvi.kifejezes = kifejezes;
      try {
        figyelmeztetesek sajat;
        tankonyvi_elemez(tankonyvi, k, f != nullptr ? &sajat : nullptr, eleje, nevek);
        if (f != nullptr) {
          f->lista.resize(figyelmeztetesek_elotte);
          f->elhagyott = elhagyott_elotte;
          for (figyelmeztetes& w : sajat.lista) f->hozzaad(w.pozicio, w.sor, std::move(w.szoveg));
        }
        return tankonyvi;
      } catch (const kifejezes_hiba& t) {
        if ((tankonyvi_jel_van(resz) || !olvasatlan.empty()) && !fuggvenyalakkal_nyit(resz)) {
          fa = kifejezes_fa{};
          fa.kifejezes = kifejezes;
          std::string tu = t.what();
          if (!olvasatlan.empty()) tu += uzenet::nem_olvasott_jel(olvasatlan);
          fa.hiba = kifejezes_fa::elemzesi_hiba{std::move(tu), t.pozicio()};
          if (f != nullptr) {
            f->lista.resize(figyelmeztetesek_elotte);
            f->elhagyott = elhagyott_elotte;
          }
          return fa;
        }
      }
    }
    // SQL, or a textbook word written as neither reading reads it
    // (sigma_{x=1}): the error shows the function form to write.
    std::string uzenet = e.what();
    const std::string tipp = jelolesi_tipp(resz);
    if (!tipp.empty() && uzenet.find(" - fuggvenyalakban: ") == std::string::npos) {
      uzenet += uzenet::fuggvenyalakban(tipp);
    }
    if (!olvasatlan.empty()) uzenet += uzenet::nem_olvasott_jel(olvasatlan);
    fa.hiba = kifejezes_fa::elemzesi_hiba{std::move(uzenet), e.pozicio()};
    // The nodes left open cover the text up to where reading stopped.
    const auto meddig = static_cast<std::uint32_t>(std::min(e.pozicio() - 1, kifejezes.size()));
    for (csomopont& c : fa.csomopontok) {
      if (!c.kesz) c.vege = std::max(c.nev_vege, meddig);
    }
  }
  return fa;
}

}  // namespace relalg
