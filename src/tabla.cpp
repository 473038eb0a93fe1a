/*
 * Holds a relation as a list of row handles whose bytes sit in a tarolo, which several relations
 * may share. A row is a run of encoded values, each closed by ertek_zaro, with low bytes escaped,
 * so the reading, sorting and printing code works on raw bytes. set_def must come before add_sor,
 * which cuts its input by the column count found there. Adding rows or dropping a column clears
 * _rendezett; rendez() then sorts and removes repeats, and kiir() calls it before printing. _munka
 * is a scratch buffer shared by the methods that build rows.
 */
#include "tabla.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

#include "kimenet.h"

namespace relalg {

namespace {

// The value "error" in encoded form, closing zero byte included, so callers can decode it like a
// stored value. The explicit length 6 matters: without it the view would stop before the zero.
constexpr std::string_view hiba_kodolt{"error\0", 6};

int pozicio(std::size_t n) { return static_cast<int>(n); }

// The first eight bytes of a row, big-endian, zero-padded: comparing these
// keys agrees with the row order wherever they differ.
std::uint64_t elotag_kulcs(sor_h s) {
  const std::string_view bajtok = sor_bajtok(s);
  const std::size_t n = bajtok.size();
  const auto* p = reinterpret_cast<const unsigned char*>(bajtok.data());
  std::uint64_t k = 0;
#if defined(__GNUC__) || defined(__clang__)
  // The eight-byte copy needs n >= 8, or it would read past the row; shorter rows take the loop
  // below.
  if (n >= 8 && std::endian::native == std::endian::little) {
    std::memcpy(&k, p, 8);
    return __builtin_bswap64(k);
  }
#endif
  const std::size_t m = n < 8 ? n : 8;
  // Byte 0 goes to the top of the key: the bytes 61 62 00 (hex) give 0x6162000000000000.
  for (std::size_t i = 0; i < m; ++i) k |= std::uint64_t{p[i]} << (8 * (7 - i));
  return k;
}

// A row with the first eight bytes of its encoding as a sort key.
using kulcsos = std::pair<std::uint64_t, sor_h>;

bool kisebb(const kulcsos& a, const kulcsos& b) {
  // Equal keys prove nothing beyond the first eight bytes, so only then are the whole rows
  // compared.
  if (a.first != b.first) return a.first < b.first;
  return sor_hasonlit(a.second, b.second) < 0;
}

// In-place most-significant-byte radix sort on the keys: each level deals
// the elements into 256 buckets by one key byte, then sorts each bucket by
// the next. Small buckets, and rows whose keys are all equal, are finished
// by comparison.
void radix_rendez(kulcsos* a, std::size_t n, int bajt) {
  constexpr std::size_t kicsi = 64;
  for (;;) {
    // At bajt == 8 the key is used up, and only the full comparison can still order the rows.
    if (n <= kicsi || bajt == 8) {
      std::sort(a, a + n, kisebb);
      return;
    }
    const int eltolas = 56 - 8 * bajt;
    const auto jegy = [eltolas](const kulcsos& k) {
      return static_cast<std::size_t>((k.first >> eltolas) & 0xFF);
    };
    std::size_t db[256] = {};
    for (std::size_t i = 0; i < n; ++i) ++db[jegy(a[i])];
    // All rows share this byte, so dealing would move nothing; the loop goes on to the next byte
    // without recursing.
    if (db[jegy(a[0])] == n) {
      ++bajt;
      continue;
    }
    std::size_t kezdet[256];
    std::size_t kov[256];
    std::size_t osszeg = 0;
    // Running sums turn counts into bucket starts: 3 rows of byte 0x61 and 2 of 0x62 give starts 0
    // and 3. kezdet stays fixed, while kov advances as places are filled.
    for (std::size_t b = 0; b < 256; ++b) {
      kezdet[b] = osszeg;
      kov[b] = osszeg;
      osszeg += db[b];
    }
    for (std::size_t b = 0; b < 256; ++b) {
      const std::size_t vege = kezdet[b] + db[b];
      while (kov[b] < vege) {
        kulcsos v = a[kov[b]];
        std::size_t d = jegy(v);
        // Follows a cycle: v is put into the next free place of its own bucket and the row found
        // there is carried on, until one belonging to bucket b turns up for the hole at kov[b].
        while (d != b) {
          std::swap(v, a[kov[d]++]);
          d = jegy(v);
        }
        a[kov[b]++] = v;
      }
    }
    for (std::size_t b = 0; b < 256; ++b) {
      if (db[b] > 1) radix_rendez(a + kezdet[b], db[b], bajt + 1);
    }
    return;
  }
}

// Writes the values of a row separated by ",". The text is never longer
// than the encoding: each terminator becomes "," (or nothing after the last
// value) and each two-byte escape one byte.
void sor_kiir(sor_h s, kimenet& f) {
  const std::string_view bajtok = sor_bajtok(s);
  const auto* p = reinterpret_cast<const unsigned char*>(bajtok.data());
  const unsigned char* const vege = p + bajtok.size();
  char* ki = f.hely(bajtok.size());
  char* const eleje = ki;
  while (p != vege) {
    const unsigned char b = *p++;
    // Bytes above menekito stand for themselves. An escape takes the following byte too, less one:
    // a 0 inside a value was stored as the escape and 1.
    if (b > menekito) {
      *ki++ = static_cast<char>(b);
    } else if (b == ertek_zaro) {
      *ki++ = ',';
    } else {
      *ki++ = static_cast<char>(*p++ - 1);
    }
  }
  // The last value's terminator wrote a "," that does not belong.
  if (ki != eleje) --ki;
  f.lezar(ki);
}

}  // namespace

// Walks over the values before the wanted one, as they have no fixed width. A column equal to the
// number of values, which adat_oszlop() gives for an unknown name, ends at b.vege() and yields the
// error value.
std::string_view kodolt_adat(sor_h s, std::size_t oszlop) {
  ertek_bejaro b(s);
  for (std::size_t i = 0; i < oszlop; ++i) {
    if (!b.atugrik()) return hiba_kodolt;
  }
  if (b.vege()) return hiba_kodolt;
  return b.kovetkezo();
}

tabla::tabla() : _tarolo(std::make_shared<tarolo>()) {}

tabla::tabla(std::shared_ptr<tarolo> t) : _tarolo(std::move(t)) {}

// Parses text such as "T(a int, b varchar(20))". Name and columns are appended to what is there,
// so the table must not have a definition yet.
void tabla::set_def(std::string_view s) {
  const std::size_t n = s.size();
  std::size_t p = 0;
  while (p < n && s[p] != '(') _tabla_nev.push_back(s[p++]);
  if (p < n) ++p;
  // "T()" is a relation without columns.
  if (s.substr(p) == ")") p = n;
  while (p < n) {
    tipus c;
    while (p < n && s[p] != ' ') c.nev.push_back(s[p++]);
    if (p < n) ++p;
    while (p < n && s[p] != ',' && s[p] != ')') c.t.push_back(s[p++]);
    if (p < n && s[p] == ')') {
      // The type was read up to the first ")". For "varchar(20)" that bracket belongs to the type
      // and is put back; after "int" it closes the whole list.
      if (c.t != "int") c.t.push_back(')');
      ++p;
    }
    _def.push_back(std::move(c));
    if (p < n && s[p] == ',') ++p;
    if (p < n && s[p] == ' ') ++p;
    if (p < n && s[p] == ')') ++p;
  }
  meret = static_cast<std::int32_t>(_def.size());
}

std::string tabla::get_def() const {
  std::string r;
  for (std::size_t i = 0; i < _def.size(); ++i) {
    if (i != 0) r += ", ";
    r += _def[i].nev;
    r += ' ';
    r += _def[i].t;
  }
  return r;
}

void tabla::add_sor(std::string_view sor) {
  // Encoded straight into the scratch buffer: at most two bytes per input
  // byte and one terminator per value.
  const std::size_t n = sor.size();
  const std::size_t legfeljebb = 2 * n + static_cast<std::size_t>(meret);
  if (_munka.size() < legfeljebb) _munka.resize(legfeljebb);
  char* const eleje = _munka.data();
  char* ki = eleje;
  std::size_t p = 0;
  // Writes exactly meret values: missing ones become empty, a lone terminator, and surplus input
  // is ignored.
  for (std::int32_t i = 0; i < meret; ++i) {
    while (p < n && sor[p] != ',') {
      const auto b = static_cast<unsigned char>(sor[p++]);
      if (b > menekito) {
        *ki++ = static_cast<char>(b);
      } else {
        *ki++ = static_cast<char>(menekito);
        *ki++ = static_cast<char>(b + 1);
      }
    }
    *ki++ = static_cast<char>(ertek_zaro);
    while (p < n && (sor[p] == ' ' || sor[p] == ',')) ++p;
  }
  _tabla.push_back(_tarolo->tarol(std::string_view(eleje, static_cast<std::size_t>(ki - eleje))));
  _rendezett = false;
}

std::string tabla::get_sor_in_string(int hanyadik) const {
  std::string r;
  if (hanyadik < 0 || hanyadik >= get_size()) return r;
  ertek_bejaro b(_tabla[static_cast<std::size_t>(hanyadik)]);
  while (!b.vege()) {
    ertek_dekodol(b.kovetkezo(), r);
    r += ", ";
  }
  return r;
}

void tabla::rendez() {
  const std::size_t n = _tabla.size();
  // Fewer than two rows are in order and without repeats as they stand.
  if (_rendezett || n < 2) {
    _rendezett = true;
    return;
  }
  _rendezett = true;

  nagy_vektor<kulcsos> kulcsok(n);
  constexpr std::size_t elore = 16;
  for (std::size_t i = 0; i < n; ++i) {
    if (i + elore < n) elore_olvas(_tabla[i + elore]);
    kulcsok[i] = {elotag_kulcs(_tabla[i]), _tabla[i]};
  }

  // Relations are often already sorted, or made of a few sorted runs (a
  // union of sorted operands): those are merged in linear time.
  std::vector<std::size_t> futamok{0};
  for (std::size_t i = 1; i < n; ++i) {
    // The comparison is strict, so an equal neighbour also starts a new run. A single run
    // therefore means no repeats either, and _tabla can stay untouched.
    if (!kisebb(kulcsok[i - 1], kulcsok[i])) futamok.push_back(i);
  }
  if (futamok.size() == 1) return;
  constexpr std::size_t legtobb_futam = 8;
  if (futamok.size() <= legtobb_futam) {
    futamok.push_back(n);
    while (futamok.size() > 2) {
      std::vector<std::size_t> uj{0};
      // Merges neighbouring runs in pairs. Bounds {0, 3, 5, 9} become {0, 5, 9}, the odd last run
      // being carried over by its end, and the next round leaves {0, 9}.
      for (std::size_t i = 0; i + 2 < futamok.size(); i += 2) {
        std::inplace_merge(kulcsok.begin() + static_cast<std::ptrdiff_t>(futamok[i]),
                           kulcsok.begin() + static_cast<std::ptrdiff_t>(futamok[i + 1]),
                           kulcsok.begin() + static_cast<std::ptrdiff_t>(futamok[i + 2]), kisebb);
        uj.push_back(futamok[i + 2]);
      }
      if (futamok.size() % 2 == 0) uj.push_back(futamok.back());
      futamok = std::move(uj);
    }
  } else {
    radix_rendez(kulcsok.data(), n, 0);
  }

  std::size_t m = 0;
  for (std::size_t i = 0; i < n; ++i) {
    // Equal rows are now adjacent, so comparing with the last row kept is enough; the key test
    // spares most full comparisons. Overwriting _tabla is harmless, since kulcsok holds every
    // handle.
    if (m != 0 && kulcsok[i].first == kulcsok[i - 1].first &&
        sor_egyenlo(kulcsok[i].second, _tabla[m - 1])) {
      continue;
    }
    _tabla[m++] = kulcsok[i].second;
  }
  _tabla.resize(m);
}

void tabla::kiir(kimenet& f) {
  f.ir(_tabla_nev);
  f.ir('(');
  for (std::size_t i = 0; i < _def.size(); ++i) {
    f.ir(_def[i].nev);
    f.ir(' ');
    f.ir(_def[i].t);
    f.ir(i + 1 == _def.size() ? ")" : ", ");
  }
  f.sorvege();
  // Must precede reading the size, because dropping repeats can shrink the table.
  rendez();
  // After sorting, rows lie anywhere in memory: fetch ahead to hide latency.
  constexpr std::size_t elore = 16;
  const std::size_t n = _tabla.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (i + elore < n) elore_olvas(_tabla[i + elore]);
    sor_kiir(_tabla[i], f);
    f.sorvege();
  }
}

