/*
 * Takes a reference expression apart into single-edit variants and finds out which of them the
 * task's data sets can tell from it. The tree is walked node by node; edits are cut and pasted in
 * the expression's text by byte position, then sorted by place and stripped of repeats. Column
 * headers are worked out beforehand, since several edits depend on whether a word is a column or a
 * constant. Scoring reads each variant again, runs it on the data sets in order, and turns to the
 * search over generated databases when none of them differs.
 */
#include "mutansok.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <utility>

#include "elemzo.h"
#include "ellenpelda.h"
#include "fejlec_algebra.h"
#include "generalas.h"
#include "jeloles_iro.h"
#include "kiertekeles.h"
#include "muveletek.h"
#include "uzenetek.h"

namespace relalg {

namespace {

// The columns of every operator and table node of `fa` (read whole against
// `k`), by node; a node whose operands' headers its operator refuses gets
// none, and neither does any node above it.
std::vector<std::optional<oszloplista>> oszlopai(const kifejezes_fa& fa, const kornyezet& k) {
  // One slot per node, empty until its columns are known; empty is also the final answer for
  // condition nodes and refused operators. The vector is not resized afterwards, so the references
  // handed out by gyerek stay valid.
  std::vector<std::optional<oszloplista>> r(fa.csomopontok.size());
  const auto gyerek = [&](const csomopont& c, std::size_t i) -> const std::optional<oszloplista>& {
    return r[c.gyerekek[i]];
  };
  // The order matters: an operator reads its operands' slots, so they must be filled before it. An
  // operand met too late would look like one with unknown columns.
  for (const std::uint32_t i : fa.kesz_sorrend) {
    const csomopont& c = fa.csomopontok[i];
    if (c.fajta == csomopont_fajta::tabla) {
      r[i] = k.tablak_list[c.arg].oszlopok();
      continue;
    }
    // An unknown first operand leaves this node unknown too, which is how one refused header
    // spreads upwards.
    if (c.fajta != csomopont_fajta::muvelet || !gyerek(c, 0)) continue;
    const oszloplista& elso = *gyerek(c, 0);
    const muvelet m = c.mint_muvelet();
    try {
      switch (m) {
        case muvelet::vetites: {
          const auto eleje = fa.ertekek.begin() + static_cast<std::ptrdiff_t>(c.arg);
          const std::vector<std::string_view> nevek(eleje,
                                                    eleje + static_cast<std::ptrdiff_t>(c.arg_db));
          r[i] = vetitett_oszlopok(elso, megmarado_oszlopok(elso, nevek));
          continue;
        }
        case muvelet::atnevezes:
          r[i] = atnevezett({"", elso}, std::string(fa.ertekek[c.arg]) + ")").oszlopok;
          continue;
        case muvelet::kivalasztas:
          r[i] = elso;
          continue;
        default:
          break;
      }
      // The operators with one relation operand have left the loop by now, so the second child is
      // a relation here and not a condition.
      if (!gyerek(c, 1)) continue;
      const oszloplista& masodik = *gyerek(c, 1);
      // Three children mark a theta join. Its condition removes rows but merges no columns, so its
      // header is that of the product.
      if (m == muvelet::szorzat || (m == muvelet::illesztes && c.gyerekszam == 3)) {
        r[i] = szorzat_oszlopai(elso, masodik);
      } else if (m == muvelet::illesztes) {
        r[i] = illesztes_oszlopai(elso, masodik, kozos_oszlopai(fa, c, elso, masodik));
      } else if (m == muvelet::osztas) {
        r[i] = vetitett_oszlopok(elso, hanyados_marad(elso, kozos_oszlopai(fa, c, elso, masodik)));
      } else {
        // Union, intersection, difference, semijoin and antijoin keep the header of their left
        // operand.
        r[i] = elso;
      }
    } catch (...) {
      // The failure's text is dropped and the slot stays empty; the walk goes on with the other
      // nodes, and edits that need this header are skipped later.
      kivetel_kudarca();
    }
  }
  return r;
}

// Gathers the edits of one tree. It holds references to the tree and the environment, so both must
// outlive it, and mind() moves the results out of r_, so one object serves one call.
class gyujto {
 public:
  gyujto(const kifejezes_fa& fa, const kornyezet& k) : fa_(fa), k_(k), oszlopok_(oszlopai(fa, k)) {}

