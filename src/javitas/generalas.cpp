#include "generalas.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "ertekosztalyok.h"
#include "koztes_ertek.h"
#include "sorkod.h"
#include "uzenetek.h"

namespace relalg {

namespace {

// A difference found, the databases tried after it while a more teaching
// one is looked for, at most.
constexpr std::size_t elonyben_probak = 3000;

// One value of a cell, before it is a text: a constant of its class, or a
// value of one gap between the constants. Equal marks are equal texts, and
// different marks different texts.
struct jel {
  std::int32_t konstans = -1;
  std::uint32_t res = 0;
  std::uint32_t azonosito = 0;
  bool operator==(const jel&) const = default;
};

struct cella {
  std::uint32_t tabla;
  std::uint32_t sor;
  std::uint32_t oszlop;
  std::uint32_t osztaly;
  // The last cell of its row.
  bool sorvege;
};

// The texts a class's cells may take.
struct osztaly_ertekei {
  std::vector<std::string> konstansok;
  // Per constant: whether a data line can hold it (no comma, no line
  // break, not empty). One that cannot still bounds the gaps.
  std::vector<char> beirhato;
  // Per gap between the constants (below the first, between two, above the
  // last; one gap when no order comparison touches the class): its values,
  // sorted when `rendezett`, the teacher's first otherwise.
  std::vector<std::vector<std::string>> resek;
  // Within a gap, the order of values counts (an order comparison of two
  // columns of the class), not only their equality.
  bool rendezett = false;
};

// A class's gaps while cells are assigned: how many values of each gap are
// in use (equality only), or their order (ids, smallest first).
struct osztaly_allapot {
  std::vector<std::uint32_t> hasznalt;
  std::vector<std::vector<std::uint32_t>> sorrend;
};

class kereso {
 public:
  kereso(const kornyezet& minta, const kifejezes_fa& megoldas, const kifejezes_fa& valasz,
         const feladat& f, elteres_fajta elonyben)
      : minta_(minta),
        megoldas_(megoldas),
        valasz_(valasz),
        f_(f),
        elonyben_(elonyben),
        e_(oszlopokat_elemez(minta, megoldas, valasz, f)),
        hivatkozasok_(hivatkozasok(minta, f.b.megszoritas)),
        kikovetkeztetett_(kikovetkeztetett_hivatkozasok(minta, &e_)) {
    hatarido_ = ora::now() + std::chrono::milliseconds(f.b.generalas.ms);
    b_ = f.futas;
    b_.hatarido = hatarido_;
    elokeszit();
  }

  generalas_eredmeny keres();

 private:
  void elokeszit();
  void szintet_bejar(std::size_t k);
  void alakot_bejar(const std::vector<std::size_t>& alak);
  void lep(std::size_t i);
  void tovabb(std::size_t i);
  void levelet_nez();
  bool megszoritasok_teljesulnek() const;
  kornyezet epit() const;
  std::string ertek(std::size_t cella_i) const;

  const kornyezet& minta_;
  const kifejezes_fa& megoldas_;
  const kifejezes_fa& valasz_;
  const feladat& f_;
  const elteres_fajta elonyben_;
  const oszlop_elemzes e_;
  const std::vector<tartalmazas> hivatkozasok_;
  const std::vector<tartalmazas> kikovetkeztetett_;
  ora::time_point hatarido_;
  beallitasok b_;

  // Per table: the most rows a database gives it (none for a table neither
  // expression nor a reference reads, one for a table of which no column
  // counts), its columns that count, and the texts of those that do not
  // (one per row for a column of a declared key, so that the key holds).
  std::vector<std::size_t> felso_;
  std::vector<std::vector<std::uint32_t>> lenyeges_oszlopok_;
  std::vector<std::vector<std::vector<std::string>>> rogzitett_;
  // Declared keys whose columns all count, as column positions.
  std::vector<std::pair<std::size_t, std::vector<std::size_t>>> kulcsok_;
  std::vector<osztaly_ertekei> ertekek_;

  // The database being assigned.
  std::vector<cella> cellak_;
  std::vector<jel> jelek_;
  std::vector<osztaly_allapot> allapot_;
  std::vector<std::uint32_t> kovetkezo_azonosito_;  // per class
  std::vector<std::size_t> alak_;
  // Where each table's rows start among the cells.
  std::vector<std::size_t> tabla_eleje_;

