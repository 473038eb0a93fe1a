#include "sql_forditas.h"

#include <algorithm>
#include <unordered_set>

#include "diagnosztika.h"
#include "fejlec_algebra.h"
#include "sql_nevek.h"
#include "sql_nyelvjaras.h"
#include "uzenetek.h"

namespace relalg {

namespace {

// Step texts are shown up to this many bytes in the comments, the whole
// expression up to the second.
constexpr std::size_t megjegyzes_legfeljebb = 70;
constexpr std::size_t kifejezes_legfeljebb = 1000;

std::string nevvel(std::string_view nev) {
  std::string r;
  nevet_ir(nev, r);
  return r;
}

std::string megjegyzes(std::string_view s, std::size_t legfeljebb = megjegyzes_legfeljebb) {
  std::string r;
  megjegyzest_ir(s, legfeljebb, r);
  return r;
}

// The note on a step whose operands' rows, `elso` and `masodik` values wide,
// are never equal.
std::string kulonbozo_szelesseg(std::size_t elso, std::size_t masodik,
                                std::string_view kovetkezmeny) {
  std::string r = "\n";
  r += std::to_string(masodik);
  r += " oszlopos sor nem egyezhet ";
  r += std::to_string(elso);
  r += " oszlopossal: ";
  r += kovetkezmeny;
  return r;
}

// A text quoted in a refusal: bytes that are no UTF-8 shown as \xHH too.
std::string lathato(std::string_view s) {
  std::string r;
  megjegyzest_ir(s, s.size(), r);
  return r;
}

// A relation of the query: where it is read from, its header as the program
// has it, and its columns' names inside the query.
struct relacio {
  std::string forras;
  fejlec fej;
  std::vector<std::string> oszlopok;
};

std::string_view jel(hasonlitas h) {
  switch (h) {
    case hasonlitas::eq:
      return " = ";
    case hasonlitas::neq:
      return " <> ";
    case hasonlitas::lt:
      return " < ";
    case hasonlitas::lte:
      return " <= ";
    case hasonlitas::gt:
      return " > ";
    case hasonlitas::gte:
      return " >= ";
  }
  return {};
}

class fordito {
 public:
  fordito(const kifejezes_fa& fa, const kornyezet& k, sql_nyelvjaras nyelvjaras)
      : fa_(fa),
        k_(k),
        nyelvjaras_(nyelvjaras),
        l_(leirasa(nyelvjaras)),
        karakterben_(fa.kifejezes) {}

  sql_lekerdezes futtat() {
    // What evaluation would refuse first is refused first, and alike.
    fejlecet_ellenoriz(fa_, k_);
    q_.kifejezes = megjegyzes(fa_.kifejezes, kifejezes_legfeljebb);
    masolatokat_jelol();
    lepesneveket_ad();
    tablakat_ad();
    for (const std::uint32_t i : fa_.kesz_sorrend) {
      const csomopont& c = fa_.csomopontok[i];
      if (masolat_[i] != 0) {
        // A named step met again: its step's result, written once.
        if (c.szulo == nincs_csomopont || masolat_[c.szulo] == 0) {
          verem_.push_back(lepes_relacio_[c.lepes]);
        }
        continue;
      }
      if (c.fajta == csomopont_fajta::tabla) {
        tablat_tesz(c);
      } else if (c.fajta == csomopont_fajta::muvelet) {
        lepest_tesz(c);
      }
      if (c.lepes != nincs_lepes) lepest_zar(c);
    }
    vegsot_tesz(fa_.csomopontok[fa_.gyoker()]);
    lepeseket_rendez();
    return std::move(q_);
  }

 private:
  [[noreturn]] void elutasit(const csomopont& c, std::string_view ok) const {
    throw kifejezes_hiba(uzenet::sql_elutasitas(l_.nev, uzenet::idezve(lathato(fa_.szovege(c))),
                                                karakter_pozicio(fa_.kifejezes, c.eleje + 1), ok),
                         c.eleje + 1);
  }

