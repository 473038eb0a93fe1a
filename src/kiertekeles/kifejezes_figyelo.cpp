#include "kifejezes_figyelo.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "feltetel.h"
#include "uzenetek.h"

namespace relalg {

namespace {

std::vector<std::string_view> oszlopnevek(const tabla& t) {
  std::vector<std::string_view> r;
  for (const tabla::tipus& o : t.oszlopok()) r.push_back(o.nev);
  return r;
}

// The text of an encoded value whose bytes need no escape (digits, signs,
// letters): the encoding minus its terminator.
std::string_view nyers(std::string_view kodolt) { return kodolt.substr(0, kodolt.size() - 1); }

// A value that reads as a number: digits, perhaps a sign and a fraction.
bool szamszeru(std::string_view s) {
  if (!s.empty() && (s[0] == '-' || s[0] == '+')) s.remove_prefix(1);
  const std::size_t pont = s.find('.');
  if (s.substr(0, pont).empty()) return false;
  for (const char ch : s) {
    if ((ch < '0' || ch > '9') && ch != '.') return false;
  }
  return pont == std::string_view::npos || s.find('.', pont + 1) == std::string_view::npos;
}

int elojel(int r) { return (r > 0) - (r < 0); }

// The order of two number-like values (szamszeru) as numbers: -1, 0 or 1.
// Exact for any length: digits are compared, never converted.
int szamkent(std::string_view a, std::string_view b) {
  struct szam {
    bool negativ = false;
    std::string_view egesz;
    std::string_view tort;
  };
  const auto bont = [](std::string_view s) {
    szam r;
    if (s[0] == '-' || s[0] == '+') {
      r.negativ = s[0] == '-';
      s.remove_prefix(1);
    }
    const std::size_t pont = std::min(s.find('.'), s.size());
    r.egesz = s.substr(0, pont);
    r.tort = pont < s.size() ? s.substr(pont + 1) : std::string_view();
    while (!r.egesz.empty() && r.egesz[0] == '0') r.egesz.remove_prefix(1);
    while (!r.tort.empty() && r.tort.back() == '0') r.tort.remove_suffix(1);
    if (r.egesz.empty() && r.tort.empty()) r.negativ = false;
    return r;
  };
  const szam x = bont(a);
  const szam y = bont(b);
  if (x.negativ != y.negativ) return x.negativ ? -1 : 1;
  int m = 0;
  if (x.egesz.size() != y.egesz.size()) {
    m = x.egesz.size() < y.egesz.size() ? -1 : 1;
  } else if (x.egesz != y.egesz) {
    m = x.egesz < y.egesz ? -1 : 1;
  } else if (x.tort != y.tort) {
    m = x.tort < y.tort ? -1 : 1;
  }
  return x.negativ ? -m : m;
}

// The text with the accented Latin letters of two-byte UTF-8 (Latin-1 and
// the Hungarian double acute) as their base letter, the way an alphabet
// orders them; false when it holds other bytes above 127, whose alphabet
// this does not know.
bool abc_alak(std::string_view s, std::string& ki) {
  // The base letters of U+00C0..U+00FF; '\0' where there is none.
  constexpr char latin1[] =
      "AAAAAA\0CEEEEIIII\0NOOOOO\0OUUUUY\0\0aaaaaa\0ceeeeiiii\0nooooo\0ouuuuy\0y";
  ki.clear();
  for (std::size_t i = 0; i < s.size(); ++i) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) {
      ki += s[i];
      continue;
    }
    if (i + 1 >= s.size()) return false;
    const auto c = static_cast<unsigned char>(s[i + 1]);
    char alap = '\0';
    if (b == 0xC3 && c >= 0x80 && c <= 0xBF) {
      alap = latin1[c - 0x80];
    } else if (b == 0xC5 && (c == 0x90 || c == 0x91 || c == 0xB0 || c == 0xB1)) {
      alap = c == 0x90 ? 'O' : c == 0x91 ? 'o' : c == 0xB0 ? 'U' : 'u';
    }
    if (alap == '\0') return false;
    ki += alap;
    ++i;
  }
  return true;
}

