#include "lepesek.h"

#include <string>
#include <utility>

#include "kulcsszavak.h"
#include "tankonyvi.h"
#include "uzenetek.h"

namespace relalg {

namespace {

bool ures_e(char c) { return c == ' ' || c == '\t'; }

bool szo_betu_e(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// A character of a step's name: an ASCII letter, digit or "_", or a byte of
// a character beyond ASCII (a textbook sign is refused after).
bool nev_betu_e(char c) { return szo_betu_e(c) || static_cast<unsigned char>(c) >= 0x80; }

bool csak_betu(std::string_view s) {
  for (const char c : s) {
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
  }
  return true;
}

// A keyword, a textbook word, or a text holding a textbook sign: no name.
bool foglalt_nev(std::string_view nev) {
  if (kulcsszo_keres(nev) != nullptr) return true;
  auto tartalmaz = [nev](const jeloles& j) {
    return j.jel == nev || (!csak_betu(j.jel) && nev.find(j.jel) != std::string_view::npos);
  };
  for (const jeloles& j : jelolesek) {
    if (tartalmaz(j)) return true;
  }
  for (const jeloles& j : tankonyvi_szavak) {
    if (tartalmaz(j)) return true;
  }
  return false;
}

std::size_t elso_nem_ures(std::string_view s, std::size_t p, std::size_t vege) {
  while (p < vege && ures_e(s[p])) ++p;
  return p;
}

std::size_t vege_ures_nelkul(std::string_view s, std::size_t eleje, std::size_t vege) {
  while (vege > eleje && ures_e(s[vege - 1])) --vege;
  return vege;
}

// "Name =" at the start of s[eleje, vege): the name and where the step's
// expression starts (its first character that is no blank).
struct lepes_fej {
  std::size_t nev_eleje;
  std::size_t nev_vege;
  std::size_t kifejezes_eleje;
};

std::optional<lepes_fej> fej_olvas(std::string_view s, std::size_t eleje, std::size_t vege) {
  std::size_t p = elso_nem_ures(s, eleje, vege);
  const std::size_t nev_eleje = p;
  while (p < vege && nev_betu_e(s[p])) ++p;
  if (p == nev_eleje || foglalt_nev(s.substr(nev_eleje, p - nev_eleje))) return std::nullopt;
  const std::size_t nev_vege = p;
  p = elso_nem_ures(s, p, vege);
  if (p >= vege || s[p] != '=' || (p + 1 < vege && s[p + 1] == '=')) return std::nullopt;
  return lepes_fej{nev_eleje, nev_vege, elso_nem_ures(s, p + 1, vege)};
}

// The parts of the line: cut at each ";" outside a quoted constant.
std::vector<std::pair<std::size_t, std::size_t>> reszekre(std::string_view s) {
  std::vector<std::pair<std::size_t, std::size_t>> r;
  std::size_t eleje = 0;
  bool idezet = false;
  for (std::size_t p = 0; p < s.size(); ++p) {
    const char c = s[p];
    if (idezet) {
      idezet = c != '\'';
    } else if (c == '\'') {
      idezet = p == 0 || !szo_betu_e(s[p - 1]);
    } else if (c == ';') {
      r.emplace_back(eleje, p);
      eleje = p + 1;
    }
  }
  r.emplace_back(eleje, s.size());
  return r;
}

// Whether a node's `arg` indexes kifejezes_fa::ertekek.
bool ertekre_mutat(const csomopont& c) {
  if (c.fajta == csomopont_fajta::hasonlitas) return true;
  if (c.fajta != csomopont_fajta::muvelet) return false;
  const muvelet m = c.mint_muvelet();
  return m == muvelet::vetites || m == muvelet::atnevezes;
}

bool hasznalat_e(const csomopont& c) {
  return c.fajta == csomopont_fajta::tabla && c.lepes != nincs_lepes;
}

class kibonto {
 public:
  kibonto(std::string_view s, kifejezes_fa& ki) : s_(s), ki_(ki) {}

  // The part read as `r`, each use of a step replaced by a copy of the
  // step's unfolded tree; its values moved to the line's list. False when
  // the copies pass the bound (ki_ then holds the error).
  bool kibont(const kifejezes_fa& r, kifejezes_fa& t) {
    const auto eltolas = static_cast<std::uint32_t>(ki_.ertekek.size());
    ki_.ertekek.insert(ki_.ertekek.end(), r.ertekek.begin(), r.ertekek.end());
    // Values a textbook part holds in its own texts: kept with the line.
    ki_.sajat_szovegek.insert(ki_.sajat_szovegek.end(), r.sajat_szovegek.begin(),
                              r.sajat_szovegek.end());
    ki_.tankonyvi = ki_.tankonyvi || r.tankonyvi;
    t.hiba = r.hiba;
    t.szorzatok = r.szorzatok;
    std::vector<std::uint32_t> uj(r.csomopontok.size());
    for (std::size_t o = 0; o < r.csomopontok.size(); ++o) {
      const csomopont& c = r.csomopontok[o];
      uj[o] = static_cast<std::uint32_t>(t.csomopontok.size());
      if (!hasznalat_e(c)) {
        csomopont d = c;
        if (ertekre_mutat(d)) d.arg += eltolas;
        t.csomopontok.push_back(d);
        continue;
      }
      hasznalt_[c.lepes] = true;
      const kifejezes_fa& m = lepesfak_[c.lepes];
      masolt_ += m.csomopontok.size();
      if (masolt_ > lepes_masolat_korlat) {
        const std::string_view nev = ki_.lepesek[c.lepes].nev;
        ki_.hiba = kifejezes_fa::elemzesi_hiba{
            uzenet::lepes_korlat(nev, karakter_pozicio(s_, c.eleje + 1), lepes_masolat_korlat),
            c.eleje + 1};
        return false;
      }
      const std::uint32_t alap = uj[o];
      for (csomopont d : m.csomopontok) {
        if (d.szulo != nincs_csomopont) d.szulo += alap;
        for (std::uint8_t g = 0; g < d.gyerekszam; ++g) d.gyerekek[g] += alap;
        t.csomopontok.push_back(d);
      }
      t.csomopontok[alap].lepes = c.lepes;
      t.szorzatok += m.szorzatok;
    }
    for (std::size_t o = 0; o < r.csomopontok.size(); ++o) {
      const csomopont& c = r.csomopontok[o];
      csomopont& d = t.csomopontok[uj[o]];
      d.szulo = c.szulo == nincs_csomopont ? nincs_csomopont : uj[c.szulo];
      if (hasznalat_e(c)) continue;
      for (std::uint8_t g = 0; g < c.gyerekszam; ++g) d.gyerekek[g] = uj[c.gyerekek[g]];
    }
    t.kesz_sorrend.reserve(t.csomopontok.size());
    for (const std::uint32_t o : r.kesz_sorrend) {
      if (!hasznalat_e(r.csomopontok[o])) {
        t.kesz_sorrend.push_back(uj[o]);
        continue;
      }
      for (const std::uint32_t q : lepesfak_[r.csomopontok[o].lepes].kesz_sorrend) {
        t.kesz_sorrend.push_back(q + uj[o]);
      }
    }
    return true;
  }

  std::vector<kifejezes_fa> lepesfak_;
  std::vector<bool> hasznalt_;

 private:
  std::string_view s_;
  kifejezes_fa& ki_;
  std::size_t masolt_ = 0;
};

// A part that is a name alone: a step defined before it or a loaded table,
// one node (the readers take a name alone for no expression). Anything else
// is read by the readers.
std::optional<kifejezes_fa> egy_nev(std::string_view s, std::size_t eleje, std::size_t vege,
                                    const kornyezet& k, const lepes_nevek& nevek) {
  const std::string_view nev = s.substr(eleje, vege - eleje);
  if (nev.find_first_of(" \t(),;'") != std::string_view::npos || foglalt_nev(nev)) {
    return std::nullopt;
  }
  csomopont c;
  c.fajta = csomopont_fajta::tabla;
  c.lepes = nevek.ismert_lepes(nev);
  if (c.lepes == nincs_lepes) {
    const std::ptrdiff_t t = k.keres(nev);
    if (t < 0) return std::nullopt;
    c.arg = static_cast<std::uint32_t>(t);
  }
  c.kesz = true;
  c.eleje = static_cast<std::uint32_t>(eleje);
  c.nev_vege = c.vege = static_cast<std::uint32_t>(vege);
  kifejezes_fa r;
  r.kifejezes = s.substr(0, vege);
  r.csomopontok.push_back(c);
  r.kesz_sorrend.push_back(0);
  return r;
}

}  // namespace

std::uint32_t lepes_nevek::ismert_lepes(std::string_view nev) const {
  for (std::size_t i = 0; i < ismert; ++i) {
    if ((*lepesek)[i].nev == nev) return static_cast<std::uint32_t>(i);
  }
  return nincs_lepes;
}

void lepes_nevek::jeloltekhez(std::vector<std::string_view>& jeloltek) const {
  for (std::size_t i = 0; i < ismert; ++i) jeloltek.push_back((*lepesek)[i].nev);
}

void lepes_nevek::kesobbi_lepes(std::string_view nev, std::size_t pozicio,
                                std::string_view kifejezes) const {
  for (std::size_t i = ismert; i < lepesek->size(); ++i) {
    const kifejezes_fa::lepes& l = (*lepesek)[i];
    if (l.nev != nev) continue;
    throw kifejezes_hiba(uzenet::lepes_kesobb(nev, karakter_pozicio(kifejezes, pozicio),
                                              karakter_pozicio(kifejezes, l.eleje + 1)),
                         pozicio);
  }
}

std::optional<kifejezes_fa> lepesekkel_elemez(std::string_view s, const kornyezet& k,
                                              figyelmeztetesek* f, resz_olvaso resz_olvas) {
  // A name stops at a ";": the head of the line is the first part's.
  if (!fej_olvas(s, 0, s.size())) return std::nullopt;
  const auto reszek = reszekre(s);
  kifejezes_fa ki;
  ki.kifejezes = s;
  auto hibaval = [&](std::string uzenet, std::size_t pozicio) {
    ki.hiba = kifejezes_fa::elemzesi_hiba{std::move(uzenet), pozicio};
    return std::optional<kifejezes_fa>(std::move(ki));
  };
  auto kar = [s](std::size_t bajt) { return karakter_pozicio(s, bajt); };
  // The steps' heads, each checked before anything is read.
  std::vector<lepes_fej> fejek;
  for (std::size_t i = 0; i + 1 < reszek.size(); ++i) {
    const auto [eleje, vege] = reszek[i];
    const std::optional<lepes_fej> h = fej_olvas(s, eleje, vege);
    if (!h) {
      const std::size_t p = elso_nem_ures(s, eleje, vege);
      return hibaval(uzenet::lepes_nev_nelkul(kar(p + 1)), p + 1);
    }
    const std::string_view nev = s.substr(h->nev_eleje, h->nev_vege - h->nev_eleje);
    for (const kifejezes_fa::lepes& l : ki.lepesek) {
      if (l.nev == nev) {
        return hibaval(uzenet::lepes_ketszer(nev, kar(h->nev_eleje + 1), kar(l.eleje + 1)),
                       h->nev_eleje + 1);
      }
    }
    if (h->kifejezes_eleje >= vege) {
      return hibaval(uzenet::ures_lepes(nev, kar(h->nev_eleje + 1)), h->nev_eleje + 1);
    }
    fejek.push_back(*h);
    ki.lepesek.push_back({nev, static_cast<std::uint32_t>(h->nev_eleje),
                          static_cast<std::uint32_t>(vege_ures_nelkul(s, eleje, vege))});
  }
  const auto [utolso_eleje, utolso_vege] = reszek.back();
  const std::size_t vegso = elso_nem_ures(s, utolso_eleje, utolso_vege);
  if (vegso >= utolso_vege) {
    // After the last ";": its position.
    return hibaval(uzenet::vegso_kifejezes_hianyzik(kar(utolso_eleje)), utolso_eleje);
  }
  if (fej_olvas(s, utolso_eleje, utolso_vege)) {
    return hibaval(uzenet::vegso_kifejezes_hianyzik(kar(s.size() + 1)), s.size() + 1);
  }
  // A copy repeats its warnings for each use: each is shown once.
  if (f != nullptr) f->ismetles_nelkul = true;

  kibonto kb(s, ki);
  kb.hasznalt_.assign(ki.lepesek.size(), false);
  for (std::size_t i = 0; i < reszek.size(); ++i) {
    const bool lepes = i < ki.lepesek.size();
    if (lepes && f != nullptr && k.keres(ki.lepesek[i].nev) >= 0) {
      f->hozzaad(ki.lepesek[i].eleje + 1, 0, uzenet::lepes_eltakar_tablat(ki.lepesek[i].nev));
    }
    const lepes_nevek nevek{&ki.lepesek, i};
    const std::size_t eleje = lepes ? fejek[i].kifejezes_eleje : vegso;
    std::optional<kifejezes_fa> nev =
        egy_nev(s, eleje, vege_ures_nelkul(s, eleje, reszek[i].second), k, nevek);
    const kifejezes_fa r =
        nev ? std::move(*nev) : resz_olvas(s.substr(0, reszek[i].second), eleje, k, f, &nevek);
    kifejezes_fa t;
    if (!kb.kibont(r, t)) {
      ki.ertekek.clear();
      return std::optional<kifejezes_fa>(std::move(ki));
    }
    if (t.hiba || !lepes) {
      t.kifejezes = s;
      t.lepesek = std::move(ki.lepesek);
      t.ertekek = std::move(ki.ertekek);
      t.sajat_szovegek = std::move(ki.sajat_szovegek);
      t.tankonyvi = ki.tankonyvi;
      if (!t.hiba && f != nullptr) {
        for (std::size_t j = 0; j < t.lepesek.size(); ++j) {
          if (kb.hasznalt_[j]) continue;
          f->hozzaad(t.lepesek[j].eleje + 1, 0, uzenet::fel_nem_hasznalt_lepes(t.lepesek[j].nev));
        }
      }
      return std::optional<kifejezes_fa>(std::move(t));
    }
    kb.lepesfak_.push_back(std::move(t));
  }
  return std::nullopt;  // not reached: the last part is the final expression
}

}  // namespace relalg