void tabla::set_attributum(int hanyadik, std::string mire) {
  if (hanyadik < 0 || hanyadik >= get_def_size()) return;
  _def[static_cast<std::size_t>(hanyadik)].nev = std::move(mire);
}

std::string tabla::get_tipus(int hanyadik) const {
  if (hanyadik < 0 || hanyadik >= get_def_size()) return "!!!!!!";
  return _def[static_cast<std::size_t>(hanyadik)].t;
}

int tabla::get_tipus_sorszam(std::string_view attributum) const {
  const std::size_t i = adat_oszlop(attributum);
  return i == _def.size() ? -1 : pozicio(i);
}

// Gives the first column of that name, or _def.size() when there is none; callers rely on that
// value as the sign of a miss.
std::size_t tabla::adat_oszlop(std::string_view oszlop_nev) const {
  std::size_t i = 0;
  while (i < _def.size() && _def[i].nev != oszlop_nev) ++i;
  return i;
}

std::string tabla::get_adat(std::string_view oszlop_nev, int sorsz) const {
  if (sorsz < 0 || sorsz >= get_size()) return "error";
  std::string r;
  ertek_dekodol(kodolt_adat(_tabla[static_cast<std::size_t>(sorsz)], adat_oszlop(oszlop_nev)), r);
  return r;
}