  void szelesseget_nez(const csomopont& c, std::size_t oszlopok) const {
    if (oszlopok > l_.oszlop_legfeljebb) {
      elutasit(c, uzenet::sql_tul_szeles(oszlopok, l_.oszlop_legfeljebb));
    }
  }

  // A named step is written once, as the step of its use completed first:
  // every later use (its nodes, with the uses inside it) is marked, and reads
  // that step's result.
  void masolatokat_jelol() {
    masolat_.assign(fa_.csomopontok.size(), 0);
    if (fa_.lepesek.empty()) return;
    elso_.assign(fa_.lepesek.size(), nincs_csomopont);
    for (const std::uint32_t i : fa_.kesz_sorrend) {
      const csomopont& c = fa_.csomopontok[i];
      if (c.lepes != nincs_lepes && elso_[c.lepes] == nincs_csomopont) elso_[c.lepes] = i;
    }
    for (std::size_t i = 0; i < fa_.csomopontok.size(); ++i) {
      const csomopont& c = fa_.csomopontok[i];
      const bool ujra = c.lepes != nincs_lepes && elso_[c.lepes] != i;
      masolat_[i] = ujra || (c.szulo != nincs_csomopont && masolat_[c.szulo] != 0) ? 1 : 0;
    }
    lepes_relacio_.resize(fa_.lepesek.size());
    gazda_.resize(fa_.csomopontok.size());
    for (std::size_t i = 0; i < fa_.csomopontok.size(); ++i) {
      const csomopont& c = fa_.csomopontok[i];
      if (c.lepes != nincs_lepes && masolat_[i] == 0) {
        gazda_[i] = c.lepes;
      } else {
        gazda_[i] = c.szulo == nincs_csomopont ? static_cast<std::uint32_t>(fa_.lepesek.size())
                                               : gazda_[c.szulo];
      }
    }
  }

  // A step of the query, made for node `i`.
  void lepest_ad(sql_lepes l, std::uint32_t i) {
    q_.lepesek.push_back(std::move(l));
    if (!gazda_.empty()) lepes_gazdaja_.push_back(gazda_[i]);
  }

  // The steps of the query: the named steps' in the order written (each
  // with what it alone computes, in the order of evaluation), then the
  // final expression's; a step reads only those before it. Then numbered.
  void lepeseket_rendez() {
    if (!lepes_gazdaja_.empty()) {
      std::vector<std::size_t> sorrend(q_.lepesek.size());
      for (std::size_t j = 0; j < sorrend.size(); ++j) sorrend[j] = j;
      std::stable_sort(sorrend.begin(), sorrend.end(), [this](std::size_t a, std::size_t b) {
        return lepes_gazdaja_[a] < lepes_gazdaja_[b];
      });
      std::vector<sql_lepes> r;
      r.reserve(sorrend.size());
      for (const std::size_t j : sorrend) r.push_back(std::move(q_.lepesek[j]));
      q_.lepesek = std::move(r);
    }
    for (std::size_t j = 0; j < q_.lepesek.size(); ++j) {
      q_.lepesek[j].megjegyzes = std::to_string(j + 1) + ". " + q_.lepesek[j].megjegyzes;
    }
  }

  // Every step's name: its operator's word and its number in evaluation
  // order; a named step's, its own name where it is a plain identifier not
  // yet taken.
  void lepesneveket_ad() {
    lepes_nev_.assign(fa_.csomopontok.size(), {});
    std::size_t n = 0;
    for (const std::uint32_t i : fa_.kesz_sorrend) {
      const csomopont& c = fa_.csomopontok[i];
      if (c.fajta != csomopont_fajta::muvelet || masolat_[i] != 0) continue;
      lepes_nev_[i] = std::string(szava(c.mint_muvelet())) + "_" + std::to_string(++n);
      foglalt_.insert(sql_kisbetus(lepes_nev_[i]));
    }
    std::vector<std::string_view> nevek;
    std::vector<std::uint32_t> gyokerek;
    for (std::size_t s = 0; s < elso_.size(); ++s) {
      if (elso_[s] == nincs_csomopont) continue;
      nevek.push_back(fa_.lepesek[s].nev);
      gyokerek.push_back(elso_[s]);
    }
    std::vector<std::string> sql = sql_nevek(nevek, foglalt_);
    for (std::size_t j = 0; j < sql.size(); ++j) {
      foglalt_.insert(sql_kisbetus(sql[j]));
      lepes_nev_[gyokerek[j]] = std::move(sql[j]);
    }
  }