bool szokozzel_szel(std::string_view s) {
  return !s.empty() &&
         (s.front() == ' ' || s.front() == '\t' || s.back() == ' ' || s.back() == '\t');
}

std::string_view levagva(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// The nearest column name to `nev` for a hint: the name after the last "."
// of a qualified name ("Hallgato.nev") when it is a column, else the
// nearest by edit distance.
std::string_view javasolt_nev(std::string_view nev, const tabla& t) {
  const std::size_t pont = nev.rfind('.');
  if (pont != std::string_view::npos && pont + 1 < nev.size()) {
    const std::string_view utana = nev.substr(pont + 1);
    for (const tabla::tipus& o : t.oszlopok()) {
      if (o.nev == utana) return o.nev;
    }
  }
  return legkozelebbi(nev, oszlopnevek(t));
}

// The text with ASCII letters in lower case, and with `ekezet` the accented
// letters as their base letter too; false when it holds bytes that the
// alphabet form does not know.
bool osszevetheto_alak(std::string_view s, bool ekezet, std::string& ki) {
  if (ekezet) {
    if (!abc_alak(s, ki)) return false;
  } else {
    ki.assign(s);
  }
  for (char& ch : ki) {
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  }
  return true;
}

// Digits, one comma, digits: a number written with a decimal comma.
bool tizedesvesszos(std::string_view s) {
  const std::size_t vesszo = s.find(',');
  if (vesszo == std::string_view::npos || vesszo == 0 || vesszo + 1 == s.size()) return false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (i != vesszo && (s[i] < '0' || s[i] > '9')) return false;
  }
  return true;
}

// The rows the warnings about a constant look at, from the first: enough to
// show what the column holds, and bounded on a large table.
constexpr std::size_t minta_sorok = 1024;

// Whether the values of column `oszlop` in the first rows of `t` all read
// as numbers.
bool elejen_szamok(const tabla& t, std::size_t oszlop) {
  const sorlista& sorok = t.sorok();
  const std::size_t n = std::min(sorok.size(), minta_sorok);
  for (std::size_t i = 0; i < n; ++i) {
    if (!szamszeru(nyers(kodolt_adat(sorok[i], oszlop)))) return false;
  }
  return true;
}

// "a, b, c": names listed in a message.
std::string felsorolva(const auto& nevek) {
  std::string r;
  for (const auto& nev : nevek) {
    if (!r.empty()) r += ", ";
    r += nev;
  }
  return r;
}

// Whether some row of `t` holds `ertek` in column `oszlop`.
bool van_ilyen_ertek(const tabla& t, std::size_t oszlop, std::string_view ertek) {
  std::string kodolt;
  ertek_kodol(ertek, kodolt);
  for (const sor_h s : t.sorok()) {
    if (kodolt_adat(s, oszlop) == kodolt) return true;
  }
  return false;
}

}  // namespace

void kifejezes_figyelo::figyelmeztet(std::string_view hol, std::string szoveg) {
  f_.hozzaad(static_cast<std::size_t>(hol.data() - fa_.kifejezes.data()) + 1, 0, std::move(szoveg));
}

void kifejezes_figyelo::ismetlodot_nez(std::string_view nev, const tabla& t, oszlop_index& ix) {
  const std::size_t db = ix.darab(t, nev);
  if (db > 1) figyelmeztet(nev, uzenet::ismetlodo_oszlop(nev, db));
}

void kifejezes_figyelo::hasonlitast_nez(const csomopont& c, const tabla& t, std::size_t bal,
                                        std::size_t jobb, oszlop_index& ix) {
  const kulcsszo* kw = c.szo();
  if (kw == nullptr) return;
  const std::string_view elso = fa_.ertekek[c.arg];
  const std::string_view masodik = fa_.ertekek[c.arg + 1];
  const std::size_t oszlopszam = t.oszlopok().size();
  if (bal == oszlopszam) {
    // The nearest name costs a pass over the columns: only for a warning
    // that will be shown.
    figyelmeztet(elso, uzenet::nem_oszlopnev(elso, f_.van_hely() ? javasolt_nev(elso, t) : ""));
  } else {
    ismetlodot_nez(elso, t, ix);
  }
  if (jobb < oszlopszam && jobb != bal) ismetlodot_nez(masodik, t, ix);
  if (bal < oszlopszam && jobb == bal) {
    figyelmeztet(szovege(c), uzenet::onmagaval_hasonlit(kw->szo, elso));
    return;
  }
  if (bal == oszlopszam) return;
  if (jobb == oszlopszam) konstanst_nez(c, masodik, t, bal, ix);
  if (kw->mint_hasonlitas() == hasonlitas::eq || kw->mint_hasonlitas() == hasonlitas::neq) return;
  std::string konstans;
  if (jobb == oszlopszam) ertek_kodol(masodik, konstans);
  sorrendet_nez(c, t, bal, jobb, konstans);
}

