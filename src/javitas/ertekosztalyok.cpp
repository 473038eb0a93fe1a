/*
 * Runs two expression trees on headers instead of rows, to learn which base columns can meet and
 * which can matter. One elemzo walks both trees: each intermediate column carries the base columns
 * its values may come from, and comparisons, joins and set operations merge those into classes of
 * a shared union-find. oszlopokat_elemez then ties the two results and the declared references
 * together, and numbers the classes only after the last merge. The remaining functions resolve
 * references to column positions, test them on rows, and infer further ones from the data.
 */
#include "ertekosztalyok.h"

#include <algorithm>
#include <numeric>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "fejlec_algebra.h"
#include "kulcsszavak.h"
#include "sorkod.h"
#include "uzenetek.h"

namespace relalg {

namespace {

// One relation step's header while a tree is read: its columns, and for
// each the base columns its values can come from.
struct reszkep {
  // forras[i] belongs to fej.oszlopok[i]. An operator that drops or adds columns has to change
  // both alike, or later steps would mark and merge the wrong base columns.
  fejlec fej;
  std::vector<std::vector<std::uint32_t>> forras;
  // Per table, how many of its rows one conjunctive query of this step reads: a table joined with
  // itself counts 2.
  std::vector<std::size_t> korlat;
};

// The state shared by the two trees; a single instance reads both, so that a column used in either
// falls into one class. It writes its flags straight into `e`, whose per-column and per-table
// lists must have their full size before the walk starts.
struct elemzo {
  const kornyezet& minta;
  oszlop_elemzes& e;
  // Union-find parents, one per base column; a root is its own parent, so the list must start as
  // 0, 1, 2 and so on.
  std::vector<std::uint32_t> szulo;
  std::vector<char> rendezes_oszlop;
  // A constant compared with a base column's class, and whether by order.
  struct konstans_hasonlitas {
    std::uint32_t oszlop;
    // A view, not a copy: the text must stay alive until oszlopokat_elemez copies it into a class.
    std::string_view ertek;
    bool rendezes;
  };
  // Kept by base column, not by class, because classes go on merging while the trees are read.
  std::vector<konstans_hasonlitas> konstansok;

  // The root of a column's class, shortening the path on the way. With parents 3 to 2 to 1 to 0,
  // gyoker(3) points 3 at 1, steps to 1, and returns 0.
  std::uint32_t gyoker(std::uint32_t a) {
    while (szulo[a] != a) {
      szulo[a] = szulo[szulo[a]];
      a = szulo[a];
    }
    return a;
  }
  void egyesit(std::uint32_t a, std::uint32_t b) {
    a = gyoker(a);
    b = gyoker(b);
    // The smaller number becomes the root, so parents never exceed their children and no cycle can
    // arise: merging 4 and 2 makes 2 the parent of 4.
    if (a != b) szulo[std::max(a, b)] = std::min(a, b);
  }
  // Every base column of both lists into one class.
  void egyesit(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    if (a.empty() && b.empty()) return;
    // At least one list has an element here, so there is one to merge the others with.
    const std::uint32_t elso = a.empty() ? b[0] : a[0];
    for (const std::uint32_t x : a) egyesit(elso, x);
    for (const std::uint32_t y : b) egyesit(elso, y);
  }
  // The sources of a column that takes the values of `b` too: each base
  // column once, so that no list grows past the tables' columns.
  static void hozzaad(std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    // unique drops only neighbouring repeats, hence the sort: {0, 3} and {3, 5} give {0, 3, 5}.
    a.insert(a.end(), b.begin(), b.end());
    std::sort(a.begin(), a.end());
    a.erase(std::unique(a.begin(), a.end()), a.end());
  }
  // Marks are set and never cleared, so the order in which the trees are walked has no influence
  // on them.
  void jelol(const std::vector<std::uint32_t>& forras) {
    for (const std::uint32_t x : forras) e.lenyeges[x] = 1;
  }
  void jelol(const reszkep& r) {
    for (const auto& f : r.forras) jelol(f);
  }