  // A step's text for a comment: a named step's with its name.
  std::string szovege(const csomopont& c) const {
    std::string r;
    if (c.lepes != nincs_lepes) {
      r = fa_.lepesek[c.lepes].nev;
      r += " = ";
    }
    r += fa_.szovege(c);
    return r;
  }

  // A named step's result is read by its later uses; a step that is a
  // loaded table alone gets a step of its own.
  void lepest_zar(const csomopont& c) {
    if (c.fajta == csomopont_fajta::tabla) {
      const auto i = static_cast<std::uint32_t>(&c - fa_.csomopontok.data());
      sql_lepes l;
      l.nev = lepes_nev_[i];
      l.megjegyzes =
          megjegyzes(szovege(c)) + " (pozicio: " + std::to_string(karakterben_(c.eleje + 1)) + ")";
      l.lekerdezes = "SELECT * FROM " + verem_.back().forras;
      verem_.back().forras = nevvel(l.nev);
      lepest_ad(std::move(l), i);
    }
    lepes_relacio_[c.lepes] = verem_.back();
  }

  // The loaded tables: names apart from the steps' and from each other's,
  // and every value checked against the dialect before anything is written.
  void tablakat_ad() {
    std::vector<std::string_view> nevek;
    for (const tabla& t : k_.tablak_list) nevek.push_back(t.nev());
    std::vector<std::string> sql = sql_nevek(nevek, foglalt_);
    hasznalt_.assign(k_.tablak_list.size(), 0);
    for (const csomopont& c : fa_.csomopontok) {
      if (c.fajta == csomopont_fajta::tabla) hasznalt_[c.arg] = 1;
    }
    for (std::size_t i = 0; i < k_.tablak_list.size(); ++i) {
      const tabla& t = k_.tablak_list[i];
      sql_tabla s;
      s.nev = std::move(sql[i]);
      s.oszlopok = sql_oszlopnevek(t.oszlopok());
      s.megjegyzes = megjegyzes(fejlec_szoveg(t));
      s.letrehozhato = !t.oszlopok().empty();
      if (t.oszlopok().size() > l_.oszlop_legfeljebb) {
        tabla_hiba(i, uzenet::sql_tul_szeles(t.oszlopok().size(), l_.oszlop_legfeljebb));
      }
      q_.tablak.push_back(std::move(s));
      if (q_.tablak.back().letrehozhato) ertekeket_nez(i);
    }
  }

  void ertekeket_nez(std::size_t i) {
    const tabla& t = k_.tablak_list[i];
    std::string ertek;
    for (const sor_h s : t.sorok()) {
      // Most rows have nothing to refuse: judged on the whole row first.
      if (!sor_nul_bajttal(s) && (!l_.csak_utf8 || sor_utf8_e(s))) continue;
      for (ertek_bejaro b(s); !b.vege();) {
        ertek.clear();
        ertek_dekodol(b.kovetkezo(), ertek);
        const std::string_view gond = ertek_gondja(nyelvjaras_, ertek);
        if (gond.empty()) continue;
        if (hasznalt_[i] != 0) tabla_hiba(i, uzenet::sql_ertek(lathato(ertek), gond));
        sql_tabla& st = q_.tablak[i];
        st.letrehozhato = false;
        st.kihagyva = uzenet::sql_kihagyott_tabla(uzenet::sql_ertek(lathato(ertek), gond));
        return;
      }
    }
  }