// A constant that is not a value of the compared column, while a column's
// name but for blanks or case, its text without quotes, or without blanks
// at its ends is: one of those was meant. When the constant itself occurs
// in the column, the query means it as written.
void kifejezes_figyelo::konstanst_nez(const csomopont& c, std::string_view masodik, const tabla& t,
                                      std::size_t bal, oszlop_index& ix) {
  if (!f_.van_hely() || t.sorok().empty()) return;
  const tabla::tipus* oszlopszeru = ix.hasonlo(t, egyszerusitett(masodik));
  const bool idezett = masodik.size() >= 2 && masodik.front() == masodik.back() &&
                       (masodik.front() == '\'' || masodik.front() == '"');
  const bool szokozos = szokozzel_szel(masodik);
  if (oszlopszeru == nullptr && !idezett && !szokozos) return;
  if (van_ilyen_ertek(t, bal, masodik)) return;
  konstans_jelezve_ = &c;
  if (oszlopszeru != nullptr) {
    figyelmeztet(masodik, uzenet::konstanskent_hasonlit(masodik, oszlopszeru->nev));
    return;
  }
  if (idezett) {
    // Quotes are written by one who means them as text delimiters: unless
    // some value of the column starts with that quote.
    const char idezojel = masodik.front();
    for (const sor_h s : t.sorok()) {
      const std::string_view e = kodolt_adat(s, bal);
      if (!e.empty() && e.front() == idezojel) {
        konstans_jelezve_ = nullptr;
        return;
      }
    }
    figyelmeztet(masodik,
                 uzenet::idezojeles_konstans(masodik, masodik.substr(1, masodik.size() - 2)));
    return;
  }
  const std::string_view tiszta = levagva(masodik);
  if (!tiszta.empty() && van_ilyen_ertek(t, bal, tiszta)) {
    figyelmeztet(masodik, uzenet::szokozos_konstans(masodik, tiszta));
  } else {
    konstans_jelezve_ = nullptr;
  }
}

