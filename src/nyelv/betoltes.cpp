#include "betoltes.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "parhuzamos.h"
#include "utf8.h"
#include "uzenetek.h"

namespace relalg {

std::string parancsok(sorolvaso& be) {
  std::string_view sor;
  if (!be.kovetkezo(sor)) return {};
  return std::string(bajtsorrend_nelkul(sor));
}

bool definicionak_latszik(std::string_view sor) {
  const std::size_t nyito = sor.find('(');
  if (nyito == 0 || nyito == std::string_view::npos || !sor.ends_with(')')) return false;
  const std::string_view nev = sor.substr(0, nyito);
  if (nev.find_first_of(", ") != std::string_view::npos) return false;
  std::string_view oszlopok = sor.substr(nyito + 1, sor.size() - nyito - 2);
  // Every column "name type", the type one of the words of a schema.
  while (!oszlopok.empty()) {
    const std::size_t vesszo = std::min(oszlopok.find(','), oszlopok.size());
    std::string_view o = oszlopok.substr(0, vesszo);
    oszlopok.remove_prefix(std::min(vesszo + 1, oszlopok.size()));
    while (o.starts_with(' ')) o.remove_prefix(1);
    const std::size_t szokoz = o.find(' ');
    if (szokoz == 0 || szokoz == std::string_view::npos) return false;
    std::string tipus(o.substr(szokoz + 1));
    for (char& c : tipus) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    const std::size_t zarojel = tipus.find('(');
    const std::string alap = tipus.substr(0, zarojel);
    constexpr std::string_view tipusok[] = {"int",  "integer", "char",    "varchar", "text",
                                            "real", "float",   "double",  "decimal", "numeric",
                                            "date", "bool",    "boolean", "string"};
    bool ismert = false;
    for (const std::string_view t : tipusok) ismert = ismert || alap == t;
    if (!ismert) return false;
  }
  return true;
}

std::string tobbsoros_kifejezes(std::string_view kifejezes, std::string_view masodik) {
  const auto db = [](std::string_view s, char c) { return std::count(s.begin(), s.end(), c); };
  if (masodik.empty() || db(kifejezes, '(') <= db(kifejezes, ')')) return {};
  if (db(masodik, ')') <= db(masodik, '(') || definicionak_latszik(masodik)) return {};
  return std::string(uzenet::tobbsoros_kifejezes);
}

void masodik_sor_ellenoriz(std::string_view masodik, std::string_view harmadik,
                           figyelmeztetesek& f) {
  // Line 2 that looks like a definition, followed by a line that is not a
  // definition (a data line, read as the first table's definition): the
  // empty line 2 was forgotten. With line 3 empty or a definition, line 2
  // is a note and the tables begin where they should.
  if (!definicionak_latszik(masodik) || harmadik.empty() || definicionak_latszik(harmadik)) return;
  f.hozzaad(0, 2, uzenet::masodik_sor_definicio(masodik));
}

void ismetlodo_tablat_jelez(std::string_view nev, std::size_t elso_sor, std::size_t sorszam,
                            figyelmeztetesek& f) {
  f.hozzaad(0, sorszam, uzenet::ismetlodo_tabla(nev, elso_sor));
}

namespace {

// A definition line's name that ends in a blank: the expression must then
// name the table with the blank.
void tablanev_ellenoriz(const tabla& t, std::size_t sorszam, figyelmeztetesek& f) {
  if (!t.nev().ends_with(' ')) return;
  std::string_view javaslat = t.nev();
  while (javaslat.ends_with(' ')) javaslat.remove_suffix(1);
  f.hozzaad(0, sorszam, uzenet::tablanev_szokozzel(t.nev(), javaslat));
}

// A data line (of a table of several columns) without a comma, but with tabs
// or semicolons: all of it is the first value.
bool elvalaszto_gyanus(std::string_view sor) {
  return sor.find(',') == std::string_view::npos &&
         sor.find_first_of("\t;") != std::string_view::npos;
}

// A definition line that is no definition: no "(" or a comma in the name
// (a data line after an empty line inside a table), or a column without its
// type ("A(x, y)").
void definiciot_ellenoriz(std::string_view def, std::size_t sorszam, figyelmeztetesek& f) {
  if (definicionak_latszik(def)) return;
  const std::size_t nyito = def.find('(');
  if (nyito == std::string_view::npos || def.substr(0, nyito).find(',') != std::string_view::npos) {
    // Line 3 after a line 2 that was the definition: said already.
    if (sorszam == 3 && !f.lista.empty() && f.lista.back().sor == 2) return;
    f.hozzaad(0, sorszam, uzenet::definicio_adatsor(def));
    return;
  }
  if (!def.ends_with(')')) return;
  // Columns each of one word: the types are missing.
  const std::string_view oszlopok = def.substr(nyito + 1, def.size() - nyito - 2);
  if (oszlopok.empty()) return;
  std::size_t p = 0;
  while (p < oszlopok.size()) {
    std::size_t v = std::min(oszlopok.find(',', p), oszlopok.size());
    std::string_view o = oszlopok.substr(p, v - p);
    while (o.starts_with(' ')) o.remove_prefix(1);
    while (o.ends_with(' ')) o.remove_suffix(1);
    if (!o.empty() && o.find(' ') != std::string_view::npos) return;
    p = v + 1;
  }
  f.hozzaad(0, sorszam, uzenet::tipus_nelkuli_definicio(def));
}

// What a data line shows that loading does not: the next table's definition
// (the empty line before it is missing), more values than the table has
// columns (the rest is dropped: decimal commas?), fewer (the values fill the
// first columns: one was left out), a value ending in a blank. Each kind once
// per table.
struct adatsor_figyelo {
  bool definicio = false;
  bool tobb_ertek = false;
  bool kevesebb_ertek = false;
  bool zaro_szokoz = false;