  // A loaded table that cannot be written: named with the place where the
  // expression first uses it, when it does.
  [[noreturn]] void tabla_hiba(std::size_t i, std::string_view ok) const {
    std::size_t pozicio = 0;
    for (const csomopont& c : fa_.csomopontok) {
      if (c.fajta == csomopont_fajta::tabla && c.arg == i) {
        pozicio = c.eleje + 1;
        break;
      }
    }
    const std::string mi = uzenet::sql_tabla(lathato(k_.tablak_list[i].nev()));
    if (pozicio == 0) throw hiba(uzenet::sql_elutasitas(l_.nev, mi, 0, ok));
    throw kifejezes_hiba(
        uzenet::sql_elutasitas(l_.nev, mi, karakter_pozicio(fa_.kifejezes, pozicio), ok), pozicio);
  }

  void tablat_tesz(const csomopont& c) {
    const tabla& t = k_.tablak_list[c.arg];
    const sql_tabla& s = q_.tablak[c.arg];
    if (!s.letrehozhato) elutasit(c, uzenet::sql_oszlop_nelkul);
    verem_.push_back(relacio{nevvel(s.nev), fejlece(t), s.oszlopok});
  }

  // One step per operator, a common table expression named by its word and
  // number; its operands are on the stack, and its result takes their place.
  void lepest_tesz(const csomopont& c) {
    const std::uint32_t i = static_cast<std::uint32_t>(&c - fa_.csomopontok.data());
    sql_lepes l;
    l.nev = lepes_nev_[i];
    l.megjegyzes =
        megjegyzes(szovege(c)) + " (pozicio: " + std::to_string(karakterben_(c.eleje + 1)) + ")";
    relacio uj;
    switch (c.mint_muvelet()) {
      case muvelet::unio:
      case muvelet::kulonbseg:
        uj = unio_vagy_kulonbseg(c, l);
        break;
      case muvelet::szorzat:
        uj = szorzat(c, l);
        break;
      case muvelet::vetites:
        uj = vetites(c, l);
        break;
      case muvelet::atnevezes:
        uj = atnevezes(c, l);
        break;
      case muvelet::kivalasztas:
        uj = kivalasztas(c, l);
        break;
      case muvelet::metszet:
        uj = metszet(l);
        break;
      case muvelet::illesztes:
        uj = c.gyerekszam == 3 ? theta_illesztes(c, l) : illesztes(c, l);
        break;
      case muvelet::felig_illesztes:
      case muvelet::anti_illesztes:
        uj = felig_illesztes(c, l);
        break;
      case muvelet::osztas:
        uj = osztas(c, l);
        break;
    }
    uj.forras = nevvel(l.nev);
    verem_.back() = std::move(uj);
    lepest_ad(std::move(l), i);
  }

  // The second operand, taken off the stack; the first stays on its top.
  relacio masodikat_levesz() {
    relacio r = std::move(verem_.back());
    verem_.pop_back();
    return r;
  }

  // Each operator's step: its query (and any note) into `l`, the header and
  // the column names of its result returned; the caller names the result.

  relacio unio_vagy_kulonbseg(const csomopont& c, sql_lepes& l) {
    const relacio masodik = masodikat_levesz();
    const relacio& elso = verem_.back();
    const std::size_t a = elso.oszlopok.size();
    const std::size_t b = masodik.oszlopok.size();
    const bool unio = c.mint_muvelet() == muvelet::unio;
    if (a != b && unio) elutasit(c, uzenet::sql_kulonbozo_szelesseg(a, b));
    l.lekerdezes = "SELECT * FROM " + elso.forras;
    if (a == b) {
      l.lekerdezes += unio ? " UNION SELECT * FROM " : " EXCEPT SELECT * FROM ";
      l.lekerdezes += masodik.forras;
    } else {
      l.megjegyzes += kulonbozo_szelesseg(a, b, "semmi sem esik ki");
    }
    return {{}, elso.fej, elso.oszlopok};
  }

