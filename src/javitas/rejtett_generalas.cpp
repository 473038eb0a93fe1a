#include "rejtett_generalas.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "betoltes.h"
#include "elemzo.h"
#include "generalas.h"
#include "kiertekeles.h"
#include "kiiro.h"
#include "kimenet.h"
#include "uzenetek.h"

namespace relalg {

namespace {

constexpr std::string_view elso_sor = "(ez a sor nem szamit)";

// A candidate data set: the rows of each table, as a data line holds them,
// sorted, each once.
using jelolt = std::vector<std::set<std::string>>;

std::size_t sorai(const jelolt& j) {
  std::size_t n = 0;
  for (const auto& t : j) n += t.size();
  return n;
}

std::string szovege(const jelolt& j, const std::vector<std::string>& fejlecek) {
  std::string r(elso_sor);
  r += "\n";
  for (std::size_t i = 0; i < fejlecek.size(); ++i) {
    r += "\n" + fejlecek[i] + "\n";
    for (const std::string& s : j[i]) r += s + "\n";
  }
  return r;
}

// The tables of a data set's text, read as --grade reads a hidden one.
kornyezet beolvas(std::string_view szoveg) {
  sorolvaso be(szoveg);
  parancsok(be);
  kornyezet k;
  tablak(
      be, k, [](tabla&) {}, nullptr, 1);
  for (tabla& t : k.tablak_list) t.rendez();
  return k;
}

std::vector<std::string_view> ertekei(std::string_view sor) {
  std::vector<std::string_view> r;
  for (;;) {
    const std::size_t v = sor.find(',');
    r.push_back(sor.substr(0, v));
    if (v == std::string_view::npos) return r;
    sor.remove_prefix(v + 1);
  }
}

// The values of `oszlopok` of a row, joined by a byte no value holds.
std::optional<std::string> kulcsa(std::string_view sor, const std::vector<std::size_t>& oszlopok) {
  const std::vector<std::string_view> e = ertekei(sor);
  std::string r;
  for (const std::size_t o : oszlopok) {
    if (o >= e.size()) return std::nullopt;
    r += e[o];
    r += '\n';
  }
  return r;
}

std::optional<std::vector<std::size_t>> helyei(const tabla& t,
                                               const std::vector<std::string>& nevek) {
  std::vector<std::size_t> r;
  for (const std::string& n : nevek) {
    const std::size_t h = oszlop_helye(t.oszlopok(), n);
    if (h == t.oszlopok().size()) return std::nullopt;
    r.push_back(h);
  }
  return r;
}

// Whether the candidate meets the task's declared keys and references.
bool megfelel(const jelolt& j, const kornyezet& minta, const megszoritasok& m) {
  for (const kulcs_megszoritas& kulcs : m.kulcsok) {
    const std::ptrdiff_t t = minta.keres(kulcs.tabla);
    if (t < 0) continue;
    const auto h = helyei(minta.tablak_list[static_cast<std::size_t>(t)], kulcs.oszlopok);
    if (!h) continue;
    std::set<std::string> latott;
    for (const std::string& s : j[static_cast<std::size_t>(t)]) {
      // Rows are each once: two with one key differ elsewhere.
      const std::optional<std::string> k = kulcsa(s, *h);
      if (k && !latott.insert(*k).second) return false;
    }
  }
  for (const hivatkozas_megszoritas& hiv : m.hivatkozasok) {
    const std::ptrdiff_t t = minta.keres(hiv.tabla);
    const std::ptrdiff_t c = minta.keres(hiv.cel);
    if (t < 0 || c < 0) continue;
    const auto h = helyei(minta.tablak_list[static_cast<std::size_t>(t)], hiv.oszlopok);
    const auto ch = helyei(minta.tablak_list[static_cast<std::size_t>(c)], hiv.cel_oszlopok);
    if (!h || !ch) continue;
    std::set<std::string> celok;
    for (const std::string& s : j[static_cast<std::size_t>(c)]) {
      if (const auto k = kulcsa(s, *ch)) celok.insert(*k);
    }
    for (const std::string& s : j[static_cast<std::size_t>(t)]) {
      const auto k = kulcsa(s, *h);
      if (k && celok.count(*k) == 0) return false;
    }
  }
  return true;
}

struct ertekelo {
  const feladat& f;
  const kifejezes_fa& megoldas;
  // The variants' trees, by their position in the report (none for those
  // not tried).
  const std::vector<std::optional<kifejezes_fa>>& valtozatok;
  const std::vector<std::string>& fejlecek;
  const kornyezet& minta;