  std::vector<mutans> mind() {
    for (std::uint32_t i = 0; i < fa_.csomopontok.size(); ++i) {
      const csomopont& c = fa_.csomopontok[i];
      switch (c.fajta) {
        case csomopont_fajta::muvelet:
          muveletet(i);
          break;
        case csomopont_fajta::tabla:
          tablat(c);
          break;
        case csomopont_fajta::hasonlitas:
          hasonlitast(i);
          break;
        case csomopont_fajta::osszekoto:
          osszekotot(i);
          break;
      }
      if (c.fajta == csomopont_fajta::hasonlitas || c.fajta == csomopont_fajta::osszekoto) {
        nemet_ad(i);
      }
    }
    // Nodes are visited by index, which need not follow the text. The stable sort keeps edits of
    // the same place in the order they were made: for an LT, first GT, then LTE.
    std::stable_sort(r_.begin(), r_.end(),
                     [](const mutans& a, const mutans& b) { return a.eleje < b.eleje; });
    std::vector<mutans> r;
    // Seeding the set with the reference's own text drops edits that change nothing, such as
    // swapping the operands of a minus whose two sides are written alike.
    std::set<std::string> latott{std::string(fa_.kifejezes)};
    for (mutans& m : r_) {
      // Different edits can give the same text: dropping either side of an AND with two identical
      // operands does. The first in text order is kept, with its label.
      if (latott.insert(m.kifejezes).second) r.push_back(std::move(m));
    }
    return r;
  }

 private:
  // Records the edit that puts uj in place of bytes [eleje, vege). Equal positions mean an
  // insertion and an empty uj a deletion. The last byte replaced is vege - 1, so that one is
  // checked against the step borders; an insertion has no such byte and is checked at vege itself.
  void ad(std::string fajta, std::size_t eleje, std::size_t vege, std::string uj) {
    // A change that would reach from one named step's text into another
    // part of the line (a step's use met in a later part) is no edit of
    // one expression: left out.
    if (resze(eleje) != resze(vege == eleje ? vege : vege - 1)) return;
    mutans m;
    m.fajta = std::move(fajta);
    m.kifejezes =
        std::string(fa_.kifejezes.substr(0, eleje)) + uj + std::string(fa_.kifejezes.substr(vege));
    m.eleje = eleje;
    m.vege = vege;
    m.uj = std::move(uj);
    r_.push_back(std::move(m));
  }
  // Which part of a line with named steps holds byte `p`: the number of
  // steps whose text ends before it.
  std::size_t resze(std::size_t p) const {
    // A position equal to a step's end still counts as inside it: with a step ending at 10,
    // position 10 gives 0 and position 11 gives 1.
    std::size_t n = 0;
    for (const kifejezes_fa::lepes& l : fa_.lepesek) n += l.vege < p ? 1 : 0;
    return n;
  }
  // The node's word replaced by `uj`.
  void szot_cserel(const csomopont& c, std::string_view uj) {
    ad(std::string(fa_.neve(c)) + " helyett " + std::string(uj), c.eleje, c.nev_vege,
       std::string(uj));
  }
  std::size_t hely(std::string_view ertek) const {
    // This is pointer arithmetic, so ertek must be a view into fa_.kifejezes itself; a view of a
    // copied string would give a meaningless position.
    return static_cast<std::size_t>(ertek.data() - fa_.kifejezes.data());
  }
  const csomopont& cs(std::uint32_t i) const { return fa_.csomopontok[i]; }