  relacio szorzat(const csomopont& c, sql_lepes& l) {
    const relacio masodik = masodikat_levesz();
    const relacio& elso = verem_.back();
    relacio uj;
    uj.fej = {elso.fej.nev, szorzat_oszlopai(elso.fej.oszlopok, masodik.fej.oszlopok)};
    szelesseget_nez(c, uj.fej.oszlopok.size());
    uj.oszlopok = sql_oszlopnevek(uj.fej.oszlopok);
    l.lekerdezes = szorzat_lekerdezes(elso, masodik, uj.oszlopok);
    return uj;
  }

  relacio vetites(const csomopont& c, sql_lepes& l) const {
    const relacio& elso = verem_.back();
    const auto eleje = fa_.ertekek.begin() + static_cast<std::ptrdiff_t>(c.arg);
    const std::vector<std::string_view> nevek(eleje, eleje + static_cast<std::ptrdiff_t>(c.arg_db));
    const std::vector<char> marad = megmarado_oszlopok(elso.fej.oszlopok, nevek);
    std::vector<std::string> regi;
    for (std::size_t k = 0; k < marad.size(); ++k) {
      if (marad[k] != 0) regi.push_back(elso.oszlopok[k]);
    }
    if (regi.empty()) elutasit(c, uzenet::sql_ures_vetites);
    relacio uj;
    uj.fej = {elso.fej.nev, vetitett_oszlopok(elso.fej.oszlopok, marad)};
    uj.oszlopok = sql_oszlopnevek(uj.fej.oszlopok);
    l.lekerdezes = "SELECT DISTINCT " + valasztas(regi, uj.oszlopok, {}) + " FROM " + elso.forras;
    return uj;
  }

  relacio atnevezes(const csomopont& c, sql_lepes& l) const {
    const relacio& elso = verem_.back();
    std::string uj_nev(fa_.ertekek[c.arg]);
    uj_nev += ')';
    relacio uj;
    uj.fej = atnevezett(elso.fej, uj_nev);
    uj.oszlopok = sql_oszlopnevek(uj.fej.oszlopok);
    l.lekerdezes = uj.oszlopok == elso.oszlopok
                       ? "SELECT *"
                       : "SELECT " + valasztas(elso.oszlopok, uj.oszlopok, {});
    l.lekerdezes += " FROM " + elso.forras;
    return uj;
  }

  relacio kivalasztas(const csomopont& c, sql_lepes& l) const {
    const relacio& elso = verem_.back();
    l.lekerdezes = "SELECT * FROM " + elso.forras + " WHERE " + feltetel(c.gyerekek[1], elso);
    return {{}, elso.fej, elso.oszlopok};
  }

  relacio metszet(sql_lepes& l) {
    const relacio masodik = masodikat_levesz();
    const relacio& elso = verem_.back();
    const std::size_t a = elso.oszlopok.size();
    const std::size_t b = masodik.oszlopok.size();
    l.lekerdezes = "SELECT * FROM " + elso.forras;
    if (a == b) {
      l.lekerdezes += " INTERSECT SELECT * FROM " + masodik.forras;
    } else {
      l.lekerdezes += " WHERE FALSE";
      l.megjegyzes += kulonbozo_szelesseg(a, b, "nincs kozos sor");
    }
    return {{}, elso.fej, elso.oszlopok};
  }