// A constant that no value equals, while one of the first rows' values
// does but for letter case, accents or the way a number is written, or one
// that shows a reading the language does not have (an SQL wildcard, a
// decimal comma), or an empty one: what was meant is plain. Looked at only
// when no row is equal (or, under NEQ, every row differs), on the first
// rows: a value further down is not looked for, and then nothing is said.
void kifejezes_figyelo::konstans_eredmenyt_nez(const csomopont& c, const tabla& t, std::size_t bal,
                                               std::size_t talalat) {
  if (!f_.van_hely() || konstans_jelezve_ == &c || t.sorok().empty()) return;
  const std::string_view masodik = fa_.ertekek[c.arg + 1];
  const hasonlitas h = c.szo()->mint_hasonlitas();
  const bool egyenloseg = h == hasonlitas::eq || h == hasonlitas::neq;
  const bool nincs_egyezes = egyenloseg && talalat == (h == hasonlitas::eq ? 0 : t.sorok().size());
  if (tizedesvesszos(masodik) && (nincs_egyezes || !egyenloseg)) {
    // Compared with a column of numbers: the comma was meant as a point.
    if (elejen_szamok(t, bal)) {
      std::string pontos(masodik);
      pontos[pontos.find(',')] = '.';
      figyelmeztet(masodik, uzenet::tizedesvesszos_konstans(masodik, pontos));
      return;
    }
  }
  if (oszlopnevszerut_nez(masodik, t, bal, egyenloseg, nincs_egyezes)) return;
  if (!nincs_egyezes) return;
  if (masodik.empty()) {
    figyelmeztet(masodik, std::string(uzenet::ures_konstans));
    return;
  }
  if (masodik.size() > 1 && (masodik.front() == '%' || masodik.back() == '%')) {
    figyelmeztet(masodik, uzenet::sql_helyettesito(masodik));
    return;
  }
  const bool szam = szamszeru(masodik);
  std::string ertek;
  std::string konstans_kis;
  std::string konstans_abc;
  std::string ertek_alak;
  const bool kis = osszevetheto_alak(masodik, false, konstans_kis);
  const bool abc = osszevetheto_alak(masodik, true, konstans_abc);
  const sorlista& sorok = t.sorok();
  const std::size_t n = std::min(sorok.size(), minta_sorok);
  for (std::size_t i = 0; i < n; ++i) {
    ertek.clear();
    ertek_dekodol(kodolt_adat(sorok[i], bal), ertek);
    if (szam) {
      if (szamszeru(ertek) && szamkent(masodik, ertek) == 0) {
        figyelmeztet(masodik, uzenet::vezeto_nullas_konstans(masodik, ertek));
        return;
      }
      continue;
    }
    if (kis && osszevetheto_alak(ertek, false, ertek_alak) && ertek_alak == konstans_kis) {
      figyelmeztet(masodik, uzenet::majdnem_egyezo_konstans(masodik, ertek, false));
      return;
    }
    if (abc && osszevetheto_alak(ertek, true, ertek_alak) && ertek_alak == konstans_abc) {
      figyelmeztet(masodik, uzenet::majdnem_egyezo_konstans(masodik, ertek, true));
      return;
    }
  }
}

// A word one edit from a column's name (a letter left out, added or
// changed), compared by order with a column of numbers, or for equality
// where no value equals it: the column was meant. Short names are left
// alone: any two letters are one edit from a name of two.
bool kifejezes_figyelo::oszlopnevszerut_nez(std::string_view masodik, const tabla& t,
                                            std::size_t bal, bool egyenloseg, bool nincs_egyezes) {
  if (masodik.size() < 2 || szamszeru(masodik)) return false;
  const tabla::tipus* kozeli = nullptr;
  for (const tabla::tipus& o : t.oszlopok()) {
    if (o.nev.size() >= 3 && szerkesztesi_tavolsag(masodik, o.nev, 1) == 1 &&
        egyszerusitett(o.nev) != egyszerusitett(masodik)) {
      kozeli = &o;
      break;
    }
  }
  if (kozeli == nullptr) return false;
  if (egyenloseg && !nincs_egyezes) return false;
  if (!egyenloseg) {
    if (!elejen_szamok(t, bal)) return false;
    // Reached only by such a word: the whole column is looked at.
    if (van_ilyen_ertek(t, bal, masodik)) return false;
  }
  figyelmeztet(masodik, uzenet::konstanskent_hasonlit(masodik, kozeli->nev));
  return true;
}