  // The operator whose condition holds node `i`, or nincs_csomopont.
  std::uint32_t feltetel_gazdaja(std::uint32_t i) const {
    while (i != nincs_csomopont && cs(i).fajta != csomopont_fajta::muvelet) i = cs(i).szulo;
    return i;
  }
  // The columns a condition of operator `o` reads: a selection's operand's,
  // a theta join's product's.
  std::optional<oszloplista> feltetel_oszlopai(std::uint32_t o) const {
    if (o == nincs_csomopont) return std::nullopt;
    const csomopont& c = cs(o);
    const std::optional<oszloplista>& elso = oszlopok_[c.gyerekek[0]];
    if (!elso) return std::nullopt;
    // A selection's second child is its condition and has no columns, so it must return before the
    // second operand is looked up.
    if (c.mint_muvelet() == muvelet::kivalasztas) return elso;
    const std::optional<oszloplista>& masodik = oszlopok_[c.gyerekek[1]];
    if (!masodik) return std::nullopt;
    return szorzat_oszlopai(*elso, *masodik);
  }
  // A comparison of two columns by EQ under a selection of a product, or
  // in a theta join: the condition that joins.
  bool illeszto(std::uint32_t i) const {
    const csomopont& c = cs(i);
    if (c.fajta != csomopont_fajta::hasonlitas || c.szo() == nullptr ||
        c.szo()->mint_hasonlitas() != hasonlitas::eq) {
      return false;
    }
    const std::uint32_t o = feltetel_gazdaja(i);
    const std::optional<oszloplista> oszl = feltetel_oszlopai(o);
    // oszlop_helye gives the header's size for a name it does not find. A second operand that is a
    // constant, as in a comparison with 5, therefore does not join anything.
    if (!oszl || oszlop_helye(*oszl, fa_.ertekek[c.arg + 1]) == oszl->size()) return false;
    const csomopont& g = cs(o);
    if (g.mint_muvelet() == muvelet::illesztes) return true;
    // The product must be the selection's direct operand; one deeper down, under another operator,
    // does not count.
    const csomopont& operandus = cs(g.gyerekek[0]);
    return operandus.fajta == csomopont_fajta::muvelet &&
           operandus.mint_muvelet() == muvelet::szorzat;
  }
  std::string elhagyas_fajtaja(std::uint32_t i) const {
    return illeszto(i) ? "illesztesi feltetel elhagyva" : "feltetel elhagyva";
  }

  void hasonlitast(std::uint32_t i) {
    const csomopont& c = cs(i);
    if (c.szo() == nullptr) return;
    switch (c.szo()->mint_hasonlitas()) {
      case hasonlitas::eq:
        szot_cserel(c, "NEQ");
        break;
      case hasonlitas::neq:
        szot_cserel(c, "EQ");
        break;
      case hasonlitas::lt:
        szot_cserel(c, "GT");
        szot_cserel(c, "LTE");
        break;
      case hasonlitas::lte:
        szot_cserel(c, "GTE");
        szot_cserel(c, "LT");
        break;
      case hasonlitas::gt:
        szot_cserel(c, "LT");
        szot_cserel(c, "GTE");
        break;
      case hasonlitas::gte:
        szot_cserel(c, "LTE");
        szot_cserel(c, "GT");
        break;
    }
    // A whole-number constant, one more and one less.
    const std::optional<oszloplista> oszl = feltetel_oszlopai(feltetel_gazdaja(i));
    const std::string_view ertek = fa_.ertekek[c.arg + 1];
    // With an unknown header a number cannot be told from a column name, so it is left alone, as
    // is a number that really names a column.
    if (!oszl || oszlop_helye(*oszl, ertek) != oszl->size()) return;
    // A leading zero is refused because the number would be written back without it: 007 would
    // become 8. A single 0 passes.
    if (ertek.empty() || (ertek.size() > 1 && ertek.front() == '0')) return;
    std::uint64_t n = 0;
    const auto [p, ec] = std::from_chars(ertek.data(), ertek.data() + ertek.size(), n);
    // The whole text must be digits, so -5 and 12a are left out. The largest value is excluded
    // because adding one would wrap to 0. A constant 60 gives 61 and 59, while 0 gives just 1.
    if (ec != std::errc() || p != ertek.data() + ertek.size() || n == UINT64_MAX) return;
    const std::size_t eleje = hely(ertek);
    const std::string e(ertek);
    ad(e + " helyett " + std::to_string(n + 1), eleje, eleje + ertek.size(), std::to_string(n + 1));
    if (n > 0) {
      ad(e + " helyett " + std::to_string(n - 1), eleje, eleje + ertek.size(),
         std::to_string(n - 1));
    }
  }