  // join(A, B, CONDITION): select(product(A, B), CONDITION), the product
  // read in place.
  relacio theta_illesztes(const csomopont& c, sql_lepes& l) {
    const relacio masodik = masodikat_levesz();
    const relacio& elso = verem_.back();
    relacio szorzat{"p", {elso.fej.nev, {}}, {}};
    szorzat.fej.oszlopok = szorzat_oszlopai(elso.fej.oszlopok, masodik.fej.oszlopok);
    szelesseget_nez(c, szorzat.fej.oszlopok.size());
    szorzat.oszlopok = sql_oszlopnevek(szorzat.fej.oszlopok);
    l.lekerdezes = "SELECT * FROM (" + szorzat_lekerdezes(elso, masodik, szorzat.oszlopok) +
                   ") AS p WHERE " + feltetel(c.gyerekek[2], szorzat);
    return szorzat;
  }

  relacio illesztes(const csomopont& c, sql_lepes& l) {
    const relacio masodik = masodikat_levesz();
    const relacio& elso = verem_.back();
    const kozos_oszlopok k = kozos_oszlopai(fa_, c, elso.fej.oszlopok, masodik.fej.oszlopok);
    relacio uj;
    uj.fej = {elso.fej.nev, illesztes_oszlopai(elso.fej.oszlopok, masodik.fej.oszlopok, k)};
    szelesseget_nez(c, uj.fej.oszlopok.size());
    uj.oszlopok = sql_oszlopnevek(uj.fej.oszlopok);
    std::vector<std::string> regi = elso.oszlopok;
    std::vector<std::string> minosites(elso.oszlopok.size(), "l.");
    for (std::size_t j = 0; j < masodik.oszlopok.size(); ++j) {
      if (k.masodik_sajat[j] == 0) continue;
      regi.push_back(masodik.oszlopok[j]);
      minosites.emplace_back("r.");
    }
    l.lekerdezes =
        "SELECT " + valasztas(regi, uj.oszlopok, minosites) + " FROM " + elso.forras + " AS l ";
    if (k.elso.empty()) {
      l.lekerdezes += "CROSS JOIN " + masodik.forras + " AS r";
    } else {
      l.lekerdezes += "JOIN " + masodik.forras + " AS r ON " +
                      egyezesek(elso, k.elso, "l.", masodik, k.masodik, "r.");
    }
    return uj;
  }

  // semijoin and antijoin.
  relacio felig_illesztes(const csomopont& c, sql_lepes& l) {
    const relacio masodik = masodikat_levesz();
    const relacio& elso = verem_.back();
    const kozos_oszlopok k = kozos_oszlopai(fa_, c, elso.fej.oszlopok, masodik.fej.oszlopok);
    l.lekerdezes = "SELECT * FROM " + elso.forras + " AS l WHERE ";
    if (c.mint_muvelet() == muvelet::anti_illesztes) l.lekerdezes += "NOT ";
    l.lekerdezes += "EXISTS (SELECT 1 FROM " + masodik.forras + " AS r";
    if (!k.elso.empty()) {
      l.lekerdezes += " WHERE " + egyezesek(elso, k.elso, "l.", masodik, k.masodik, "r.");
    }
    l.lekerdezes += ")";
    return {{}, elso.fej, elso.oszlopok};
  }

  relacio osztas(const csomopont& c, sql_lepes& l) {
    const relacio masodik = masodikat_levesz();
    const relacio& elso = verem_.back();
    const kozos_oszlopok k = kozos_oszlopai(fa_, c, elso.fej.oszlopok, masodik.fej.oszlopok);
    const std::vector<char> marad = hanyados_marad(elso.fej.oszlopok, k);
    std::vector<std::string> regi;
    std::vector<std::size_t> x;
    for (std::size_t j = 0; j < marad.size(); ++j) {
      if (marad[j] == 0) continue;
      regi.push_back(elso.oszlopok[j]);
      x.push_back(j);
    }
    if (regi.empty()) elutasit(c, uzenet::sql_ures_hanyados);
    relacio uj;
    uj.fej = {elso.fej.nev, vetitett_oszlopok(elso.fej.oszlopok, marad)};
    uj.oszlopok = sql_oszlopnevek(uj.fej.oszlopok);
    // The combinations for which no row of B lacks its row in A.
    l.lekerdezes = "SELECT DISTINCT " +
                   valasztas(regi, uj.oszlopok, std::vector<std::string>(regi.size(), "l.")) +
                   " FROM " + elso.forras + " AS l WHERE NOT EXISTS (SELECT 1 FROM " +
                   masodik.forras + " AS r WHERE NOT EXISTS (SELECT 1 FROM " + elso.forras +
                   " AS m WHERE " + egyezesek(elso, x, "m.", elso, x, "l.") + " AND " +
                   egyezesek(elso, k.elso, "m.", masodik, k.masodik, "r.") + "))";
    return uj;
  }