std::vector<std::string> tabla::get_sor(int hanyadik) const {
  std::vector<std::string> r;
  if (hanyadik < 0 || hanyadik >= get_size()) return r;
  ertek_bejaro b(_tabla[static_cast<std::size_t>(hanyadik)]);
  while (!b.vege()) {
    r.emplace_back();
    ertek_dekodol(b.kovetkezo(), r.back());
  }
  return r;
}

void tabla::delete_sor(int hanyadik) {
  if (hanyadik < 0 || hanyadik >= get_size()) return;
  // Removing a row keeps the others in order, so _rendezett stays valid; later rows move down by
  // one.
  _tabla.erase(_tabla.begin() + hanyadik);
}

void tabla::delete_oszlop(int sorszam) {
  if (sorszam < 0) return;
  const auto k = static_cast<std::size_t>(sorszam);
  if (k < _def.size()) _def.erase(_def.begin() + sorszam);
  // Without the column, rows may be out of order or equal: (1,b), (2,a) becomes b, a.
  _rendezett = false;
  for (sor_h& s : _tabla) {
    ertek_bejaro b(s);
    std::size_t i = 0;
    while (i < k && b.atugrik()) ++i;
    if (i < k || b.vege()) continue;
    const unsigned char* eleje = sor_adat(s);
    // The start of the value must be noted before kovetkezo() steps over it; the bytes before and
    // after it are then joined into a new row.
    const unsigned char* torolt = b.hely();
    b.kovetkezo();
    _munka.assign(reinterpret_cast<const char*>(eleje), static_cast<std::size_t>(torolt - eleje));
    _munka.append(reinterpret_cast<const char*>(b.hely()),
                  static_cast<std::size_t>(sor_adat(s) + sor_hossz(s) - b.hely()));
    s = _tarolo->tarol(_munka);
  }
}