  void nez(std::string_view sor, std::size_t sorszam, std::size_t oszlopok, figyelmeztetesek& f) {
    if (!definicio && definicionak_latszik(sor)) {
      definicio = true;
      f.hozzaad(0, sorszam, uzenet::adatsor_definicio(sor));
      return;
    }
    // The values as loading cuts them: up to a comma, then every blank
    // and comma skipped.
    std::size_t ertekek = 0;
    bool szokozos = false;
    std::size_t p = 0;
    while (p < sor.size()) {
      const std::size_t v = std::min(sor.find(',', p), sor.size());
      if (ertekek < oszlopok && v > p && (sor[v - 1] == ' ' || sor[v - 1] == '\t')) {
        szokozos = true;
      }
      ++ertekek;
      p = v;
      while (p < sor.size() && (sor[p] == ' ' || sor[p] == ',')) ++p;
    }
    if (!tobb_ertek && oszlopok > 0 && ertekek > oszlopok) {
      tobb_ertek = true;
      f.hozzaad(0, sorszam, uzenet::tobb_ertek(sor, ertekek, oszlopok));
    }
    // Values separated by commas, but fewer fields than columns: a line
    // with as many commas as fields, some of them empty ("1, 2,"), asks for
    // the empty values, and one without a comma (a single value, or other
    // separators, told about elsewhere) may mean the rest empty.
    const auto vesszok = static_cast<std::size_t>(std::count(sor.begin(), sor.end(), ','));
    if (!kevesebb_ertek && ertekek < oszlopok && vesszok > 0 && vesszok + 1 < oszlopok) {
      kevesebb_ertek = true;
      f.hozzaad(0, sorszam, uzenet::kevesebb_ertek(sor, ertekek, oszlopok));
    }
    if (!zaro_szokoz && szokozos) {
      zaro_szokoz = true;
      f.hozzaad(0, sorszam, uzenet::zaro_szokoz(sor));
    }
  }
};

// Lines read on one thread before the rest of a table is parsed on several:
// small tables never pay for threads.
constexpr std::size_t soros_sorok = parhuzamos_kuszob;
// The first block of each thread's arena: large enough to be mapped on its
// own and handed back to the system when the run is done (smaller blocks come
// from the threads' heaps, which keep what is freed).
constexpr std::size_t tarolo_elso_blokk = std::size_t{2} << 20;
// The fewest rows of a run of a large table (see tabla_beolvas).
constexpr std::size_t futam_sorai = std::size_t{1} << 17;
// The bytes of data lines parsed on several threads at a time.
constexpr std::size_t csomag_bajtjai = std::size_t{1} << 20;

// Data lines parsed on several threads, a block of the input at a time:
// each thread splits a share of the block's bytes into lines and parses
// them into an arena of its own, kept until the table has been copied to
// the run's arena. The first empty line ends the table: what follows it is
// left for the next table.
class csomagolo {
 public:
  explicit csomagolo(unsigned szalak)
      : szalak_(szalak), tarolok_(szalak), munkak_(szalak), reszek_(szalak) {
    // Each arena will hold many rows: huge-page blocks from the start.
    for (auto& t : tarolok_) t = std::make_unique<tarolo>(tarolo_elso_blokk);
  }