  // The product of two relations, its columns named `uj`.
  static std::string szorzat_lekerdezes(const relacio& elso, const relacio& masodik,
                                        const std::vector<std::string>& uj) {
    std::vector<std::string> regi = elso.oszlopok;
    regi.insert(regi.end(), masodik.oszlopok.begin(), masodik.oszlopok.end());
    std::vector<std::string> minosites(elso.oszlopok.size(), "l.");
    minosites.resize(regi.size(), "r.");
    return "SELECT " + valasztas(regi, uj, minosites) + " FROM " + elso.forras +
           " AS l CROSS JOIN " + masodik.forras + " AS r";
  }

  // Pairwise equalities, joined by AND: column a[i] of `elso` (read as
  // `ea`) with column b[i] of `masodik` (read as `eb`).
  static std::string egyezesek(const relacio& elso, const std::vector<std::size_t>& a,
                               std::string_view ea, const relacio& masodik,
                               const std::vector<std::size_t>& b, std::string_view eb) {
    std::string r;
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (i != 0) r += " AND ";
      r += ea;
      nevet_ir(elso.oszlopok[a[i]], r);
      r += " = ";
      r += eb;
      nevet_ir(masodik.oszlopok[b[i]], r);
    }
    return r;
  }

  // A select list: each old column under its new name.
  static std::string valasztas(const std::vector<std::string>& regi,
                               const std::vector<std::string>& uj,
                               const std::vector<std::string>& minosites) {
    std::string r;
    for (std::size_t i = 0; i < regi.size(); ++i) {
      if (i != 0) r += ", ";
      if (!minosites.empty()) r += minosites[i];
      nevet_ir(regi[i], r);
      if (regi[i] != uj[i]) {
        r += " AS ";
        nevet_ir(uj[i], r);
      }
    }
    return r;
  }

  // The condition under a selection, written out from an explicit stack: the
  // sub-conditions of AND and OR in parentheses (the outermost one bare, and
  // a chain of one connective written as one), a comparison under NOT too.
  std::string feltetel(std::uint32_t gyoker, const relacio& r) const {
    std::string ki;
    struct elem {
      std::uint32_t i;
      std::uint8_t allapot;
    };
    std::vector<elem> verem{{gyoker, 0}};
    while (!verem.empty()) {
      const elem e = verem.back();
      const csomopont& c = fa_.csomopontok[e.i];
      if (c.fajta == csomopont_fajta::hasonlitas) {
        hasonlitast_ir(c, r, ki);
        verem.pop_back();
        continue;
      }
      const osszekoto o = c.szo()->mint_osszekoto();
      bool zarojel = e.i != gyoker;
      if (o == osszekoto::nem) {
        zarojel = fa_.csomopontok[c.gyerekek[0]].fajta == csomopont_fajta::hasonlitas;
      } else if (zarojel && fa_.csomopontok[c.szulo].szo_index == c.szo_index) {
        // AND under AND, OR under OR: one chain, as SQL reads it anyway, so
        // that a long chain does not nest (SQLite's parser takes only a few
        // dozen levels of parentheses).
        zarojel = false;
      }
      if (e.allapot == 0) {
        if (o == osszekoto::nem) ki += "NOT ";
        if (zarojel) ki += '(';
      } else if (e.allapot == 1 && o != osszekoto::nem) {
        ki += o == osszekoto::es ? " AND " : " OR ";
      } else {
        if (zarojel) ki += ')';
        verem.pop_back();
        continue;
      }
      verem.back().allapot = static_cast<std::uint8_t>(e.allapot + 1);
      verem.push_back({c.gyerekek[e.allapot], 0});
    }
    return ki;
  }