// Text order is byte order. Each pair the comparison makes (a value and the
// constant, or the two columns of one row) is judged: when both read as
// numbers and the numbers would decide the row otherwise, or when both are
// words of the Latin alphabet with accents that the alphabet would decide
// otherwise, that pair is named. A column that holds anything but numbers
// is text on purpose, and its numbers are not judged. Judged on the first
// rows.
void kifejezes_figyelo::sorrendet_nez(const csomopont& c, const tabla& t, std::size_t bal,
                                      std::size_t jobb, std::string_view konstans) {
  if (!f_.van_hely()) return;
  const std::size_t oszlopszam = t.oszlopok().size();
  const hasonlitas h = c.szo()->mint_hasonlitas();
  constexpr std::size_t minta = 1024;
  const sorlista& sorok = t.sorok();
  const std::size_t n = std::min(sorok.size(), minta);
  const auto ertekpar = [&](std::size_t i) {
    const std::string_view a = kodolt_adat(sorok[i], bal);
    const std::string_view b = jobb == oszlopszam ? konstans : kodolt_adat(sorok[i], jobb);
    return std::pair{a, b};
  };
  bool mind_szam = n > 0;
  for (std::size_t i = 0; i < n && mind_szam; ++i) {
    const auto [a, b] = ertekpar(i);
    mind_szam = szamszeru(nyers(a)) && szamszeru(nyers(b));
  }
  std::string aa;
  std::string bb;
  for (std::size_t i = 0; i < n; ++i) {
    const auto [a, b] = ertekpar(i);
    const int szovegkent = elojel(kodolt_hasonlit(a, b));
    aa.clear();
    bb.clear();
    if (mind_szam) {
      if (teljesul(h, szovegkent) == teljesul(h, szamkent(nyers(a), nyers(b)))) continue;
      ertek_dekodol(a, aa);
      ertek_dekodol(b, bb);
      figyelmeztet(szovege(c), uzenet::szovegkent_hasonlit(c.szo()->szo, aa, bb));
      return;
    }
    ertek_dekodol(a, aa);
    ertek_dekodol(b, bb);
    std::string abc_a;
    std::string abc_b;
    if (!abc_alak(aa, abc_a) || !abc_alak(bb, abc_b)) continue;
    if (abc_a == aa && abc_b == bb) continue;
    const int abc = elojel(abc_a.compare(abc_b));
    if (abc == 0 || teljesul(h, szovegkent) == teljesul(h, abc)) continue;
    figyelmeztet(szovege(c), uzenet::bajtonkent_hasonlit(c.szo()->szo, aa, bb));
    return;
  }
}

void kifejezes_figyelo::vetitest_nez(const csomopont& c, const std::vector<std::string_view>& nevek,
                                     const tabla& t, oszlop_index& ix) {
  bool marad = false;
  const std::size_t oszlopszam = t.oszlopok().size();
  // The kept columns in the order named, to tell whether that order is
  // the relation's.
  std::size_t elozo = 0;
  bool sorrendben = true;
  for (const std::string_view nev : nevek) {
    const std::size_t i = ix.helye(t, nev);
    if (i < oszlopszam) {
      marad = true;
      if (i < elozo) sorrendben = false;
      elozo = std::max(elozo, i);
      ismetlodot_nez(nev, t, ix);
    } else if (nev.empty()) {
      // An empty name the user wrote: between two commas, or after a comma
      // before the ")". The reader also steps over a blank after a nested
      // operand's ")" as if it were the comma; nothing was written there.
      const auto hely = static_cast<std::size_t>(nev.data() - fa_.kifejezes.data());
      if (hely > 0 && fa_.kifejezes[hely - 1] == ',') {
        figyelmeztet(nev, std::string(uzenet::ures_vetitesi_nev));
      }
    } else {
      figyelmeztet(nev, uzenet::nem_oszlopa(nev, f_.van_hely() ? javasolt_nev(nev, t) : ""));
    }
  }
  if (!marad && oszlopszam != 0) {
    figyelmeztet(szovege(c), std::string(uzenet::ures_vetites));
  } else if (!sorrendben) {
    // The order alone changes nothing that is shown: it matters to what
    // later reads the columns by position (atnevezest_nez).
    vetitesi_sorrend v{&c, {}, {}};
    std::vector<char> kell(oszlopszam, 0);
    for (const std::string_view nev : nevek) {
      const std::size_t i = ix.helye(t, nev);
      if (i >= oszlopszam || kell[i] != 0) continue;
      kell[i] = 1;
      v.felsorolt.emplace_back(nev);
    }
    for (std::size_t i = 0; i < oszlopszam; ++i) {
      if (kell[i] != 0) v.valodi.push_back(t.oszlopok()[i].nev);
    }
    vetitesek_.push_back(std::move(v));
  }
}

void kifejezes_figyelo::illesztest_nez(const csomopont& c) {
  figyelmeztet(fa_.kifejezes.substr(c.eleje, c.vege - c.eleje),
               uzenet::nincs_kozos_oszlop(c.szo()->szo));
}