  void osszekotot(std::uint32_t i) {
    const csomopont& c = cs(i);
    const osszekoto o = c.szo()->mint_osszekoto();
    if (o == osszekoto::nem) {
      if (c.gyerekszam == 1) {
        ad("NOT elhagyva", c.eleje, c.vege, std::string(fa_.szovege(cs(c.gyerekek[0]))));
      }
      return;
    }
    szot_cserel(c, o == osszekoto::es ? "OR" : "AND");
    // The label describes the operand that goes, while the text put in place is that of the one
    // that stays. Any other number of operands gets the word swap alone.
    if (c.gyerekszam != 2) return;
    // Either operand dropped: the other one stands in its place.
    ad(elhagyas_fajtaja(c.gyerekek[0]), c.eleje, c.vege,
       std::string(fa_.szovege(cs(c.gyerekek[1]))));
    ad(elhagyas_fajtaja(c.gyerekek[1]), c.eleje, c.vege,
       std::string(fa_.szovege(cs(c.gyerekek[0]))));
  }

  // NOT put around a condition that is neither a NOT nor directly under one.
  void nemet_ad(std::uint32_t i) {
    const csomopont& c = cs(i);
    const auto nem = [&](const csomopont& x) {
      return x.fajta == csomopont_fajta::osszekoto && x.szo()->mint_osszekoto() == osszekoto::nem;
    };
    // A second NOT would cancel the first: around a NOT it restores the old meaning, and directly
    // under one it repeats what dropping that NOT already gives.
    if (!c.kesz || nem(c) || (c.szulo != nincs_csomopont && nem(cs(c.szulo)))) return;
    ad("NOT hozzaadva", c.eleje, c.vege, "NOT(" + std::string(fa_.szovege(c)) + ")");
  }

  void tablat(const csomopont& c) {
    const tabla& t = k_.tablak_list[c.arg];
    for (std::size_t j = 0; j < k_.tablak_list.size(); ++j) {
      const tabla& u = k_.tablak_list[j];
      // The name must lead back to table j when looked up, or the variant would read a different
      // table. Equal column counts are checked here so that the loop below can index both headers
      // together.
      if (j == c.arg || u.nev() == t.nev() || k_.keres(u.nev()) != static_cast<std::ptrdiff_t>(j) ||
          u.oszlopok().size() != t.oszlopok().size()) {
        continue;
      }
      // Names are compared position by position: a table with columns a, b can replace another a,
      // b but not b, a.
      bool azonos = true;
      for (std::size_t o = 0; o < t.oszlopok().size(); ++o) {
        azonos = azonos && t.oszlopok()[o].nev == u.oszlopok()[o].nev;
      }
      if (azonos) szot_cserel(c, u.nev());
    }
  }

  void muveletet(std::uint32_t i) {
    const csomopont& c = cs(i);
    if (!c.kesz) return;
    switch (c.mint_muvelet()) {
      case muvelet::szorzat:
        szot_cserel(c, "join");
        break;
      case muvelet::illesztes:
        if (c.gyerekszam == 3) {
          // The theta join's condition dropped: its natural join remains.
          const std::size_t eleje = cs(c.gyerekek[1]).vege;
          // The cut starts at the end of the second operand, so the separator goes with the
          // condition: "R, S, cond" becomes "R, S".
          ad("illesztesi feltetel elhagyva", eleje, cs(c.gyerekek[2]).vege, "");
        } else {
          szot_cserel(c, "product");
        }
        break;
      case muvelet::unio:
        szot_cserel(c, "intersect");
        break;
      case muvelet::metszet:
        szot_cserel(c, "union");
        break;
      case muvelet::felig_illesztes:
        szot_cserel(c, "antijoin");
        break;
      case muvelet::anti_illesztes:
        szot_cserel(c, "semijoin");
        break;
      case muvelet::kulonbseg: {
        const csomopont& a = cs(c.gyerekek[0]);
        const csomopont& b = cs(c.gyerekek[1]);
        // The text between the operands is kept in the middle, so "R, S" becomes "S, R" with its
        // spacing intact.
        ad("minus operandusai felcserelve", a.eleje, b.vege,
           std::string(fa_.szovege(b)) +
               std::string(fa_.kifejezes.substr(a.vege, b.eleje - a.vege)) +
               std::string(fa_.szovege(a)));
        break;
      }
      case muvelet::kivalasztas: {
        // A single comparison dropped: the selection's operand remains.
        const std::uint32_t f = c.gyerekek[1];
        // A compound condition is not dropped whole here; its connective's own node offers the
        // removal of either side.
        if (cs(f).fajta == csomopont_fajta::hasonlitas) {
          ad(elhagyas_fajtaja(f), c.eleje, c.vege, std::string(fa_.szovege(cs(c.gyerekek[0]))));
        }
        break;
      }
      case muvelet::vetites:
        vetitest(c);
        break;
      case muvelet::atnevezes:
      // These two have no edit of their own, but the nodes below them are still visited by mind().
      case muvelet::osztas:
        break;
    }
  }