  // Fresh arenas for the rows parsed from now on; the old ones are released
  // (the rows in them must have been copied elsewhere by then).
  void uj_tarolok() { tarolokat_atad(); }
  // From now on `szalak` threads, in fresh arenas (see uj_tarolok).
  void szalakat_allit(unsigned szalak) {
    szalak_ = szalak;
    tarolok_.resize(szalak);
    munkak_.resize(szalak);
    reszek_.resize(szalak);
    uj_tarolok();
  }
  // The same, the old arenas handed to the caller instead.
  std::vector<std::unique_ptr<tarolo>> tarolokat_atad() {
    std::vector<std::unique_ptr<tarolo>> regiek(szalak_);
    for (std::size_t j = 0; j < szalak_; ++j) {
      regiek[j] = std::exchange(tarolok_[j], std::make_unique<tarolo>(tarolo_elso_blokk));
    }
    return regiek;
  }

  // Parses the whole lines of `blokk` (as sorolvaso::elore gives them) up to
  // the first empty one into new last rows of `t`, in order. Returns the
  // bytes of those lines, and sets `ures` when an empty line ended them.
  std::size_t feldolgoz(std::string_view blokk, tabla& t, bool& ures) {
    const std::size_t n = blokk.size();
    const std::int32_t meret = t.get_meret();
    parhuzamosan(szalak_, szalak_, [&](std::size_t j) {
      resz& r = reszek_[j];
      r.sorok.clear();
      r.ures = SIZE_MAX;
      // A share begins at the first line that begins within it.
      const std::size_t eleje = sor_eleje(blokk, j * n / szalak_);
      const std::size_t vege = sor_eleje(blokk, (j + 1) * n / szalak_);
      std::size_t p = eleje;
      while (p < vege) {
        const void* lf = std::memchr(blokk.data() + p, '\n', vege - p);
        // A last line without a line feed (the end of the input) is read
        // as it stands, a carriage return included.
        std::size_t sor_vege =
            lf == nullptr ? vege
                          : static_cast<std::size_t>(static_cast<const char*>(lf) - blokk.data());
        const std::size_t kov = lf == nullptr ? vege : sor_vege + 1;
        if (lf != nullptr && sor_vege > p && blokk[sor_vege - 1] == '\r') --sor_vege;
        if (lf != nullptr && sor_vege == p) {
          r.ures = p;
          break;
        }
        r.sorok.push_back(
            sor_kodol(blokk.substr(p, sor_vege - p), meret, munkak_[j], *tarolok_[j]));
        p = kov;
      }
    });
    sorlista sorok = t.sorokat_kivesz();
    std::size_t hasznalt = n;
    ures = false;
    for (const resz& r : reszek_) {
      sorok.insert(sorok.end(), r.sorok.begin(), r.sorok.end());
      if (r.ures != SIZE_MAX) {
        hasznalt = r.ures;
        ures = true;
        break;
      }
    }
    t.sorokat_allit(std::move(sorok));
    return hasznalt;
  }

 private:
  // Where the first line that begins at `p` or after it begins.
  static std::size_t sor_eleje(std::string_view blokk, std::size_t p) {
    if (p == 0 || p >= blokk.size()) return std::min(p, blokk.size());
    const void* lf = std::memchr(blokk.data() + p - 1, '\n', blokk.size() - (p - 1));
    return lf == nullptr
               ? blokk.size()
               : static_cast<std::size_t>(static_cast<const char*>(lf) - blokk.data()) + 1;
  }

  struct resz {
    std::vector<sor_h> sorok;
    // Where the share's first empty line begins, if it has one.
    std::size_t ures = SIZE_MAX;
  };
  unsigned szalak_;
  std::vector<std::unique_ptr<tarolo>> tarolok_;
  std::vector<std::string> munkak_;
  std::vector<resz> reszek_;
};

// One table's loading (see tabla_beolvas): its rows, the runs made of them
// so far, and the overlap of parsing one run with sorting the one before.
class tabla_toltes {
 public:
  tabla_toltes(std::string_view def, kornyezet& k, unsigned szalak)
      : k_(k), szalak_(szalak), szal_db_(szalszam(szalak)), rendezo_szalak_(szal_db_ / 2) {
    t_.set_def(def);
    atfedve_ = rendezo_szalak_ != 0;
  }