// The list should hold one value per column, in column order; the count is not checked.
void tabla::add_sor_in_list(const std::vector<std::string>& l) {
  _munka.clear();
  for (const std::string& e : l) ertek_kodol(e, _munka);
  _tabla.push_back(_tarolo->tarol(_munka));
  _rendezett = false;
}

void tabla::tomorit(std::shared_ptr<tarolo> t) {
  constexpr std::size_t elore = 16;
  const std::size_t n = _tabla.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (i + elore < n) elore_olvas(_tabla[i + elore]);
    _tabla[i] = t->tarol(sor_bajtok(_tabla[i]));
  }
  // Replaced only after the copying: dropping the old tarolo earlier could free the rows still
  // being read.
  _tarolo = std::move(t);
}

void tabla::add_sorok(const tabla& masik) {
  // An empty table takes over the other's order; otherwise appended rows may break it, or repeat
  // rows already here.
  if (_tabla.empty()) {
    _rendezett = masik._rendezett;
  } else if (!masik._tabla.empty()) {
    _rendezett = false;
  }
  // With a common tarolo the handles can be shared; otherwise each row must be stored again in
  // this table's own, as the other one may be freed first.
  if (masik._tarolo == _tarolo) {
    _tabla.insert(_tabla.end(), masik._tabla.begin(), masik._tabla.end());
    return;
  }
  _tabla.reserve(_tabla.size() + masik._tabla.size());
  for (const sor_h s : masik._tabla) _tabla.push_back(_tarolo->tarol(sor_bajtok(s)));
}

}  // namespace relalg