  void vetitest(const csomopont& c) {
    const std::optional<oszloplista>& oszl = oszlopok_[c.gyerekek[0]];
    if (c.arg_db == 0 || !oszl) return;
    std::vector<std::string_view> nevek;
    for (std::uint32_t j = 0; j < c.arg_db; ++j) nevek.push_back(fa_.ertekek[c.arg + j]);
    // A name dropped, while another remains: with the one before it (or
    // the one after, for the first) goes the text between them.
    if (nevek.size() > 1) {
      for (std::size_t j = 0; j < nevek.size(); ++j) {
        // For the names "a, b, c", dropping a removes "a, " up to the start of b, and dropping c
        // removes ", c" from the end of b. Either way the separators left over still fit the list.
        const std::size_t eleje =
            j == 0 ? hely(nevek[0]) : hely(nevek[j - 1]) + nevek[j - 1].size();
        const std::size_t vege = j == 0 ? hely(nevek[1]) : hely(nevek[j]) + nevek[j].size();
        ad("oszlop elhagyva: " + std::string(nevek[j]), eleje, vege, "");
      }
    }
    // A column of the operand added after the last name.
    const std::vector<char> marad = megmarado_oszlopok(*oszl, nevek);
    const std::size_t vege = hely(nevek.back()) + nevek.back().size();
    std::set<std::string_view> latott;
    for (std::size_t j = 0; j < oszl->size(); ++j) {
      const std::string_view nev = (*oszl)[j].nev;
      // Columns already projected are passed over, as are nameless ones, which cannot be written;
      // a name repeated in the header is tried once.
      if (marad[j] != 0 || nev.empty() || !latott.insert(nev).second) continue;
      // The name must resolve to this very column, or the added word would not mean the column it
      // was taken from.
      if (oszlop_helye(*oszl, nev) != j) continue;
      ad("oszlop hozzaadva: " + std::string(nev), vege, vege, ", " + std::string(nev));
    }
  }