  std::unordered_set<std::string> latott_;
  std::size_t probalt_ = 0;
  std::size_t lepesek_ = 0;
  bool leallt_ = false;
  // A gap ran out of values where the search needed one more: no bound is
  // then claimed complete.
  bool kifogyott_ = false;
  bool hibazott_ = false;

  // The difference found first, then the most teaching one after it.
  struct talalat {
    std::vector<tabla> tablak;
    int pont = -1;
  };
  std::optional<talalat> talalat_;
  std::size_t talalat_utan_ = 0;
  int legjobb_pont_ = 0;
};

void kereso::elokeszit() {
  const std::size_t tablak = minta_.tablak_list.size();
  const std::size_t k = f_.b.generalas.sorok;
  felso_.assign(tablak, 0);
  lenyeges_oszlopok_.assign(tablak, {});
  rogzitett_.assign(tablak, {});
  std::vector<std::vector<char>> kulcsban(tablak);
  for (std::size_t t = 0; t < tablak; ++t) {
    kulcsban[t].assign(minta_.tablak_list[t].oszlopok().size(), 0);
  }
  for (const kulcs_megszoritas& m : f_.b.megszoritas.kulcsok) {
    const std::ptrdiff_t t = minta_.keres(m.tabla);
    if (t < 0) continue;
    const auto ti = static_cast<std::size_t>(t);
    std::vector<std::size_t> oszlopok;
    bool mind_lenyeges = true;
    for (const std::string& nev : m.oszlopok) {
      const std::size_t o = oszlop_helye(minta_.tablak_list[ti].oszlopok(), nev);
      if (o >= kulcsban[ti].size()) continue;
      oszlopok.push_back(o);
      kulcsban[ti][o] = 1;
      if (e_.lenyeges[e_.azonosito(ti, o)] == 0) mind_lenyeges = false;
    }
    // A key with a column that counts for nothing holds by itself: that
    // column takes a different text in each row.
    if (mind_lenyeges && !oszlopok.empty()) kulcsok_.emplace_back(ti, std::move(oszlopok));
  }

  // The public data's values, per base column.
  std::vector<std::vector<std::string>> nyilvanos(e_.lenyeges.size());
  for (std::size_t t = 0; t < tablak; ++t) {
    const tabla& tb = minta_.tablak_list[t];
    const std::size_t oszlopszam = tb.oszlopok().size();
    std::size_t n = 0;
    for (const sor_h s : tb.sorok()) {
      if (++n > 1000) break;
      for (std::size_t o = 0; o < oszlopszam; ++o) {
        std::string v;
        ertek_dekodol(kodolt_adat(s, o), v);
        nyilvanos[e_.azonosito(t, o)].push_back(std::move(v));
      }
    }
  }

  for (std::size_t t = 0; t < tablak; ++t) {
    const std::size_t oszlopszam = minta_.tablak_list[t].oszlopok().size();
    rogzitett_[t].resize(oszlopszam);
    for (std::size_t o = 0; o < oszlopszam; ++o) {
      const std::uint32_t x = e_.azonosito(t, o);
      if (e_.lenyeges[x] != 0) {
        lenyeges_oszlopok_[t].push_back(static_cast<std::uint32_t>(o));
      } else {
        std::vector<std::string> sajat = nyilvanos[x];
        std::sort(sajat.begin(), sajat.end());
        sajat.erase(std::unique(sajat.begin(), sajat.end()), sajat.end());
        rogzitett_[t][o] =
            koztes_ertekek(std::nullopt, std::nullopt, kulcsban[t][o] != 0 ? k : 1, sajat, {});
        if (rogzitett_[t][o].empty()) rogzitett_[t][o].push_back("0");
      }
    }
    if (e_.hasznalt[t] != 0)
      felso_[t] = lenyeges_oszlopok_[t].empty() ? std::min<std::size_t>(k, 1) : k;
  }

  // Per class: the constants, the gaps and their values, as many as the
  // class's cells can need.
  ertekek_.resize(e_.osztalyok.size());
  for (std::size_t c = 0; c < e_.osztalyok.size(); ++c) {
    const ertekosztaly& o = e_.osztalyok[c];
    osztaly_ertekei& v = ertekek_[c];
    std::size_t kell = 0;
    std::vector<std::string> elonyben;
    for (const std::uint32_t x : o.oszlopok) {
      if (e_.lenyeges[x] == 0) continue;
      const auto t = static_cast<std::size_t>(
          std::upper_bound(e_.eltolas.begin(), e_.eltolas.end(), x) - e_.eltolas.begin() - 1);
      kell += felso_[t];
      elonyben.insert(elonyben.end(), nyilvanos[x].begin(), nyilvanos[x].end());
    }
    if (kell == 0) continue;
    std::sort(elonyben.begin(), elonyben.end());
    elonyben.erase(std::unique(elonyben.begin(), elonyben.end()), elonyben.end());
    v.konstansok = o.konstansok;
    for (const std::string& konstans : v.konstansok) {
      const bool jo = !konstans.empty() && konstans.find_first_of(",\r\n") == std::string::npos;
      v.beirhato.push_back(jo ? 1 : 0);
    }
    v.rendezett = o.rendezes_oszlopok_kozt;
    if (!o.rendezes_konstanssal && !o.rendezes_oszlopok_kozt) {
      v.resek.push_back(koztes_ertekek(std::nullopt, std::nullopt, kell, elonyben, o.konstansok));
      continue;
    }
    const std::size_t m = o.konstansok.size();
    for (std::size_t g = 0; g <= m; ++g) {
      std::optional<std::string> also;
      std::optional<std::string> felso;
      if (g > 0) also = o.konstansok[g - 1];
      if (g < m) felso = o.konstansok[g];
      v.resek.push_back(koztes_ertekek(also, felso, kell, elonyben, {}));
      // A gap's values in order: the i-th smallest value used is the i-th.
      if (v.rendezett) std::sort(v.resek.back().begin(), v.resek.back().end());
    }
  }
}

std::string kereso::ertek(std::size_t i) const {
  const jel& j = jelek_[i];
  const osztaly_ertekei& v = ertekek_[cellak_[i].osztaly];
  if (j.konstans >= 0) return v.konstansok[static_cast<std::size_t>(j.konstans)];
  if (!v.rendezett) return v.resek[j.res][j.azonosito];
  const std::vector<std::uint32_t>& s = allapot_[cellak_[i].osztaly].sorrend[j.res];
  const auto hely =
      static_cast<std::size_t>(std::find(s.begin(), s.end(), j.azonosito) - s.begin());
  return v.resek[j.res][hely];
}

kornyezet kereso::epit() const {
  kornyezet k;
  std::size_t i = 0;
  for (std::size_t t = 0; t < minta_.tablak_list.size(); ++t) {
    const tabla& m = minta_.tablak_list[t];
    tabla uj(k.tar);
    uj.set_nev(m.nev());
    uj.oszlopokat_allit(m.oszlopok());
    uj.set_meret(static_cast<std::int32_t>(m.oszlopok().size()));
    std::vector<std::string> sor(m.oszlopok().size());
    for (std::size_t r = 0; r < alak_[t]; ++r) {
      for (std::size_t o = 0; o < sor.size(); ++o) {
        const auto& rogzitett = rogzitett_[t][o];
        if (!rogzitett.empty()) sor[o] = rogzitett[std::min(r, rogzitett.size() - 1)];
      }
      for (const std::uint32_t o : lenyeges_oszlopok_[t]) sor[o] = ertek(i++);
      uj.add_sor_in_list(sor);
    }
    k.tabla_hozzaad(std::move(uj));
  }
  return k;
}

bool kereso::megszoritasok_teljesulnek() const {
  const auto jele = [&](std::size_t t, std::size_t r, std::size_t o) -> const jel& {
    const auto& l = lenyeges_oszlopok_[t];
    const auto p = static_cast<std::size_t>(std::find(l.begin(), l.end(), o) - l.begin());
    return jelek_[tabla_eleje_[t] + r * l.size() + p];
  };
  for (const auto& [t, oszlopok] : kulcsok_) {
    for (std::size_t r = 0; r < alak_[t]; ++r) {
      for (std::size_t q = r + 1; q < alak_[t]; ++q) {
        bool egyezik = true;
        for (const std::size_t o : oszlopok) egyezik = egyezik && jele(t, r, o) == jele(t, q, o);
        if (egyezik) return false;
      }
    }
  }
  for (const tartalmazas& h : hivatkozasok_) {
    for (std::size_t r = 0; r < alak_[h.tabla]; ++r) {
      bool van = false;
      for (std::size_t q = 0; q < alak_[h.cel] && !van; ++q) {
        bool egyezik = true;
        for (std::size_t i = 0; i < h.oszlopok.size(); ++i) {
          egyezik = egyezik && jele(h.tabla, r, h.oszlopok[i]) == jele(h.cel, q, h.cel_oszlopok[i]);
        }
        van = egyezik;
      }
      if (!van) return false;
    }
  }
  return true;
}

void kereso::levelet_nez() {
  if (!megszoritasok_teljesulnek()) return;
  const kornyezet k = epit();
  // The same database reached with its rows in another order is tried once.
  std::string kulcs;
  for (const tabla& t : k.tablak_list) {
    std::vector<std::string_view> sorok;
    for (const sor_h s : t.sorok()) sorok.push_back(sor_bajtok(s));
    std::sort(sorok.begin(), sorok.end());
    for (const std::string_view s : sorok) {
      kulcs += s;
      kulcs += '\x01';
    }
    kulcs += '\x02';
  }
  if (!latott_.insert(std::move(kulcs)).second) return;
  // The clock is read every 16 databases: each evaluation stops at the
  // deadline by itself.
  if (probalt_ >= f_.b.generalas.adatbazisok || (probalt_ % 16 == 0 && ora::now() >= hatarido_)) {
    leallt_ = true;
    return;
  }
  ++probalt_;
  if (talalat_) ++talalat_utan_;
  try {
    // A database on which either fails shows no difference, nor are the
    // two the same there: no bound is then claimed.
    const std::optional<tabla> v = rendezett_eredmeny(megoldas_, k, b_);
    if (!v) {
      hibazott_ = true;
      return;
    }
    const std::optional<tabla> a = rendezett_eredmeny(valasz_, k, b_);
    if (!a) {
      hibazott_ = true;
      return;
    }
    const osszevetes o = osszevet(*v, *a, f_.b.oszlopok, 0);
    if (o.egyezik) return;
    // Extra rows when the answer had extra rows, and the references the
    // teacher's data keeps, count towards a counterexample that teaches.
    int pont = 0;
    if (elonyben_ != elteres_fajta::barmely && mutatja(o, elonyben_)) pont += 2;
    if (std::all_of(kikovetkeztetett_.begin(), kikovetkeztetett_.end(),
                    [&](const tartalmazas& h) { return tartalmazas_teljesul(h, k.tablak_list); })) {
      pont += 1;
    }
    if (!talalat_ || pont > talalat_->pont) talalat_ = talalat{k.tablak_list, pont};
    if (talalat_->pont >= legjobb_pont_) leallt_ = true;
  } catch (const idotullepes_hiba&) {
    leallt_ = true;
  }
  if (talalat_ && talalat_utan_ >= elonyben_probak) leallt_ = true;
}

void kereso::tovabb(std::size_t i) {
  const cella& c = cellak_[i];
  if (c.sorvege && c.sor > 0) {
    // A row equal to one before it: a smaller database has these rows.
    const std::size_t szel = lenyeges_oszlopok_[c.tabla].size();
    const std::size_t eleje = i + 1 - szel;
    for (std::size_t r = 0; r < c.sor; ++r) {
      const std::size_t masik = tabla_eleje_[c.tabla] + r * szel;
      if (std::equal(jelek_.begin() + static_cast<std::ptrdiff_t>(masik),
                     jelek_.begin() + static_cast<std::ptrdiff_t>(masik + szel),
                     jelek_.begin() + static_cast<std::ptrdiff_t>(eleje))) {
        return;
      }
    }
  }
  lep(i + 1);
}

void kereso::lep(std::size_t i) {
  if (leallt_) return;
  // Assignments skipped before evaluation (rows repeated, constraints
  // broken) cost time too: the clock is read every 1024 steps.
  if (++lepesek_ % 1024 == 0 && ora::now() >= hatarido_) {
    leallt_ = true;
    return;
  }
  if (i == cellak_.size()) {
    levelet_nez();
    return;
  }
  const std::uint32_t osztaly = cellak_[i].osztaly;
  const osztaly_ertekei& v = ertekek_[osztaly];
  osztaly_allapot& a = allapot_[osztaly];
  for (std::size_t k = 0; k < v.konstansok.size() && !leallt_; ++k) {
    if (v.beirhato[k] == 0) continue;
    jelek_[i] = {static_cast<std::int32_t>(k), 0, 0};
    tovabb(i);
  }
  for (std::uint32_t g = 0; g < v.resek.size() && !leallt_; ++g) {
    const std::size_t van = v.resek[g].size();
    if (!v.rendezett) {
      // Equality alone: a value used already, or the next new one.
      for (std::uint32_t j = 0; j < a.hasznalt[g] && !leallt_; ++j) {
        jelek_[i] = {-1, g, j};
        tovabb(i);
      }
      if (leallt_) return;
      if (a.hasznalt[g] < van) {
        jelek_[i] = {-1, g, a.hasznalt[g]};
        ++a.hasznalt[g];
        tovabb(i);
        --a.hasznalt[g];
      } else {
        kifogyott_ = true;
      }
      continue;
    }
    // Order counts: equal to a value used already, or a new one in any
    // place among them (each order of the values arises once).
    std::vector<std::uint32_t>& s = a.sorrend[g];
    for (std::size_t j = 0; j < s.size() && !leallt_; ++j) {
      jelek_[i] = {-1, g, s[j]};
      tovabb(i);
    }
    if (leallt_) return;
    if (s.size() < van) {
      const std::uint32_t uj = kovetkezo_azonosito_[osztaly]++;
      for (std::size_t hely = 0; hely <= s.size() && !leallt_; ++hely) {
        s.insert(s.begin() + static_cast<std::ptrdiff_t>(hely), uj);
        jelek_[i] = {-1, g, uj};
        tovabb(i);
        s.erase(s.begin() + static_cast<std::ptrdiff_t>(hely));
      }
      --kovetkezo_azonosito_[osztaly];
    } else {
      kifogyott_ = true;
    }
  }
}

void kereso::alakot_bejar(const std::vector<std::size_t>& alak) {
  alak_ = alak;
  cellak_.clear();
  tabla_eleje_.assign(alak.size(), 0);
  for (std::size_t t = 0; t < alak.size(); ++t) {
    tabla_eleje_[t] = cellak_.size();
    const auto& l = lenyeges_oszlopok_[t];
    for (std::size_t r = 0; r < alak[t]; ++r) {
      for (std::size_t p = 0; p < l.size(); ++p) {
        cellak_.push_back({static_cast<std::uint32_t>(t), static_cast<std::uint32_t>(r), l[p],
                           e_.osztalya[e_.azonosito(t, l[p])], p + 1 == l.size()});
      }
    }
  }
  jelek_.assign(cellak_.size(), jel{});
  allapot_.assign(ertekek_.size(), {});
  kovetkezo_azonosito_.assign(ertekek_.size(), 0);
  for (std::size_t c = 0; c < ertekek_.size(); ++c) {
    allapot_[c].hasznalt.assign(ertekek_[c].resek.size(), 0);
    allapot_[c].sorrend.assign(ertekek_[c].resek.size(), {});
  }
  lep(0);
}

void kereso::szintet_bejar(std::size_t k) {
  // Every shape of the level: rows per table at most k (and at most what
  // the table may have), at least one table with exactly k; fewest rows in
  // all first. Made one at a time (a task of many tables has more shapes
  // than the budget could ever try).
  const std::size_t n = felso_.size();
  std::vector<std::size_t> felso(n);
  std::size_t legfeljebb = 0;
  for (std::size_t t = 0; t < n; ++t) {
    felso[t] = std::min(k, felso_[t]);
    legfeljebb += felso[t];
  }
  // The most rows the tables from `t` on may have together.
  std::vector<std::size_t> utana(n + 1, 0);
  for (std::size_t t = n; t-- > 0;) utana[t] = utana[t + 1] + felso[t];
  std::vector<std::size_t> alak(n, 0);
  const auto bejar = [&](const auto& onmaga, std::size_t t, std::size_t maradek, bool van_k) {
    if (leallt_) return;
    if (t == n) {
      if (maradek == 0 && (k == 0 || van_k)) alakot_bejar(alak);
      return;
    }
    if (maradek > utana[t]) return;
    for (std::size_t r = 0; r <= std::min(felso[t], maradek) && !leallt_; ++r) {
      alak[t] = r;
      onmaga(onmaga, t + 1, maradek - r, van_k || (r == k && k > 0));
    }
    alak[t] = 0;
  };
  for (std::size_t osszes = k; osszes <= legfeljebb && !leallt_; ++osszes)
    bejar(bejar, 0, osszes, false);
}

generalas_eredmeny kereso::keres() {
  generalas_eredmeny r;
  legjobb_pont_ = (elonyben_ != elteres_fajta::barmely ? 2 : 0) + 1;
  // The positive bound: the most rows of a table one conjunctive query
  // reads; searching every database to that many rows per table decides
  // equivalence (with declared references no such bound holds).
  std::size_t korlat = 0;
  for (std::size_t t = 0; t < felso_.size(); ++t) {
    if (e_.hasznalt[t] != 0) korlat = std::max(korlat, e_.korlat[t]);
  }
  const bool pozitiv = e_.pozitiv && hivatkozasok_.empty();
  std::optional<std::size_t> kesz;
  for (std::size_t k = 0; k <= f_.b.generalas.sorok; ++k) {
    szintet_bejar(k);
    if (leallt_) break;
    kesz = k;
    // Past the bound nothing can differ; a difference found goes on to the
    // next level for a more teaching one all the same.
    if (pozitiv && !kifogyott_ && !hibazott_ && k >= korlat && !talalat_) break;
  }

  r.lefedes.probalt = probalt_;
  if (talalat_) {
    kornyezet alap;
    for (const tabla& t : talalat_->tablak) {
      tabla c = t;
      c.tomorit(alap.tar);
      alap.tabla_hozzaad(std::move(c));
    }
    ellenpelda_elonyok el;
    el.fajta = elonyben_;
    el.hivatkozasok = kikovetkeztetett_;
    el.hivatkozasok.insert(el.hivatkozasok.end(), hivatkozasok_.begin(), hivatkozasok_.end());
    // Made 1-minimal; the rows left are evaluated once more, and shown only
    // when the two differ there again.
    r.pelda = ellenpelda_keres(alap, megoldas_, valasz_, f_, el);
    r.lefedes.mit = lefedes::probalt;
    return r;
  }
  if (kifogyott_ || hibazott_ || !kesz) {
    r.lefedes.mit = lefedes::probalt;
  } else if (pozitiv && *kesz >= korlat) {
    r.lefedes.mit = lefedes::minden_adatbazis;
    r.lefedes.k = *kesz;
  } else if (*kesz >= 1) {
    r.lefedes.mit = lefedes::legfeljebb_k;
    r.lefedes.k = *kesz;
  } else {
    r.lefedes.mit = lefedes::probalt;
  }
  return r;
}

}  // namespace

generalas_eredmeny generalt_ellenpelda(const kornyezet& minta, const kifejezes_fa& megoldas,
                                       const kifejezes_fa& valasz, const feladat& f,
                                       elteres_fajta elonyben) {
  if (megoldas.hiba || valasz.hiba) return {};
  kereso k(minta, megoldas, valasz, f, elonyben);
  return k.keres();
}

ellenpelda_elonyok nyilvanos_elonyei(const kornyezet& minta, const kifejezes_fa& megoldas,
                                     const kifejezes_fa& valasz, const feladat& f,
                                     elteres_fajta elonyben) {
  ellenpelda_elonyok el;
  el.fajta = elonyben;
  if (!megoldas.hiba && !valasz.hiba) {
    const oszlop_elemzes e = oszlopokat_elemez(minta, megoldas, valasz, f);
    el.hivatkozasok = kikovetkeztetett_hivatkozasok(minta, &e);
  }
  const std::vector<tartalmazas> h = hivatkozasok(minta, f.b.megszoritas);
  el.hivatkozasok.insert(el.hivatkozasok.end(), h.begin(), h.end());
  return el;
}

}  // namespace relalg