  // word(FIRST, SECOND) as the program reads it: FIRST is the first column
  // of that name, or the missing value's text where there is none
  // (uzenet::hianyzo_oszlop_szovege); SECOND the first
  // column of that name, or else the text itself. An unknown word holds for
  // no row.
  void hasonlitast_ir(const csomopont& c, const relacio& r, std::string& ki) const {
    if (c.szo() == nullptr) {
      ki += "FALSE";
      return;
    }
    const std::size_t n = r.oszlopok.size();
    const std::size_t bal = oszlop_helye(r.fej.oszlopok, fa_.ertekek[c.arg]);
    const std::size_t jobb = oszlop_helye(r.fej.oszlopok, fa_.ertekek[c.arg + 1]);
    if (bal < n) {
      nevet_ir(r.oszlopok[bal], ki);
    } else {
      szoveget_ir(nyelvjaras_, uzenet::hianyzo_oszlop_szovege, ki);
      ki += l_.allando_rendezese;
    }
    ki += jel(c.szo()->mint_hasonlitas());
    if (jobb < n) {
      nevet_ir(r.oszlopok[jobb], ki);
      return;
    }
    const std::string_view ertek = fa_.ertekek[c.arg + 1];
    const std::string_view gond = ertek_gondja(nyelvjaras_, ertek);
    if (!gond.empty()) elutasit(c, uzenet::sql_ertek(lathato(ertek), gond));
    szoveget_ir(nyelvjaras_, ertek, ki);
  }

  void vegsot_tesz(const csomopont& gyoker) {
    const relacio& r = verem_.back();
    std::string lista;
    std::string sorrend;
    for (std::size_t i = 0; i < r.oszlopok.size(); ++i) {
      const std::string& nev = r.fej.oszlopok[i].nev;
      const std::string_view gond = nev_gondja(nyelvjaras_, nev);
      if (!gond.empty()) elutasit(gyoker, uzenet::sql_oszlopnev(lathato(nev), gond));
      if (i != 0) {
        lista += ", ";
        sorrend += ", ";
      }
      nevet_ir(r.oszlopok[i], lista);
      if (r.oszlopok[i] != nev) {
        lista += " AS ";
        nevet_ir(nev, lista);
      }
      sorrend += std::to_string(i + 1);
    }
    q_.vegso = "SELECT DISTINCT " + lista + " FROM " + r.forras + "\nORDER BY " + sorrend;
  }

  const kifejezes_fa& fa_;
  const kornyezet& k_;
  const sql_nyelvjaras nyelvjaras_;
  const nyelvjaras_leiras& l_;
  // Each step's comment gives its position in characters.
  const karakter_poziciok karakterben_;
  sql_lekerdezes q_;
  std::vector<std::string> lepes_nev_;
  std::unordered_set<std::string> foglalt_;
  std::vector<relacio> verem_;
  // Named steps: per node, whether it is part of a use met again; per step,
  // the root of its use written and its result.
  std::vector<char> masolat_;
  std::vector<std::uint32_t> elso_;
  std::vector<relacio> lepes_relacio_;
  // Per node, the named step whose written use holds it (the number of
  // steps: the final expression's); per step of the query, its node's.
  std::vector<std::uint32_t> gazda_;
  std::vector<std::uint32_t> lepes_gazdaja_;
  // Per loaded table: whether the expression names it.
  std::vector<char> hasznalt_;
};

}  // namespace

sql_lekerdezes sql_fordit(const kifejezes_fa& fa, const kornyezet& k, sql_nyelvjaras nyelvjaras) {
  return fordito(fa, k, nyelvjaras).futtat();
}

}  // namespace relalg