  const kifejezes_fa& fa_;
  const kornyezet& k_;
  // Indexed by node like fa_.csomopontok; empty where the columns are unknown.
  std::vector<std::optional<oszloplista>> oszlopok_;
  std::vector<mutans> r_;
};

// The result of a tree on `k`, sorted and without repeats; throws the
// evaluation's failure.
tabla eredmenye(const kifejezes_fa& fa, const kornyezet& k, const beallitasok& b) {
  // The tree must have been read against this same k, because its table nodes hold positions in
  // k's table list.
  tabla t = kiertekel(fa, k, b);
  t.rendez();
  return t;
}

}  // namespace

std::vector<mutans> mutansok(const kifejezes_fa& megoldas, const kornyezet& minta) {
  if (megoldas.hiba || megoldas.csomopontok.empty()) return {};
  return gyujto(megoldas, minta).mind();
}

// The first count includes the second. Six variants told apart by data sets, two by generated
// databases, one by nothing and one faulty give 8 distinguishable, 6 of them with the data.
mutans_pontszam mutans_jelentes::pontszam() const {
  mutans_pontszam p;
  for (const mutans_eredmeny& e : valtozatok) {
    if (e.allapot == mutans_allapot::adathalmaz) ++p.adatokkal;
    if (e.allapot == mutans_allapot::adathalmaz || e.allapot == mutans_allapot::generalt) {
      ++p.megkulonboztetheto;
    }
  }
  return p;
}

kornyezet generalas_mintaja(const feladat& f) {
  const adathalmaz& elso = f.halmazok.front();
  if (!elso.rejtett) return sajat_masolat(elso.k);
  kornyezet r;
  for (const tabla& t : elso.k.tablak_list) {
    // The all-zero bit mask selects no row, so just the header survives. It has one 64-bit word
    // per started block of 64 rows: 65 rows need 2 words, no rows need none.
    tabla u = exec_sel_megtartva(t, std::vector<std::uint64_t>((t.sorok().size() + 63) / 64, 0));
    u.tomorit(r.tar);
    r.tabla_hozzaad(std::move(u));
  }
  return r;
}

mutans_jelentes mutansok_pontozasa(const feladat& f) {
  mutans_jelentes r;
  r.megoldas = f.megoldas;
  const kornyezet minta = generalas_mintaja(f);
  kifejezes_fa mfa = kifejezes_elemez(f.megoldas, minta);
  // The edits are written in the function form: a reference written in the
  // textbook notation is varied in its function form, which reads to the
  // same tree.
  if (mfa.tankonyvi && !mfa.hiba) {
    try {
      // r.megoldas and mfa change together, since the positions stored in the variants count bytes
      // of this text and not of f.megoldas.
      r.megoldas = jelolessel(mfa, minta, jeloles_mod::fuggveny);
      mfa = kifejezes_elemez(r.megoldas, minta);
    } catch (const kifejezes_hiba&) {
      // If the rewriting or rereading fails, both go back to the reference as it was written, so
      // text and positions still match.
      r.megoldas = f.megoldas;
      mfa = kifejezes_elemez(r.megoldas, minta);
    }
  }
  for (mutans& m : mutansok(mfa, minta)) {
    mutans_eredmeny e;
    e.m = std::move(m);
    // This reading against the sample tables decides whether the variant is readable at all, and
    // its tree is later handed to the search.
    const kifejezes_fa vfa = kifejezes_elemez(e.m.kifejezes, minta);
    bool olvashato = !vfa.hiba;
    if (vfa.hiba) e.uzenet = vfa.hiba->uzenet;
    for (const adathalmaz& h : f.halmazok) {
      if (!olvashato) break;
      // Each trial gets its own copy of the data set, and the variant is read anew against it so
      // that its table positions fit that copy.
      const kornyezet k = sajat_masolat(h.k);
      try {
        const kifejezes_fa fa = kifejezes_elemez(e.m.kifejezes, k);
        const tabla t = eredmenye(fa, k, f.ertekeles_most());
        if (!osszevet(h.vart, t, f.b.oszlopok, 0).egyezik) {
          e.allapot = mutans_allapot::adathalmaz;
          e.halmaz = h.nev;
          break;
        }
      } catch (...) {
        const kudarc u = kivetel_kudarca();
        // A failure on a later data set costs an answer its points there:
        // that set tells it apart.
        if (&h == &f.halmazok.front()) {
          // There is no break here; the check at the top of the loop stops it before the next set.
          // The variant then skips the search and ends as hibas.
          olvashato = false;
          e.uzenet = u.uzenet;
        } else {
          e.allapot = mutans_allapot::adathalmaz;
          e.halmaz = h.nev;
          break;
        }
      }
    }
    if (olvashato && e.halmaz.empty()) {
      generalas_eredmeny g = generalt_ellenpelda(minta, mfa, vfa, f);
      // The coverage is kept whether or not an example turned up: without one, it shows how far
      // the claim of no difference reaches.
      e.lefedes = g.lefedes;
      e.allapot = g.pelda ? mutans_allapot::generalt : mutans_allapot::egyenerteku;
      e.pelda = std::move(g.pelda);
    }
    // This state keeps the variant out of both counts in pontszam(), so an edit that makes no
    // usable expression does not lower the score.
    if (!olvashato) e.allapot = mutans_allapot::hibas;
    r.valtozatok.push_back(std::move(e));
  }
  return r;
}

}  // namespace relalg