  static bool rendezes_e(const kulcsszo* h) {
    if (h == nullptr) return false;
    const hasonlitas m = h->mint_hasonlitas();
    return m == hasonlitas::lt || m == hasonlitas::lte || m == hasonlitas::gt ||
           m == hasonlitas::gte;
  }

  // The comparisons of the condition rooted at `gyoker_i`, on a relation of
  // header `r`: as evaluation finds their values (the first names a column,
  // the second a column when one is so named and a constant otherwise).
  void feltetel(const kifejezes_fa& fa, std::uint32_t gyoker_i, const reszkep& r) {
    // An explicit stack in place of recursion, so a deep condition costs no call depth. Which
    // connective joins the comparisons is not looked at: each comparison below it counts.
    std::vector<std::uint32_t> verem{gyoker_i};
    while (!verem.empty()) {
      const std::uint32_t i = verem.back();
      verem.pop_back();
      if (i >= fa.csomopontok.size()) continue;
      const csomopont& c = fa.csomopontok[i];
      if (c.fajta == csomopont_fajta::osszekoto) {
        for (std::uint8_t g = 0; g < c.gyerekszam && g < 3; ++g) verem.push_back(c.gyerekek[g]);
        continue;
      }
      if (c.fajta != csomopont_fajta::hasonlitas || c.szo() == nullptr) continue;
      if (c.arg + 1 >= fa.ertekek.size()) continue;
      const std::size_t n = r.fej.oszlopok.size();
      // A position below n means that the value names a column. With columns a and b and the
      // values a and 5, bal is 0 and jobb is not below 2, so 5 is a constant. When neither value
      // names a column, no base column is involved and nothing is recorded.
      const std::size_t bal = oszlop_helye(r.fej.oszlopok, fa.ertekek[c.arg]);
      const std::size_t jobb = oszlop_helye(r.fej.oszlopok, fa.ertekek[c.arg + 1]);
      const bool rendezes = rendezes_e(c.szo());
      if (bal < n && jobb < n) {
        jelol(r.forras[bal]);
        jelol(r.forras[jobb]);
        egyesit(r.forras[bal], r.forras[jobb]);
        // Marking one side is enough: the two sides were just merged, and the mark is later raised
        // to the whole class.
        if (rendezes) {
          for (const std::uint32_t x : r.forras[bal]) rendezes_oszlop[x] = 1;
        }
      } else if (bal < n) {
        // The sources of one column are in one class: one of them carries
        // the constant.
        jelol(r.forras[bal]);
        if (!r.forras[bal].empty()) {
          konstansok.push_back({r.forras[bal][0], fa.ertekek[c.arg + 1], rendezes});
        }
      } else if (jobb < n) {
        // A first value that names no column is compared as the missing
        // column's text.
        jelol(r.forras[jobb]);
        if (!r.forras[jobb].empty()) {
          konstansok.push_back({r.forras[jobb][0], uzenet::hianyzo_oszlop_szovege, rendezes});
        }
      }
    }
  }

  // For operators that need a row of each operand to make one result row. Both lists have one
  // entry per table: {1, 0} and {1, 1} give {2, 1}.
  static std::vector<std::size_t> osszeg(const std::vector<std::size_t>& a,
                                         const std::vector<std::size_t>& b) {
    std::vector<std::size_t> r(a.size());
    for (std::size_t i = 0; i < a.size(); ++i) r[i] = a[i] + b[i];
    return r;
  }

