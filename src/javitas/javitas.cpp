/*
 * Grades an answer by evaluating it on its own copy of each data set and merging the result's
 * sorted rows with the expected ones; what is left over decides the verdict, the points and, on a
 * public set, the counterexample. The line of the generated databases comes after the given sets,
 * because their verdicts decide whether it searches and which kind of difference it prefers. Rule
 * breaches are read from the first parsed tree but applied at the end, when they zero each line
 * before the total is summed. Rows are referred to by handles into their tables, so those kept for
 * a report are turned into text first.
 */
#include "javitas.h"

#include <algorithm>

#include "csoportok.h"
#include "diagnosztika.h"
#include "elemzo.h"
#include "ellenpelda.h"
#include "generalas.h"
#include "kiertekeles.h"
#include "kiiro.h"
#include "kimenet.h"
#include "muveletek.h"
#include "nyomkovetes_iro.h"
#include "uzenetek.h"

namespace relalg {

namespace {

// Compares each pair of names once, so A, B, A gives false and an empty list true. Matching
// columns by name depends on it: a repeated name would have more than one possible partner.
bool egyedi_nevek(const std::vector<tabla::tipus>& o) {
  for (std::size_t i = 0; i < o.size(); ++i) {
    for (std::size_t j = i + 1; j < o.size(); ++j) {
      if (o[i].nev == o[j].nev) return false;
    }
  }
  return true;
}

// A row with the bytes it is compared by. The key is only a view, so the bytes behind it must
// outlive the sort and the merge.
struct kulcsos_sor {
  std::string_view kulcs;
  sor_h s;
};

// Either `t` holds the sorted result, or it is empty and `uzenet` tells why; `pozicio` is set only
// for an error that carries a place in the expression.
struct futas_eredmeny {
  std::optional<tabla> t;
  std::string uzenet;
  std::optional<std::size_t> pozicio;
  bool idotullepes = false;
};

// One evaluation of an answer, under the task's memory limit and its time
// limit, counted from now.
futas_eredmeny lefuttat(const kifejezes_fa& fa, const kornyezet& k, const feladat& fl,
                        figyelmeztetesek* f) {
  futas_eredmeny r;
  // Taken anew in each call, so the time one data set uses is not charged to the next.
  const beallitasok b = fl.ertekeles_most();
  try {
    tabla t = kiertekel(fa, k, b, nullptr, f);
    // Sorted inside the try, so that a failure while sorting is reported like one of the
    // evaluation.
    t.rendez();
    r.t = std::move(t);
  } catch (const idotullepes_hiba& e) {
    // This handler has to stand before the general one, which would otherwise take the timeout too
    // and lose the flag that gives it its own verdict.
    r.uzenet = e.what();
    r.idotullepes = true;
  } catch (...) {
    kudarc u = kivetel_kudarca();
    r.uzenet = std::move(u.uzenet);
    if (u.pozicio) r.pozicio = karakter_pozicio(fa.kifejezes, *u.pozicio);
  }
  return r;
}

// The task's rules on the words the answer reads.
std::vector<std::string> szabalyok(const kifejezes_fa& fa, const feladat_beallitasok& b) {
  // One flag per entry of `kulcsszavak`, under the same index. A task's word that is not in that
  // table counts as unused: forbidding it has no effect, and requiring it is a breach for every
  // answer.
  std::vector<bool> hasznalt(std::size(kulcsszavak), false);
  for (const csomopont& c : fa.csomopontok) {
    if (c.szo_index != nincs_szo) hasznalt[c.szo_index] = true;
  }
  const auto hasznalja = [&](std::string_view szo) {
    for (std::size_t i = 0; i < std::size(kulcsszavak); ++i) {
      // The cast turns the proxy of vector<bool> into a plain bool; without it the two returns
      // would deduce different types and the lambda would not compile.
      if (kulcsszavak[i].szo == szo) return static_cast<bool>(hasznalt[i]);
    }
    return false;
  };
  std::vector<std::string> r;
  for (const std::string& szo : b.tiltott) {
    if (hasznalja(szo)) r.push_back(uzenet::tiltott_szo(szo));
  }
  for (const std::string& szo : b.kotelezo) {
    if (!hasznalja(szo)) r.push_back(uzenet::hianyzo_szo(szo));
  }
  return r;
}

std::vector<std::string> figyelmeztetes_sorok(std::string_view kifejezes,
                                              const figyelmeztetesek& f) {
  std::string szoveg;
  {
    // The inner block ends the writer before its target string is read.
    kimenet ki(szoveg);
    figyelmeztetesek_kiir(ki, kifejezes, f);
    ki.kiurit();
  }
  std::vector<std::string> r;
  std::size_t eleje = 0;
  // A closing line break adds no empty line: "a\nb\n" gives "a" and "b". A last line without a
  // break is kept too, as substr cuts the overlong length at the end of the text.
  while (eleje < szoveg.size()) {
    const std::size_t vege = szoveg.find('\n', eleje);
    r.push_back(szoveg.substr(eleje, vege - eleje));
    if (vege == std::string::npos) break;
    eleje = vege + 1;
  }
  return r;
}

}  // namespace

kornyezet csak_fejlecek(const kornyezet& k) {
  kornyezet r;
  for (const tabla& t : k.tablak_list) {
    // An all-zero mask, one bit per row in 64-bit words rounded up: 65 rows take two words, an
    // empty table none. With no bit set no row is kept, while the columns stay.
    tabla u = exec_sel_megtartva(t, std::vector<std::uint64_t>((t.sorok().size() + 63) / 64, 0));
    u.tomorit(r.tar);
    r.tabla_hozzaad(std::move(u));
  }
  return r;
}

std::vector<std::size_t> oszlop_helyek(const std::vector<tabla::tipus>& v,
                                       const std::vector<tabla::tipus>& k, oszlop_egyeztetes mod,
                                       bool& egyeznek) {
  std::vector<std::size_t> hely;
  egyeznek = false;
  if (v.size() != k.size()) return hely;
  egyeznek = true;
  // With equal widths and distinct names on both sides, finding every name makes `hely` a
  // permutation: expected (A, B) against (B, A) gives {1, 0}.
  if (mod == oszlop_egyeztetes::nev_szerint && egyedi_nevek(v) && egyedi_nevek(k)) {
    for (const tabla::tipus& oszlop : v) {
      std::size_t j = oszlop_helye(k, oszlop.nev);
      if (j == k.size()) {
        egyeznek = false;
        // Only a filler that keeps the list at full length; the loop below replaces every entry
        // once a name has failed to match.
        j = hely.size();
      }
      hely.push_back(j);
    }
    // Names that do not match leave the rows compared by position.
    if (!egyeznek) {
      for (std::size_t i = 0; i < hely.size(); ++i) hely[i] = i;
    }
  } else {
    for (std::size_t i = 0; i < v.size(); ++i) {
      // Pairing by position still compares the names: a differing one clears `egyeznek`, though
      // the rows remain comparable.
      if (v[i].nev != k[i].nev) egyeznek = false;
      hely.push_back(i);
    }
  }
  return hely;
}

namespace {

// The answer's rows in the expected column order, encoded, in its row order.
std::vector<std::string> atrendezett_kulcsok(const tabla& kapott,
                                             const std::vector<std::size_t>& hely) {
  std::vector<std::string> kulcsok;
  kulcsok.reserve(kapott.sorok().size());
  std::vector<std::string_view> ertekek;
  for (const sor_h s : kapott.sorok()) {
    ertekek.clear();
    for (ertek_bejaro b(s); !b.vege();) ertekek.push_back(b.kovetkezo());
    std::string kulcs;
    for (const std::size_t j : hely) {
      // Values are joined in expected order: with `hely` {1, 0} a row (x, y) is keyed as y, x. A
      // row that stores fewer values than the column asked for gets the code of a missing value
      // there.
      kulcs += j < ertekek.size() ? ertekek[j] : hianyzo_ertek_kodja;
    }
    kulcsok.push_back(std::move(kulcs));
  }
  return kulcsok;
}

// The comparison of two results shown on a line: their columns, and the
// rows missing and in excess (the first `legfeljebb` of each, as text).
void osszevetes_beir(halmaz_eredmeny& e, const osszevetes& o, const tabla& vart,
                     const tabla& kapott, const feladat& f) {
  e.vart_oszlopok = vart.oszlopok();
  e.kapott_oszlopok = kapott.oszlopok();
  e.oszlopok_egyeznek = o.oszlopok_egyeznek;
  e.egyeztetes = f.b.oszlopok;
  for (const sor_h s : o.hianyzo) e.hianyzo.push_back(sor_szovege(s));
  for (const sor_h s : o.folosleges) e.folosleges.push_back(sor_szovege(s));
  // The counts cover all differing rows, so they can exceed the lengths of the lists, which were
  // cut earlier.
  e.hianyzo_db = o.hianyzo_db;
  e.folosleges_db = o.folosleges_db;
}

// The line of the generated databases. An answer that failed on every given
// data set is not searched: the line gets the first one's verdict and
// message. Otherwise the search runs over databases shaped by the public
// data set (by the tables' headers alone without one: nothing of a hidden
// data set goes into a database shown), preferring a counterexample that
// shows the kind of difference the public data set showed.
halmaz_eredmeny generalt_sor(const feladat& f, const valasz_eredmeny& v) {
  halmaz_eredmeny e;
  e.nev = generalt_nev;
  e.generalt = true;
  e.maximum = f.b.generalt_pont;
  // A right and a wrong verdict both mean that the evaluation finished; one such data set is
  // enough to make the search worthwhile.
  const bool lefutott = std::any_of(v.halmazok.begin(), v.halmazok.end(), [](const auto& h) {
    return h.it == itelet::helyes || h.it == itelet::hibas;
  });
  if (!lefutott) {
    const halmaz_eredmeny& elso = v.halmazok.front();
    e.it = elso.it;
    e.uzenet = elso.uzenet;
    e.pozicio = elso.pozicio;
    return e;
  }
  elteres_fajta elonyben = elteres_fajta::barmely;
  for (const halmaz_eredmeny& h : v.halmazok) {
    if (h.rejtett || h.it != itelet::hibas) continue;
    // Rows in excess take precedence over missing ones. Without a break, the last public wrong
    // line with differing rows decides.
    if (h.folosleges_db != 0) {
      elonyben = elteres_fajta::folosleges;
    } else if (h.hianyzo_db != 0) {
      elonyben = elteres_fajta::hianyzo;
    }
  }
  const adathalmaz& elso = f.halmazok.front();
  const kornyezet minta = elso.rejtett ? csak_fejlecek(elso.k) : sajat_masolat(elso.k);
  const kifejezes_fa mfa = kifejezes_elemez(f.megoldas, minta);
  const kifejezes_fa vfa = kifejezes_elemez(v.kifejezes, minta);
  generalas_eredmeny g;
  try {
    g = generalt_ellenpelda(minta, mfa, vfa, f, elonyben);
  } catch (...) {
    // A search that fails says nothing of the answer: nothing was searched.
    kivetel_kudarca();
    // The reset leaves no counterexample and a coverage of 0 databases tried, so the line goes on
    // as one where no difference was found and gets its full points.
    g = {};
  }
  e.lefedes = g.lefedes;
  if (!g.pelda) {
    e.it = itelet::helyes;
    e.pont = e.maximum;
    return e;
  }
  e.it = itelet::hibas;
  // The comparison expects sorted results, so each is sorted here unless it already is.
  if (!g.pelda->vart.rendezett()) g.pelda->vart.rendez();
  if (!g.pelda->kapott.rendezett()) g.pelda->kapott.rendez();
  osszevetes_beir(e, osszevet(g.pelda->vart, g.pelda->kapott, f.b.oszlopok, f.b.mutatott_sorok),
                  g.pelda->vart, g.pelda->kapott, f);
  // Moved only after the comparison has been written out as text, since that comparison holds
  // handles to rows of these very tables.
  e.pelda = std::move(g.pelda);
  return e;
}

}  // namespace

osszevetes osszevet(const tabla& vart, const tabla& kapott, oszlop_egyeztetes mod,
                    std::size_t legfeljebb) {
  osszevetes o;
  const std::vector<tabla::tipus>& v = vart.oszlopok();
  const std::vector<tabla::tipus>& k = kapott.oszlopok();
  const std::vector<std::size_t> hely = oszlop_helyek(v, k, mod, o.oszlopok_egyeznek);
  // True only when each column stays in place; then the rows' own bytes serve as keys and no
  // rearranged copies are built.
  bool azonos = v.size() == k.size();
  for (std::size_t i = 0; i < hely.size(); ++i) azonos = azonos && hely[i] == i;

  std::vector<kulcsos_sor> vs;
  vs.reserve(vart.sorok().size());
  for (const sor_h s : vart.sorok()) vs.push_back({sor_bajtok(s), s});
  // Owns the rearranged keys that `ks` views. It is filled completely before the first view is
  // taken and must not change afterwards, as moving a short string would move its bytes.
  std::vector<std::string> kulcsok;
  std::vector<kulcsos_sor> ks;
  ks.reserve(kapott.sorok().size());
  if (v.size() == k.size() && !azonos) {
    kulcsok = atrendezett_kulcsok(kapott, hely);
    for (std::size_t i = 0; i < kulcsok.size(); ++i) ks.push_back({kulcsok[i], kapott.sorok()[i]});
  } else {
    for (const sor_h s : kapott.sorok()) ks.push_back({sor_bajtok(s), s});
  }
  const auto kisebb = [](const kulcsos_sor& a, const kulcsos_sor& b) {
    return kodolt_hasonlit(a.kulcs, b.kulcs) < 0;
  };
  // Rows of different widths are never matched: with 3 expected and 2 received, the merge counts 3
  // missing and 2 in excess.
  const bool osszemerheto = v.size() == k.size();
  if (osszemerheto) {
    std::sort(vs.begin(), vs.end(), kisebb);
    // Sorted again because rearranging the columns can change the row order, and the merge needs
    // both sides in the order of `kodolt_hasonlit`.
    std::sort(ks.begin(), ks.end(), kisebb);
  }
  std::size_t i = 0;
  std::size_t j = 0;
  // A merge of two sorted lists: the smaller key has no partner on the other side. Expected a, b
  // against received b, c gives a missing, b matched and c in excess.
  while (i < vs.size() || j < ks.size()) {
    int h;
    if (!osszemerheto) {
      h = i < vs.size() ? -1 : 1;
    } else if (i == vs.size()) {
      h = 1;
    } else if (j == ks.size()) {
      h = -1;
    } else {
      h = kodolt_hasonlit(vs[i].kulcs, ks[j].kulcs);
    }
    if (h == 0) {
      ++i;
      ++j;
    } else if (h < 0) {
      // Past the limit rows are still counted but not kept, so a limit of 0 yields the counts
      // alone.
      if (o.hianyzo.size() < legfeljebb) o.hianyzo.push_back(vs[i].s);
      ++o.hianyzo_db;
      ++i;
    } else {
      if (o.folosleges.size() < legfeljebb) o.folosleges.push_back(ks[j].s);
      ++o.folosleges_db;
      ++j;
    }
  }
  // Each result's rows in its own order, as a run prints them.
  std::sort(o.folosleges.begin(), o.folosleges.end(),
            [](sor_h a, sor_h b) { return sor_hasonlit(a, b) < 0; });
  // Equal rows are not enough: under columns that do not match the answer is still wrong.
  o.egyezik = o.oszlopok_egyeznek && o.hianyzo_db == 0 && o.folosleges_db == 0;
  return o;
}

valasz_eredmeny javit(const feladat& f, std::string_view kifejezes) {
  valasz_eredmeny v;
  v.kifejezes = kifejezes;
  v.maximum = f.maximum();
  // Set after the first public data set, so that later ones do not repeat its warnings.
  bool figyelmeztetve = false;
  for (const adathalmaz& h : f.halmazok) {
    halmaz_eredmeny e;
    e.nev = h.nev;
    e.rejtett = h.rejtett;
    e.maximum = h.pont;
    // Whatever this answer's evaluation stores goes with this copy.
    const kornyezet k = sajat_masolat(h.k);
    // Warnings are drawn from the public data set alone: some quote values.
    std::optional<figyelmeztetesek> fl;
    if (!figyelmeztetve && !h.rejtett) fl.emplace();
    const kifejezes_fa fa = kifejezes_elemez(v.kifejezes, k, fl ? &*fl : nullptr);
    // The address tells the first data set apart, so the rules are checked once per answer.
    if (&h == &f.halmazok.front()) v.szabalysertesek = szabalyok(fa, f.b);
    futas_eredmeny r = lefuttat(fa, k, f, fl ? &*fl : nullptr);
    if (fl) {
      v.figyelmeztetesek = figyelmeztetes_sorok(v.kifejezes, *fl);
      figyelmeztetve = true;
    }
    // A failed evaluation gets no points on this data set, but the remaining ones are still
    // graded.
    if (!r.t) {
      e.it = r.idotullepes ? itelet::idotullepes : itelet::hiba;
      e.uzenet = std::move(r.uzenet);
      e.pozicio = r.pozicio;
      v.halmazok.push_back(std::move(e));
      continue;
    }
    // The limit of 0 keeps a hidden set's rows out of the comparison; its counts are enough for
    // the verdict.
    const osszevetes o = osszevet(h.vart, *r.t, f.b.oszlopok, h.rejtett ? 0 : f.b.mutatott_sorok);
    if (o.egyezik) {
      e.it = itelet::helyes;
      e.pont = h.pont;
    } else {
      e.it = itelet::hibas;
      e.ujjlenyomat = eredmeny_ujjlenyomata(h.vart, *r.t, f.b.oszlopok);
      if (!h.rejtett) {
        osszevetes_beir(e, o, h.vart, *r.t, f);
        const kifejezes_fa mfa = kifejezes_elemez(f.megoldas, k);
        // The shrink keeps the kind of difference the whole set shows and
        // the references its data holds, so that what it leaves teaches.
        const elteres_fajta fajta = !o.oszlopok_egyeznek   ? elteres_fajta::barmely
                                    : o.folosleges_db != 0 ? elteres_fajta::folosleges
                                                           : elteres_fajta::hianyzo;
        e.pelda = ellenpelda_keres(k, mfa, fa, f, nyilvanos_elonyei(k, mfa, fa, f, fajta));
      }
    }
    v.halmazok.push_back(std::move(e));
  }
  if (!figyelmeztetve) {
    // No public data set: the warnings that the headers alone tell.
    const kornyezet k = csak_fejlecek(f.halmazok.front().k);
    figyelmeztetesek fl;
    const kifejezes_fa fa = kifejezes_elemez(v.kifejezes, k, &fl);
    // Run only for the warnings it collects; the result is dropped.
    lefuttat(fa, k, f, &fl);
    v.figyelmeztetesek = figyelmeztetes_sorok(v.kifejezes, fl);
  }
  // Added once the verdicts of all given sets are in, which it reads, and before the rules are
  // applied, so that a breach takes its points too.
  if (f.b.generalt) v.halmazok.push_back(generalt_sor(f, v));
  if (!v.szabalysertesek.empty()) {
    for (halmaz_eredmeny& e : v.halmazok) e.pont = 0;
  }
  // Summed last, from the lines as the rules left them: one breach makes the total 0, while the
  // maxima stay.
  for (const halmaz_eredmeny& e : v.halmazok) v.pont += e.pont;
  return v;
}

// Builds the same lines in the same order as a graded answer has, the generated one last if the
// task asks for it. Each keeps its maximum, 0 points and the same message.
valasz_eredmeny olvashatatlan(const feladat& f, std::string_view uzenet) {
  valasz_eredmeny v;
  v.maximum = f.maximum();
  for (const adathalmaz& h : f.halmazok) {
    halmaz_eredmeny e;
    e.nev = h.nev;
    e.rejtett = h.rejtett;
    e.maximum = h.pont;
    e.it = itelet::hiba;
    e.uzenet = uzenet;
    v.halmazok.push_back(std::move(e));
  }
  if (f.b.generalt) {
    halmaz_eredmeny e;
    e.nev = generalt_nev;
    e.generalt = true;
    e.maximum = f.b.generalt_pont;
    e.it = itelet::hiba;
    e.uzenet = uzenet;
    v.halmazok.push_back(std::move(e));
  }
  return v;
}

}  // namespace relalg