  // The variants the candidate tells apart, or nothing when it is not a
  // data set the task can use (the reference fails on it, it does not
  // read back as written, it breaks a declared constraint).
  std::optional<std::set<std::size_t>> megkulonbozteti(const jelolt& j) const {
    if (!megfelel(j, minta, f.b.megszoritas)) return std::nullopt;
    const std::string sz = szovege(j, fejlecek);
    const kornyezet k = beolvas(sz);
    if (k.tablak_list.size() != j.size()) return std::nullopt;
    for (std::size_t i = 0; i < j.size(); ++i) {
      if (k.tablak_list[i].sorok().size() != j[i].size()) return std::nullopt;
    }
    std::optional<tabla> vart;
    try {
      vart = kiertekel(megoldas, k, f.ertekeles_most());
      vart->rendez();
    } catch (...) {
      kivetel_kudarca();
      return std::nullopt;
    }
    std::set<std::size_t> r;
    for (std::size_t v = 0; v < valtozatok.size(); ++v) {
      if (!valtozatok[v]) continue;
      try {
        tabla t = kiertekel(*valtozatok[v], k, f.ertekeles_most());
        t.rendez();
        if (!osszevet(*vart, t, f.b.oszlopok, 0).egyezik) r.insert(v);
      } catch (...) {
        // A variant failing on it is not told apart by it here.
        kivetel_kudarca();
      }
    }
    return r;
  }
};

struct valasztott {
  jelolt j;
  std::set<std::size_t> lefed;
};

bool resze(const std::set<std::size_t>& a, const std::set<std::size_t>& b) {
  return std::includes(b.begin(), b.end(), a.begin(), a.end());
}

}  // namespace

std::string generalt_fajlnev(std::size_t n) {
  return "rejtett_generalt" + std::to_string(n) + ".txt";
}

rejtett_javaslat rejtett_adatok(const feladat& f) {
  rejtett_javaslat r;
  r.jelentes = mutansok_pontozasa(f);
  const kornyezet minta = generalas_mintaja(f);
  std::vector<std::string> fejlecek;
  for (const tabla& t : minta.tablak_list) {
    std::string s;
    {
      kimenet ki(s);
      fejlec_kiir(ki, t.nev(), t.oszlopok());
      ki.kiurit();
    }
    if (!s.empty() && s.back() == '\n') s.pop_back();
    fejlecek.push_back(std::move(s));
  }
  const kifejezes_fa mfa = kifejezes_elemez(f.megoldas, minta);
  std::vector<mutans_eredmeny>& v = r.jelentes.valtozatok;
  std::vector<std::optional<kifejezes_fa>> fak(v.size());
  std::vector<jelolt> jeloltek;
  std::vector<std::size_t> celok;
  for (std::size_t i = 0; i < v.size(); ++i) {
    if (v[i].allapot != mutans_allapot::adathalmaz && v[i].allapot != mutans_allapot::generalt) {
      continue;
    }
    celok.push_back(i);
    fak[i].emplace(kifejezes_elemez(v[i].m.kifejezes, minta));
    // A variant the data sets tell apart gets a generated counterexample
    // too; the report keeps what it said of it.
    std::optional<ellenpelda> p = v[i].pelda;
    if (!p) p = generalt_ellenpelda(minta, mfa, *fak[i], f).pelda;
    if (!p) continue;
    jelolt j(minta.tablak_list.size());
    for (std::size_t t = 0; t < p->tablak.size() && t < j.size(); ++t) {
      for (const sor_h s : p->tablak[t].sorok()) j[t].insert(sor_szovege(s));
    }
    jeloltek.push_back(std::move(j));
  }
  const ertekelo e{f, mfa, fak, fejlecek, minta};

  // Each candidate with what it tells apart; those no usable one covers are
  // left out.
  std::vector<valasztott> lehetoseg;
  std::set<std::size_t> lefedheto;
  for (jelolt& j : jeloltek) {
    std::optional<std::set<std::size_t>> l = e.megkulonbozteti(j);
    if (!l || l->empty()) continue;
    lefedheto.insert(l->begin(), l->end());
    lehetoseg.push_back({std::move(j), std::move(*l)});
  }
  for (const std::size_t c : celok) {
    if (lefedheto.count(c) == 0) r.kimaradt.push_back(c);
  }

  // Greedy cover: the candidate covering most of what is left; a tie goes
  // to fewer rows, then to the earlier one.
  std::vector<valasztott> halmazok;
  std::set<std::size_t> hatra = lefedheto;
  while (!hatra.empty()) {
    std::size_t legjobb = lehetoseg.size();
    std::size_t legtobb = 0;
    for (std::size_t i = 0; i < lehetoseg.size(); ++i) {
      std::size_t n = 0;
      for (const std::size_t c : lehetoseg[i].lefed) n += hatra.count(c);
      if (n > legtobb ||
          (n == legtobb && n > 0 && sorai(lehetoseg[i].j) < sorai(lehetoseg[legjobb].j))) {
        legjobb = i;
        legtobb = n;
      }
    }
    if (legjobb == lehetoseg.size()) break;
    for (const std::size_t c : lehetoseg[legjobb].lefed) hatra.erase(c);
    halmazok.push_back(lehetoseg[legjobb]);
  }

  // Two merged into one while the merged one still tells apart everything
  // both did; the smallest pairs first.
  for (bool volt = true; volt && halmazok.size() > 1;) {
    volt = false;
    std::vector<std::pair<std::size_t, std::size_t>> parok;
    for (std::size_t a = 0; a < halmazok.size(); ++a) {
      for (std::size_t b = a + 1; b < halmazok.size(); ++b) parok.emplace_back(a, b);
    }
    std::stable_sort(parok.begin(), parok.end(), [&](const auto& x, const auto& y) {
      return sorai(halmazok[x.first].j) + sorai(halmazok[x.second].j) <
             sorai(halmazok[y.first].j) + sorai(halmazok[y.second].j);
    });
    for (const auto& [a, b] : parok) {
      jelolt j = halmazok[a].j;
      for (std::size_t t = 0; t < j.size(); ++t) {
        j[t].insert(halmazok[b].j[t].begin(), halmazok[b].j[t].end());
      }
      std::optional<std::set<std::size_t>> l = e.megkulonbozteti(j);
      if (!l || !resze(halmazok[a].lefed, *l) || !resze(halmazok[b].lefed, *l)) continue;
      halmazok[a] = {std::move(j), std::move(*l)};
      halmazok.erase(halmazok.begin() + static_cast<std::ptrdiff_t>(b));
      volt = true;
      break;
    }
  }

  for (valasztott& h : halmazok) {
    generalt_adathalmaz g;
    g.szoveg = szovege(h.j, fejlecek);
    g.sorok = sorai(h.j);
    g.megkulonbozteti.assign(h.lefed.begin(), h.lefed.end());
    r.halmazok.push_back(std::move(g));
  }
  return r;
}

}  // namespace relalg