  const tabla& t() const { return t_; }

  // The data lines, one by one, up to an empty line or the end of the
  // input (`vege` tells which); past the first lines of a large table, in
  // blocks parsed on several threads. With `f`, the first lines are looked
  // at for warnings.
  void sorokat_olvas(sorolvaso& be, bool& vege, std::size_t& sorszam, figyelmeztetesek* f) {
    // The first rows of each table are looked at: one who writes decimal
    // commas or forgets an empty line does so early, and the rest then costs
    // nothing.
    constexpr std::size_t nezett_sorok = 1024;
    static_assert(nezett_sorok <= soros_sorok, "the lines looked at are read one by one");
    std::size_t nezendo = f == nullptr ? 0 : nezett_sorok;
    adatsor_figyelo adatsorok;
    // Judged on the first rows of each table: one who separates values with
    // tabs does so from the first row on, and the rest then costs nothing.
    constexpr std::size_t vizsgalt_sorok = 16;
    std::size_t vizsgalando = f == nullptr || t_.get_meret() < 2 ? 0 : vizsgalt_sorok;
    std::string_view sor;
    vege = true;
    // Past the first lines of a large table, lines are gathered and parsed
    // on several threads.
    std::size_t soros = szal_db_ <= 1 ? SIZE_MAX : soros_sorok;
    while (be.kovetkezo(sor)) {
      ++sorszam;
      if (sor.empty()) {
        vege = false;
        break;
      }
      if (nezendo != 0) {
        --nezendo;
        adatsorok.nez(sor, sorszam, t_.oszlopok().size(), *f);
      }
      if (vizsgalando != 0 && (--vizsgalando, elvalaszto_gyanus(sor))) {
        vizsgalando = 0;
        f->hozzaad(0, sorszam, uzenet::adatsor_vesszo_nelkul(sor, t_.oszlopok()[0].nev));
      }
      t_.add_sor(sor);
      if (t_.sorok().size() >= futam_hatar_) futam_lezar();
      if (--soros != 0) continue;
      // The lines checked for warnings lie before this point.
      if (!csomag_) csomag_.emplace(szal_db_ - rendezo_szalak_);
      blokkonkent_olvas(be, sorszam);
    }
  }

  // The table: its rows sorted, without repeats, in the run's arena.
  tabla kesz() {
    hatter_bevar();
    if (futamok_.empty()) {
      t_.rendez(szalak_);
      t_.tomorit(k_.tar, szalak_);
      return std::move(t_);
    }
    if (!t_.sorok().empty()) futam_lezar_itt();
    kulcsok_.reset();
    t_.futamokbol(futamok_, k_.tar, szalak_);
    return std::move(t_);
  }

 private:
  // A run in the background: its rows sorted and copied to the run's arena
  // on a thread of their own.
  struct hatter_futam {
    tabla sorok;
    // The arenas of the run's rows, until they are copied.
    std::vector<std::unique_ptr<tarolo>> tarolok;
    std::vector<tabla::futam> kesz;
    // Last, so that the task is waited for before the rest goes.
    std::optional<hatterben> feladat;
  };

  // The rest of a large table: blocks of whole lines, each parsed on several
  // threads, until an empty line or the end of the input; a run is closed
  // whenever the rows reach futam_hatar_. Kept apart from the line-by-line
  // loop, which small tables run alone.
  [[gnu::noinline]] void blokkonkent_olvas(sorolvaso& be, std::size_t& sorszam) {
    bool ures = false;
    while (!ures) {
      const std::string_view blokk = be.elore(csomag_bajtjai);
      if (blokk.empty()) break;
      const std::size_t sorok_elotte = t_.sorok().size();
      be.lep(csomag_->feldolgoz(blokk, t_, ures));
      sorszam += t_.sorok().size() - sorok_elotte;
      if (t_.sorok().size() >= futam_hatar_) futam_lezar();
    }
  }

  // The rows read so far become runs, sorted and stored in the run's arena
  // here and now.
  void futam_lezar_itt() {
    for (tabla::futam& uj : t_.futamokba(*k_.tar, szalak_, *kulcsok_)) {
      korabbi_sorok_ += uj.sorok;
      futamok_.push_back(std::move(uj));
    }
    if (csomag_) csomag_->uj_tarolok();
    futam_hatar_ = std::max(futam_sorai, korabbi_sorok_ / 8);
  }