void kifejezes_figyelo::atnevezest_nez(const csomopont& c, const tabla& t) {
  // The new name as read: "B(p, q" (its ")" closed the reading), or "B".
  const std::string_view uj = fa_.ertekek[c.arg];
  const std::size_t zarojel = uj.find('(');
  if (zarojel == std::string_view::npos) return;
  std::vector<std::string_view> nevek;
  std::size_t p = zarojel + 1;
  for (;;) {
    const std::size_t vesszo = std::min(uj.find(',', p), uj.size());
    nevek.push_back(levagva(uj.substr(p, vesszo - p)));
    if (vesszo == uj.size()) break;
    p = vesszo + 1;
  }
  // "B()": a relation without columns gets no names.
  if (nevek.size() == 1 && nevek[0].empty() && t.oszlopok().empty()) return;
  for (const std::string_view nev : nevek) {
    if (nev.empty()) {
      figyelmeztet(uj, std::string(uzenet::atnevezes_ures_nev));
      return;
    }
    if (nev.find_first_of(" \t") != std::string_view::npos) {
      figyelmeztet(nev, uzenet::atnevezes_vesszo_nelkul(nev));
      return;
    }
  }
  // Fewer names rename the first columns, which the language allows.
  if (nevek.size() > t.oszlopok().size()) {
    figyelmeztet(uj, uzenet::atnevezes_nevek_szama(nevek.size(), t.oszlopok().size()));
    return;
  }
  // Names given by position to a projection's columns, which keep the
  // relation's order, not the order listed: a name that lands on another
  // column than the one listed at its place. Selections between them keep
  // the columns.
  std::uint32_t alatta = c.gyerekek[0];
  while (alatta != nincs_csomopont && fa_.csomopontok[alatta].fajta == csomopont_fajta::muvelet &&
         fa_.csomopontok[alatta].mint_muvelet() == muvelet::kivalasztas) {
    alatta = fa_.csomopontok[alatta].gyerekek[0];
  }
  if (alatta == nincs_csomopont) return;
  const csomopont* vetites = &fa_.csomopontok[alatta];
  for (const vetitesi_sorrend& v : vetitesek_) {
    if (v.c != vetites) continue;
    const std::size_t n = std::min(nevek.size(), v.valodi.size());
    if (!std::equal(v.felsorolt.begin(), v.felsorolt.begin() + static_cast<std::ptrdiff_t>(n),
                    v.valodi.begin())) {
      figyelmeztet(szovege(*v.c), uzenet::vetites_sorrendje(c.szo()->szo, felsorolva(v.valodi)));
    }
    return;
  }
}

void kifejezes_figyelo::szelesseget_nez(const csomopont& c, const tabla& elso,
                                        const tabla& masodik) {
  const std::size_t a = elso.oszlopok().size();
  const std::size_t b = masodik.oszlopok().size();
  if (a != b) {
    // An intersect of different widths is empty, as its definition says.
    if (c.mint_muvelet() != muvelet::metszet) {
      figyelmeztet(szovege(c), uzenet::kulonbozo_szelesseg(c.szo()->szo, a, b));
    }
    return;
  }
  // One set of distinct names in two orders: rows are paired by position,
  // so values of one column land under another's name.
  // The same names in the same order, the common case, is told apart
  // without copying them: a deep nest of unions passes here at every level.
  const auto azonos_nev = [](const tabla::tipus& p, const tabla::tipus& q) {
    return p.nev == q.nev;
  };
  if (std::equal(elso.oszlopok().begin(), elso.oszlopok().end(), masodik.oszlopok().begin(),
                 azonos_nev) ||
      !f_.van_hely()) {
    return;
  }
  const std::vector<std::string_view> x = oszlopnevek(elso);
  const std::vector<std::string_view> y = oszlopnevek(masodik);
  std::vector<std::string_view> x_rendezve = x;
  std::vector<std::string_view> y_rendezve = y;
  std::sort(x_rendezve.begin(), x_rendezve.end());
  std::sort(y_rendezve.begin(), y_rendezve.end());
  if (x_rendezve != y_rendezve ||
      std::adjacent_find(x_rendezve.begin(), x_rendezve.end()) != x_rendezve.end()) {
    return;
  }
  figyelmeztet(szovege(c), uzenet::oszlopsorrend(c.szo()->szo, felsorolva(x), felsorolva(y)));
}

}  // namespace relalg