  // Reads one tree; returns its result's header.
  reszkep fa_olvas(const kifejezes_fa& fa) {
    const std::size_t tablak = minta.tablak_list.size();
    // Finished operands. A table pushes one, a one-operand operator changes the top, and a
    // two-operand one folds the top into the entry below it, so the walk relies on operands coming
    // before their operator.
    std::vector<reszkep> verem;
    for (const std::uint32_t i : fa.kesz_sorrend) {
      const csomopont& c = fa.csomopontok[i];
      if (c.fajta == csomopont_fajta::tabla) {
        if (c.arg >= tablak) continue;
        reszkep r;
        r.fej = fejlece(minta.tablak_list[c.arg]);
        // A base column starts as its own single source.
        for (std::size_t o = 0; o < r.fej.oszlopok.size(); ++o) {
          r.forras.push_back({e.azonosito(c.arg, o)});
        }
        r.korlat.assign(tablak, 0);
        r.korlat[c.arg] = 1;
        e.hasznalt[c.arg] = 1;
        verem.push_back(std::move(r));
        continue;
      }
      if (c.fajta != csomopont_fajta::muvelet || verem.empty()) continue;
      const muvelet m = c.mint_muvelet();
      reszkep& felso = verem.back();
      switch (m) {
        case muvelet::vetites: {
          const auto eleje = fa.ertekek.begin() + static_cast<std::ptrdiff_t>(c.arg);
          const std::vector<std::string_view> nevek(eleje,
                                                    eleje + static_cast<std::ptrdiff_t>(c.arg_db));
          // Header and sources are filtered by the same flags, so they stay in step: flags 1, 0, 1
          // keep columns 0 and 2. Nothing is marked here, so a column dropped before anything
          // compared it stays unmarked.
          const std::vector<char> marad = megmarado_oszlopok(felso.fej.oszlopok, nevek);
          felso.fej.oszlopok = vetitett_oszlopok(felso.fej.oszlopok, marad);
          std::vector<std::vector<std::uint32_t>> f;
          for (std::size_t o = 0; o < marad.size(); ++o) {
            if (marad[o] != 0) f.push_back(std::move(felso.forras[o]));
          }
          felso.forras = std::move(f);
          continue;
        }
        case muvelet::atnevezes: {
          std::string uj_nev(fa.ertekek[c.arg]);
          uj_nev += ')';
          // Only the header changes; sources go by position and outlast a new name.
          felso.fej = atnevezett(std::move(felso.fej), uj_nev);
          continue;
        }
        case muvelet::kivalasztas:
          // The second child is the condition. Selecting removes rows but no columns, so header,
          // sources and row limits stay.
          if (c.gyerekszam >= 2) feltetel(fa, c.gyerekek[1], felso);
          continue;
        default:
          break;
      }
      if (verem.size() < 2) continue;
      // The operand pushed last is the second one. It is moved out before the pop, and `elso` is
      // bound after it; nothing is pushed while that reference is in use.
      reszkep masodik = std::move(verem.back());
      verem.pop_back();
      reszkep& elso = verem.back();
      // Pairing by position stops at the narrower operand, so unequal widths cannot read past
      // either list.
      const std::size_t szeles = std::min(elso.forras.size(), masodik.forras.size());
      switch (m) {
        case muvelet::szorzat:
        case muvelet::illesztes:
          // A join with a third child has its own condition and is read as a product followed by a
          // selection. One without it matches shared names and goes on to the next case.
          if (m == muvelet::szorzat || c.gyerekszam == 3) {
            elso.fej.oszlopok = szorzat_oszlopai(elso.fej.oszlopok, masodik.fej.oszlopok);
            for (auto& f : masodik.forras) elso.forras.push_back(std::move(f));
            elso.korlat = osszeg(elso.korlat, masodik.korlat);
            // Read after the columns stand side by side, since the condition may name columns of
            // both operands.
            if (c.gyerekszam == 3) feltetel(fa, c.gyerekek[2], elso);
            break;
          }
          [[fallthrough]];
        case muvelet::felig_illesztes:
        case muvelet::anti_illesztes:
        case muvelet::osztas: {
          // Pairs of positions with a shared name: for R(a, b) and S(b, c) position 1 meets
          // position 0, so R.b and S.b are marked and merged. This comes before the sources are
          // moved or narrowed below.
          const kozos_oszlopok k = kozos_oszlopai(elso.fej.oszlopok, masodik.fej.oszlopok);
          for (std::size_t p = 0; p < k.elso.size(); ++p) {
            jelol(elso.forras[k.elso[p]]);
            jelol(masodik.forras[k.masodik[p]]);
            egyesit(elso.forras[k.elso[p]], masodik.forras[k.masodik[p]]);
          }
          if (m == muvelet::illesztes) {
            elso.fej.oszlopok = illesztes_oszlopai(elso.fej.oszlopok, masodik.fej.oszlopok, k);
            for (std::size_t j = 0; j < masodik.forras.size(); ++j) {
              // A shared column appears once, with the first operand's sources; the second's are
              // already in the same class.
              if (k.masodik_sajat[j] != 0) elso.forras.push_back(std::move(masodik.forras[j]));
            }
            elso.korlat = osszeg(elso.korlat, masodik.korlat);
          } else if (m == muvelet::felig_illesztes) {
            // The result has the first operand's columns only, but a row of it still needs a
            // partner in the second, so the limits add up.
            elso.korlat = osszeg(elso.korlat, masodik.korlat);
          } else if (m == muvelet::anti_illesztes) {
            // Nothing sets this back to true, so one such operator in either tree decides for
            // both.
            e.pozitiv = false;
          } else {
            // A quotient compares whole rows of the divisor with groups of
            // the dividend's rows: every column of both counts.
            e.pozitiv = false;
            jelol(elso);
            jelol(masodik);
            // The columns of the quotient. The marking above had to come first, while the sources
            // still listed every column of the dividend.
            const std::vector<char> marad = hanyados_marad(elso.fej.oszlopok, k);
            elso.fej.oszlopok = vetitett_oszlopok(elso.fej.oszlopok, marad);
            std::vector<std::vector<std::uint32_t>> f;
            for (std::size_t o = 0; o < marad.size(); ++o) {
              if (marad[o] != 0) f.push_back(std::move(elso.forras[o]));
            }
            elso.forras = std::move(f);
          }
          break;
        }
        case muvelet::unio:
          for (std::size_t o = 0; o < szeles; ++o) {
            egyesit(elso.forras[o], masodik.forras[o]);
            // A result column can hold values of either branch, so a later comparison has to reach
            // the sources of both.
            hozzaad(elso.forras[o], masodik.forras[o]);
          }
          for (std::size_t t = 0; t < tablak; ++t) {
            // A result row comes from one branch, so limits are not added: {2, 0} and {1, 1} give
            // {2, 1}.
            elso.korlat[t] = std::max(elso.korlat[t], masodik.korlat[t]);
          }
          break;
        case muvelet::kulonbseg:
        case muvelet::metszet:
          // Whole rows are compared.
          jelol(elso);
          jelol(masodik);
          // The result keeps the first operand's sources, since its rows are rows of that operand.
          for (std::size_t o = 0; o < szeles; ++o) egyesit(elso.forras[o], masodik.forras[o]);
          if (m == muvelet::kulonbseg) {
            e.pozitiv = false;
          } else {
            elso.korlat = osszeg(elso.korlat, masodik.korlat);
          }
          break;
        default:
          break;
      }
    }
    // With no table read the result has no columns and an empty korlat, which is why the caller
    // checks that list's length.
    if (verem.empty()) return {};
    return std::move(verem.back());
  }
};

}  // namespace

std::vector<tartalmazas> hivatkozasok(const kornyezet& minta, const megszoritasok& m) {
  std::vector<tartalmazas> r;
  for (const hivatkozas_megszoritas& h : m.hivatkozasok) {
    const std::ptrdiff_t t = minta.keres(h.tabla);
    const std::ptrdiff_t c = minta.keres(h.cel);
    if (t < 0 || c < 0 || h.oszlopok.size() != h.cel_oszlopok.size()) continue;
    tartalmazas x;
    x.tabla = static_cast<std::size_t>(t);
    x.cel = static_cast<std::size_t>(c);
    // One unknown column drops the whole reference; keeping the other columns would state a
    // different condition.
    bool jo = true;
    for (std::size_t i = 0; i < h.oszlopok.size(); ++i) {
      const auto& ao = minta.tablak_list[x.tabla].oszlopok();
      const auto& co = minta.tablak_list[x.cel].oszlopok();
      const std::size_t a = oszlop_helye(ao, h.oszlopok[i]);
      const std::size_t b = oszlop_helye(co, h.cel_oszlopok[i]);
      if (a >= ao.size() || b >= co.size()) jo = false;
      x.oszlopok.push_back(a);
      x.cel_oszlopok.push_back(b);
    }
    if (jo) r.push_back(std::move(x));
  }
  return r;
}

oszlop_elemzes oszlopokat_elemez(const kornyezet& minta, const kifejezes_fa& megoldas,
                                 const kifejezes_fa& valasz, const feladat& f) {
  oszlop_elemzes e;
  const std::size_t tablak = minta.tablak_list.size();
  // Tables of 2 and 3 columns get the offsets 0 and 2, so column 1 of the second table is number
  // 3, and n ends as 5.
  std::uint32_t n = 0;
  for (const tabla& t : minta.tablak_list) {
    e.eltolas.push_back(n);
    n += static_cast<std::uint32_t>(t.oszlopok().size());
  }
  e.lenyeges.assign(n, 0);
  e.hasznalt.assign(tablak, 0);
  elemzo z{minta, e, std::vector<std::uint32_t>(n), std::vector<char>(n, 0), {}};
  std::iota(z.szulo.begin(), z.szulo.end(), 0U);

  const reszkep a = z.fa_olvas(megoldas);
  const reszkep b = z.fa_olvas(valasz);
  e.korlat.assign(tablak, 0);
  // The two trees are evaluated apart, so the larger need counts, not the sum: 2 and 3 rows of a
  // table give 3.
  for (std::size_t t = 0; t < tablak; ++t) {
    if (t < a.korlat.size()) e.korlat[t] = a.korlat[t];
    if (t < b.korlat.size()) e.korlat[t] = std::max(e.korlat[t], b.korlat[t]);
  }
  // The results' columns are compared with each other: by name when the
  // names are unique on both sides and the task matches by name, otherwise
  // by position.
  z.jelol(a);
  z.jelol(b);
  const auto egyedi = [](const fejlec& h) {
    std::unordered_set<std::string_view> l;
    for (const auto& o : h.oszlopok) {
      if (!l.insert(o.nev).second) return false;
    }
    return true;
  };
  if (f.b.oszlopok == oszlop_egyeztetes::nev_szerint && egyedi(a.fej) && egyedi(b.fej)) {
    for (std::size_t i = 0; i < a.fej.oszlopok.size(); ++i) {
      const std::size_t j = oszlop_helye(b.fej.oszlopok, a.fej.oszlopok[i].nev);
      // A name the other result lacks gives a position past its columns and stays untied.
      if (j < b.forras.size()) z.egyesit(a.forras[i], b.forras[j]);
    }
  } else {
    for (std::size_t i = 0; i < std::min(a.forras.size(), b.forras.size()); ++i) {
      z.egyesit(a.forras[i], b.forras[i]);
    }
  }
  // A reference ties its columns to their targets, and both count.
  for (const tartalmazas& h : hivatkozasok(minta, f.b.megszoritas)) {
    // A table counts as used even when a reference alone mentions it.
    e.hasznalt[h.tabla] = 1;
    e.hasznalt[h.cel] = 1;
    for (std::size_t i = 0; i < h.oszlopok.size(); ++i) {
      const std::uint32_t x = e.azonosito(h.tabla, h.oszlopok[i]);
      const std::uint32_t y = e.azonosito(h.cel, h.cel_oszlopok[i]);
      e.lenyeges[x] = 1;
      e.lenyeges[y] = 1;
      z.egyesit(x, y);
    }
  }

  // No merge may follow this point. Classes are numbered by their lowest column: roots 0, 1, 0, 1
  // give class 0 the columns 0 and 2, and class 1 the columns 1 and 3.
  e.osztalya.assign(n, 0);
  std::unordered_map<std::uint32_t, std::uint32_t> sorszam;
  for (std::uint32_t x = 0; x < n; ++x) {
    const std::uint32_t g = z.gyoker(x);
    const auto [it, uj] = sorszam.try_emplace(g, static_cast<std::uint32_t>(e.osztalyok.size()));
    if (uj) e.osztalyok.emplace_back();
    e.osztalya[x] = it->second;
    // Taken after emplace_back, which may move the classes and would leave an earlier reference
    // dangling.
    ertekosztaly& o = e.osztalyok[it->second];
    o.oszlopok.push_back(x);
    if (z.rendezes_oszlop[x] != 0) o.rendezes_oszlopok_kozt = true;
  }
  for (const auto& k : z.konstansok) {
    ertekosztaly& o = e.osztalyok[e.osztalya[k.oszlop]];
    o.konstansok.emplace_back(k.ertek);
    if (k.rendezes) o.rendezes_konstanssal = true;
  }
  for (ertekosztaly& o : e.osztalyok) {
    // Several comparisons can bring the same constant into a class; sorting puts the repeats side
    // by side.
    std::sort(o.konstansok.begin(), o.konstansok.end());
    o.konstansok.erase(std::unique(o.konstansok.begin(), o.konstansok.end()), o.konstansok.end());
  }
  return e;
}

namespace {

// The encoded values of `oszlopok` of a row, side by side.
std::string kulcsa(sor_h s, const std::vector<std::size_t>& oszlopok) {
  std::string k;
  for (const std::size_t o : oszlopok) k += kodolt_adat(s, o);
  return k;
}

}  // namespace

bool tartalmazas_teljesul(const tartalmazas& t, const std::vector<tabla>& tablak) {
  // A reference to a table outside the list counts as met, and so does one from a table without
  // rows.
  if (t.tabla >= tablak.size() || t.cel >= tablak.size()) return true;
  std::unordered_set<std::string> cel;
  for (const sor_h s : tablak[t.cel].sorok()) cel.insert(kulcsa(s, t.cel_oszlopok));
  for (const sor_h s : tablak[t.tabla].sorok()) {
    if (cel.find(kulcsa(s, t.oszlopok)) == cel.end()) return false;
  }
  return true;
}

std::vector<tartalmazas> kikovetkeztetett_hivatkozasok(const kornyezet& minta,
                                                       const oszlop_elemzes* e) {
  std::vector<tartalmazas> r;
  const std::vector<tabla>& tablak = minta.tablak_list;
  // Large data sets are not searched for references: the preference is
  // for small tasks' data, and this looks at every pair of columns.
  constexpr std::size_t legfeljebb_sor = 2000;
  for (const tabla& t : tablak) {
    // One table over the limit stops the whole inference: 2000 rows still pass, 2001 give an empty
    // list.
    if (t.sorok().size() > legfeljebb_sor) return r;
  }
  // Per column: its values and whether they are all different.
  struct oszlop_ertekei {
    // Views into the encoded rows, usable because the tables stay unchanged while this function
    // runs.
    std::unordered_set<std::string_view> ertekek;
    bool egyedi = true;
  };
  std::vector<std::vector<oszlop_ertekei>> o(tablak.size());
  for (std::size_t t = 0; t < tablak.size(); ++t) {
    o[t].resize(tablak[t].oszlopok().size());
    for (const sor_h s : tablak[t].sorok()) {
      for (std::size_t c = 0; c < o[t].size(); ++c) {
        if (!o[t][c].ertekek.insert(kodolt_adat(s, c)).second) o[t][c].egyedi = false;
      }
    }
  }
  for (std::size_t t = 0; t < tablak.size(); ++t) {
    for (std::size_t c = 0; c < o[t].size(); ++c) {
      const oszlop_ertekei& a = o[t][c];
      // The referencing column must repeat a value, so a table of one row never refers to another
      // here.
      if (a.egyedi || a.ertekek.empty()) continue;
      for (std::size_t u = 0; u < tablak.size(); ++u) {
        if (u == t) continue;
        for (std::size_t d = 0; d < o[u].size(); ++d) {
          const oszlop_ertekei& b = o[u][d];
          if (!b.egyedi || b.ertekek.empty()) continue;
          // With an analysis given, the pair must share a class and the referencing column must
          // matter to the results.
          if (e != nullptr && (e->osztalya[e->azonosito(t, c)] != e->osztalya[e->azonosito(u, d)] ||
                               e->lenyeges[e->azonosito(t, c)] == 0)) {
            continue;
          }
          // Values 1, 1, 2 against 1, 2, 3 pass: the first repeats, the second does not, and 1 and
          // 2 are both found. The opposite direction fails on the repeat.
          const bool benne = std::all_of(a.ertekek.begin(), a.ertekek.end(),
                                         [&](std::string_view v) { return b.ertekek.count(v); });
          if (benne) r.push_back({t, {c}, u, {d}});
        }
      }
    }
  }
  return r;
}

}  // namespace relalg