  void hatter_bevar() {
    if (!hatter_) return;
    hatter_->feladat->bevar();
    for (tabla::futam& uj : hatter_->kesz) futamok_.push_back(std::move(uj));
    hatter_.reset();
  }

  // On several threads, a run is sorted and copied to the run's arena on
  // half of them while the lines of the next run are parsed on the others:
  // the two steps overlap instead of waiting for each other, each on fewer
  // threads, where it loses less to them. That pays while parsing a run
  // takes about as long as sorting one: once the parsing has waited for the
  // sort a quarter of its own time or more (short rows, values sharing
  // their first bytes), the rest of the table is read without the overlap,
  // each step on every thread. The rows are the same either way.
  void futam_lezar() {
    if (!csomag_ || !atfedve_) {
      futam_lezar_itt();
      return;
    }
    const auto elemezve = std::chrono::steady_clock::now();
    const bool vart = hatter_ != nullptr;
    hatter_bevar();
    if (vart && (std::chrono::steady_clock::now() - elemezve) * 4 >= elemezve - atadva_) {
      atfedve_ = false;
      futam_lezar_itt();
      csomag_->szalakat_allit(szal_db_);
      return;
    }
    hatterbe_ad();
  }

  // The rows read so far, handed to a background task as a run.
  void hatterbe_ad() {
    auto h = std::make_unique<hatter_futam>();
    h->sorok = std::move(t_);
    // The same header, in a fresh arena (the old one goes with the run).
    t_ = tabla();
    t_.set_nev(h->sorok.get_nev());
    t_.oszlopokat_allit(h->sorok.oszlopok());
    t_.set_meret(h->sorok.get_meret());
    h->tarolok = csomag_->tarolokat_atad();
    korabbi_sorok_ += h->sorok.sorok().size();
    futam_hatar_ = std::max(futam_sorai, korabbi_sorok_ / 8);
    hatter_futam* const hp = h.get();
    h->feladat.emplace([hp, &k = k_, &kulcsok = kulcsok_, rendezo_szalak = rendezo_szalak_] {
      hp->kesz = hp->sorok.futamokba(*k.tar, rendezo_szalak, *kulcsok);
      // Copied: the rows' arenas and their list go at once.
      hp->tarolok.clear();
      hp->sorok = tabla();
    });
    hatter_ = std::move(h);
    atadva_ = std::chrono::steady_clock::now();
  }

  kornyezet& k_;
  const unsigned szalak_;
  const unsigned szal_db_;
  const unsigned rendezo_szalak_;
  tabla t_;
  std::optional<csomagolo> csomag_;
  std::vector<tabla::futam> futamok_;
  // A run holds at least futam_sorai rows, and an eighth of the rows read
  // before it: few runs to merge, and little beside the table itself.
  std::size_t korabbi_sorok_ = 0;
  std::size_t futam_hatar_ = futam_sorai;
  // The runs' sort keys, in the same memory from run to run; released before
  // the runs are merged.
  std::optional<kulcs_hely> kulcsok_{std::in_place};
  bool atfedve_;
  std::chrono::steady_clock::time_point atadva_ = std::chrono::steady_clock::now();
  // Last, so that a run still in the background is waited for first.
  std::unique_ptr<hatter_futam> hatter_;
};

}  // namespace

tabla tabla_beolvas(sorolvaso& be, std::string_view def, kornyezet& k, bool& vege,
                    std::size_t& sorszam, figyelmeztetesek* f, unsigned szalak) {
  // Rows are read into an arena of their own, then sorted and moved to the
  // run's arena in order, so that later passes read memory in order. A large
  // table is read in runs: each run's rows are sorted and moved as soon as
  // the run is full, so that its arena is released before the next run is
  // read; the runs are merged at the end. The table is then held about once,
  // not twice, while it is loaded.
  tabla_toltes toltes(def, k, szalak);
  if (f != nullptr) {
    tablanev_ellenoriz(toltes.t(), sorszam, *f);
    definiciot_ellenoriz(def, sorszam, *f);
  }
  toltes.sorokat_olvas(be, vege, sorszam, f);
  return toltes.kesz();
}

}  // namespace relalg
