#include "tankonyvi.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "diagnosztika.h"
#include "jelolesek.h"
#include "uzenetek.h"

namespace relalg {

namespace {

// What the reader expected, for its errors.
namespace vart {
constexpr std::string_view operandus = "egy tabla, \"(\" vagy egy egyoperandusu muvelet (σ, π, ρ)";
constexpr std::string_view zaro = "\")\"";
constexpr std::string_view oszlop = "egy oszlopnev";
constexpr std::string_view hasonlitas = "egy hasonlito jel (=, ≠, <, ≤, >, ≥)";
constexpr std::string_view ertek = "egy oszlopnev vagy konstans";
constexpr std::string_view uj_nev = "az uj nev";
constexpr std::string_view vege =
    "a kifejezes vege vagy egy ketoperandusu muvelet (∪, −, ×, ⋈, ...)";
constexpr std::string_view melyseg = "kevesebb egymasba agyazas";
constexpr std::string_view also_index =
    "egy szokoz, utana a feltetel vagy az oszlopok also index es szogletes zarojel nelkul "
    "(σ a = 1 (R), π a, b (R))";
}  // namespace vart

constexpr int legnagyobb_melyseg = 400;

enum class jel_fajta : std::uint8_t { nyito, zaro, vesszo, jel, szo, idezett, vege };

struct token {
  jel_fajta fajta = jel_fajta::vege;
  std::size_t eleje = 0;
  std::size_t vege = 0;
  // A sign or textbook word: its keyword. A quoted constant: the text
  // between the quotes.
  const kulcsszo* kw = nullptr;
  std::string_view ertek;
};

bool betu_e(std::string_view s) {
  for (const char c : s) {
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
  }
  return true;
}

// The longest sign (not a word) that starts at `p`, or nullptr.
const jeloles* jel_itt(std::string_view s, std::size_t p, std::size_t& hossz) {
  const jeloles* legjobb = nullptr;
  hossz = 0;
  auto probal = [&](const jeloles& j) {
    if (betu_e(j.jel) || j.jel.size() <= hossz) return;
    if (s.substr(p, j.jel.size()) == j.jel) {
      legjobb = &j;
      hossz = j.jel.size();
    }
  };
  for (const jeloles& j : jelolesek) probal(j);
  for (const jeloles& j : tankonyvi_szavak) probal(j);
  return legjobb;
}

// The keyword a whole word stands for in the textbook notation, or nullptr.
const kulcsszo* szo_jelentese(std::string_view w) {
  for (const jeloles& j : jelolesek) {
    if (betu_e(j.jel) && j.jel == w) return kulcsszo_keres(j.szo);
  }
  for (const jeloles& j : tankonyvi_szavak) {
    if (betu_e(j.jel) && j.jel == w) return kulcsszo_keres(j.szo);
  }
  return nullptr;
}

std::vector<token> tokenekre(std::string_view s, std::size_t p = 0) {
  std::vector<token> r;
  while (p < s.size()) {
    const char c = s[p];
    if (c == ' ' || c == '\t') {
      ++p;
      continue;
    }
    token t;
    t.eleje = p;
    std::size_t hossz = 0;
    if (c == '(' || c == ')' || c == ',') {
      t.fajta = c == '(' ? jel_fajta::nyito : c == ')' ? jel_fajta::zaro : jel_fajta::vesszo;
      t.vege = p + 1;
    } else if (c == '\'') {
      const std::size_t z = s.find('\'', p + 1);
      if (z == std::string_view::npos) {
        throw kifejezes_hiba(uzenet::varatlan_vege(karakter_pozicio(s, s.size() + 1), "\"'\""),
                             s.size() + 1);
      }
      t.fajta = jel_fajta::idezett;
      t.ertek = s.substr(p + 1, z - p - 1);
      t.vege = z + 1;
    } else if (const jeloles* j = jel_itt(s, p, hossz)) {
      t.fajta = jel_fajta::jel;
      t.kw = kulcsszo_keres(j->szo);
      t.vege = p + hossz;
    } else {
      std::size_t q = p;
      while (q < s.size() && s[q] != ' ' && s[q] != '\t' && s[q] != '(' && s[q] != ')' &&
             s[q] != ',' && s[q] != '\'' && jel_itt(s, q, hossz) == nullptr) {
        ++q;
      }
      t.vege = q;
      t.ertek = s.substr(p, q - p);
      t.kw = szo_jelentese(t.ertek);
      t.fajta = t.kw != nullptr ? jel_fajta::jel : jel_fajta::szo;
    }
    p = t.vege;
    r.push_back(t);
  }
  token v;
  v.eleje = v.vege = s.size();
  r.push_back(v);
  return r;
}

// A node read but not yet placed in the tree.
struct vazlat {
  csomopont_fajta fajta;
  const kulcsszo* kw = nullptr;
  std::size_t eleje = 0;
  std::size_t nev_vege = 0;
  std::size_t vege = 0;
  std::vector<std::uint32_t> gyerekek;
  std::vector<std::string_view> ertekek;
  std::uint32_t tabla = 0;
  // A use of a named step (lepesek.h).
  std::uint32_t lepes = nincs_lepes;
  // An infix sign's start (csomopont::nev_eleje).
  std::uint32_t nev_eleje = nincs_csomopont;
};

class olvaso {
 public:
  olvaso(kifejezes_fa& fa, const kornyezet& k, figyelmeztetesek* f, std::size_t eleje,
         const lepes_nevek* nevek)
      : fa_(fa),
        k_(k),
        f_(f),
        nevek_(nevek),
        s_(fa.kifejezes),
        t_(tokenekre(fa.kifejezes, eleje)) {}

  void futtat() {
    const std::uint32_t gyoker = kifejezes(0).first;
    if (most().fajta != jel_fajta::vege) hiba(vart::vege);
    kiir(gyoker, nincs_csomopont);
  }

 private:
  const token& most() const { return t_[i_]; }
  bool jel_e(szo_fajta f) const {
    return most().fajta == jel_fajta::jel && most().kw != nullptr && most().kw->fajta == f;
  }
  bool muvelet_e(muvelet m) const {
    return jel_e(szo_fajta::muvelet) && most().kw->mint_muvelet() == m;
  }
  bool egyoperandusu_e() const {
    return muvelet_e(muvelet::kivalasztas) || muvelet_e(muvelet::vetites) ||
           muvelet_e(muvelet::atnevezes);
  }
  bool operandus_kezdete() const {
    return most().fajta == jel_fajta::nyito || most().fajta == jel_fajta::szo || egyoperandusu_e();
  }

  [[noreturn]] void hiba(std::string_view mit) const {
    const token& t = most();
    if (t.fajta == jel_fajta::vege) {
      throw kifejezes_hiba(uzenet::varatlan_vege(karakter_pozicio(s_, s_.size() + 1), mit),
                           s_.size() + 1);
    }
    throw kifejezes_hiba(uzenet::tankonyvi_vart(karakter_pozicio(s_, t.eleje + 1), mit,
                                                s_.substr(t.eleje, t.vege - t.eleje)),
                         t.eleje + 1);
  }
  void var(jel_fajta f, std::string_view mit) {
    if (most().fajta != f) hiba(mit);
    ++i_;
  }
  void melyebbre(int melyseg) const {
    if (melyseg > legnagyobb_melyseg) hiba(vart::melyseg);
  }

  std::uint32_t uj(vazlat v) {
    v_.push_back(std::move(v));
    return static_cast<std::uint32_t>(v_.size() - 1);
  }

  // An expression: operands joined by infix operators, left to right. The
  // second value is where its text ends, its closing ")" included.
  std::pair<std::uint32_t, std::size_t> kifejezes(int melyseg) {
    melyebbre(melyseg);
    const std::size_t kezdete = most().eleje;
    auto [bal, bal_vege] = operandus(melyseg + 1);
    // The first infix operator of this level, the last one (its sign and
    // where its right operand starts), and whether a different one was
    // noted already.
    const kulcsszo* elso = nullptr;
    token elozo;
    std::size_t elozo_jobb = 0;
    bool jelezve = false;
    while (jel_e(szo_fajta::muvelet) && !egyoperandusu_e()) {
      const token jel = most();
      ++i_;
      std::uint32_t felt = nincs_csomopont;
      if (jel.kw->masodik == muvelet_resz::operandus_es_feltetel)
        felt = theta_feltetel(jel, melyseg);
      const std::size_t jobb_eleje = most().eleje;
      auto [jobb, jobb_vege] = operandus(melyseg + 1);
      if (elso == nullptr) {
        elso = jel.kw;
      } else if (jel.kw != elso && !jelezve && f_ != nullptr) {
        // R ∪ S − T: read from left to right, (R ∪ S) − T.
        jelezve = true;
        f_->hozzaad(jel.eleje + 1, 0,
                    uzenet::tankonyvi_muveleti_sorrend(
                        darab(kezdete, elozo.eleje), darab(elozo.eleje, elozo_jobb),
                        darab(elozo_jobb, bal_vege), darab(jel.eleje, jobb_eleje),
                        darab(jobb_eleje, jobb_vege)));
      }
      elozo = jel;
      elozo_jobb = jobb_eleje;
      vazlat v{csomopont_fajta::muvelet, jel.kw, v_[bal].eleje, jel.vege, jobb_vege, {}, {}, 0};
      v.nev_eleje = static_cast<std::uint32_t>(jel.eleje);
      v.gyerekek = {bal, jobb};
      if (felt != nincs_csomopont) v.gyerekek.push_back(felt);
      bal = uj(std::move(v));
      bal_vege = jobb_vege;
    }
    return {bal, bal_vege};
  }

  // The text from `eleje` to `vege`, blanks at its ends left out, cut for a
  // message.
  std::string darab(std::size_t eleje, std::size_t vege) const {
    while (eleje < vege && s_[eleje] == ' ') ++eleje;
    while (vege > eleje && s_[vege - 1] == ' ') --vege;
    return uzenet::rovid_szoveg(s_.substr(eleje, vege - eleje), 40);
  }

  // After ⋈: a condition followed by an operand, or nothing (natural join).
  // A condition read whole with no operand after it (R ⋈ a = c) is no
  // natural join either: its first word would be the operand, and a
  // comparison's sign or a connective after it is no infix operator. The
  // error then names what is missing after the condition, not the table
  // its first word is not.
  std::uint32_t theta_feltetel(const token& jel, int melyseg) {
    const std::size_t vissza_i = i_;
    const std::size_t vissza_v = v_.size();
    std::uint32_t f = nincs_csomopont;
    try {
      f = feltetel(melyseg + 1);
    } catch (const kifejezes_hiba&) {
      i_ = vissza_i;
      v_.resize(vissza_v);
      return nincs_csomopont;
    }
    if (!operandus_kezdete()) {
      hiba("a(z) " + std::string(s_.substr(jel.eleje, jel.vege - jel.eleje)) +
           " masodik operandusa a feltetele utan (egy tabla, \"(\" vagy σ, π, ρ)");
    }
    return f;
  }

  std::pair<std::uint32_t, std::size_t> operandus(int melyseg) {
    melyebbre(melyseg);
    const token t = most();
    if (t.fajta == jel_fajta::nyito) {
      ++i_;
      auto [b, vege] = kifejezes(melyseg + 1);
      static_cast<void>(vege);
      const std::size_t zaro_vege = most().vege;
      var(jel_fajta::zaro, vart::zaro);
      return {b, zaro_vege};
    }
    if (t.fajta == jel_fajta::szo) {
      ++i_;
      if (nevek_ != nullptr) {
        const std::uint32_t l = nevek_->ismert_lepes(t.ertek);
        if (l != nincs_lepes) {
          vazlat v{csomopont_fajta::tabla, nullptr, t.eleje, t.vege, t.vege, {}, {}, 0};
          v.lepes = l;
          return {uj(std::move(v)), t.vege};
        }
      }
      const std::ptrdiff_t n = k_.keres(t.ertek);
      if (n < 0) {
        if (nevek_ != nullptr) nevek_->kesobbi_lepes(t.ertek, t.eleje + 1, s_);
        std::vector<std::string_view> jeloltek;
        for (const tabla& lt : k_.tablak_list) jeloltek.push_back(lt.nev());
        if (nevek_ != nullptr) nevek_->jeloltekhez(jeloltek);
        throw kifejezes_hiba(uzenet::nincs_ilyen_tabla(t.ertek, karakter_pozicio(s_, t.eleje + 1),
                                                       legkozelebbi(t.ertek, jeloltek)),
                             t.eleje + 1);
      }
      vazlat v{csomopont_fajta::tabla, nullptr, t.eleje, t.vege, t.vege, {}, {}, 0};
      v.tabla = static_cast<std::uint32_t>(n);
      return {uj(std::move(v)), t.vege};
    }
    if (!egyoperandusu_e()) hiba(vart::operandus);
    ++i_;
    // σ_{a = 1}, π[a, b], sigma_{...}: a subscript is how the sign is
    // typeset, not read here; what follows the sign is written after a blank.
    if (most().eleje == t.vege && most().fajta == jel_fajta::szo &&
        (most().ertek.front() == '_' || most().ertek.front() == '[' ||
         most().ertek.front() == '{')) {
      hiba(vart::also_index);
    }
    vazlat v{csomopont_fajta::muvelet, t.kw, t.eleje, t.vege, t.vege, {}, {}, 0};
    std::uint32_t felt = nincs_csomopont;
    switch (t.kw->mint_muvelet()) {
      case muvelet::kivalasztas:
        felt = feltetel(melyseg + 1);
        break;
      case muvelet::vetites:
        for (;;) {
          if (most().fajta != jel_fajta::szo) hiba(vart::oszlop);
          v.ertekek.push_back(most().ertek);
          ++i_;
          if (most().fajta != jel_fajta::vesszo) break;
          ++i_;
        }
        break;
      default:
        v.ertekek.push_back(uj_nev());
        break;
    }
    auto [op, vege] = operandus(melyseg + 1);
    v.gyerekek.push_back(op);
    if (felt != nincs_csomopont) v.gyerekek.push_back(felt);
    v.vege = vege;
    return {uj(std::move(v)), vege};
  }

  // ρ's new name, with its column list when an operand follows the list:
  // "Name(a, b", without the list's ")", as the function form holds it.
  // Blanks only separate here, so ρ S (a, b) (R) and ρ S( a ,b ) (R) are
  // ρ S(a, b) (R): such a text, which is not in the line, is kept in the
  // tree (kifejezes_fa::sajat_szovegek).
  std::string_view uj_nev() {
    if (most().fajta != jel_fajta::szo) hiba(vart::uj_nev);
    const token nev = most();
    ++i_;
    if (most().fajta != jel_fajta::nyito) return nev.ertek;
    const std::size_t vissza = i_;
    ++i_;
    std::string szoveg(nev.ertek);
    szoveg += '(';
    while (most().fajta == jel_fajta::szo) {
      szoveg += most().ertek;
      ++i_;
      if (most().fajta != jel_fajta::vesszo) break;
      szoveg += ", ";
      ++i_;
    }
    if (most().fajta == jel_fajta::zaro) {
      const std::size_t zaro = most().eleje;
      ++i_;
      if (operandus_kezdete()) {
        const std::string_view irott = s_.substr(nev.eleje, zaro - nev.eleje);
        if (irott == szoveg) return irott;
        fa_.sajat_szovegek.push_back(std::make_shared<const std::string>(std::move(szoveg)));
        return *fa_.sajat_szovegek.back();
      }
    }
    i_ = vissza;
    return nev.ertek;
  }

  // A condition: ∨ of ∧ of (¬) comparisons or parenthesised conditions.
  std::uint32_t feltetel(int melyseg) {
    melyebbre(melyseg);
    std::uint32_t bal = es_tag(melyseg + 1);
    while (jel_e(szo_fajta::osszekoto) && most().kw->mint_osszekoto() == osszekoto::vagy) {
      bal = ket_tagu(bal, melyseg, [this](int m) { return es_tag(m); });
    }
    return bal;
  }
  std::uint32_t es_tag(int melyseg) {
    melyebbre(melyseg);
    std::uint32_t bal = nem_tag(melyseg + 1);
    while (jel_e(szo_fajta::osszekoto) && most().kw->mint_osszekoto() == osszekoto::es) {
      bal = ket_tagu(bal, melyseg, [this](int m) { return nem_tag(m); });
    }
    return bal;
  }
  template <class F>
  std::uint32_t ket_tagu(std::uint32_t bal, int melyseg, F jobb_olvas) {
    const token jel = most();
    ++i_;
    const std::uint32_t jobb = jobb_olvas(melyseg + 1);
    vazlat v{csomopont_fajta::osszekoto, jel.kw, v_[bal].eleje, jel.vege, v_[jobb].vege, {}, {}, 0};
    v.nev_eleje = static_cast<std::uint32_t>(jel.eleje);
    v.gyerekek = {bal, jobb};
    return uj(std::move(v));
  }
  std::uint32_t nem_tag(int melyseg) {
    melyebbre(melyseg);
    if (jel_e(szo_fajta::osszekoto) && most().kw->mint_osszekoto() == osszekoto::nem) {
      const token jel = most();
      ++i_;
      const std::uint32_t a = nem_tag(melyseg + 1);
      vazlat v{csomopont_fajta::osszekoto, jel.kw, jel.eleje, jel.vege, v_[a].vege, {}, {}, 0};
      v.gyerekek = {a};
      return uj(std::move(v));
    }
    if (most().fajta == jel_fajta::nyito) {
      ++i_;
      const std::uint32_t f = feltetel(melyseg + 1);
      const std::size_t vege = most().vege;
      var(jel_fajta::zaro, vart::zaro);
      v_[f].vege = vege;
      return f;
    }
    return osszehasonlitas();
  }
  std::uint32_t osszehasonlitas() {
    if (most().fajta != jel_fajta::szo) hiba(vart::oszlop);
    const token bal = most();
    ++i_;
    if (!jel_e(szo_fajta::hasonlitas)) hiba(vart::hasonlitas);
    const token jel = most();
    ++i_;
    std::string_view jobb;
    std::size_t vege = most().vege;
    if (most().fajta == jel_fajta::szo || most().fajta == jel_fajta::idezett) {
      jobb = most().ertek;
      ++i_;
    } else if (muvelet_e(muvelet::kulonbseg) && s_.substr(most().eleje, 1) == "-" &&
               t_[i_ + 1].fajta == jel_fajta::szo && t_[i_ + 1].eleje == most().vege) {
      // A negative number: "-" written right before it.
      jobb = s_.substr(most().eleje, t_[i_ + 1].vege - most().eleje);
      vege = t_[i_ + 1].vege;
      i_ += 2;
    } else {
      hiba(vart::ertek);
    }
    vazlat v{csomopont_fajta::hasonlitas, jel.kw, bal.eleje, jel.vege, vege, {}, {}, 0};
    v.nev_eleje = static_cast<std::uint32_t>(jel.eleje);
    v.ertekek = {bal.ertek, jobb};
    return uj(std::move(v));
  }

  // Places a read node and its children in the tree: a parent before its
  // children, each completed after them. A chain of infix operators is as
  // deep as it is long, so this keeps its own stack.
  void kiir(std::uint32_t gyoker, std::uint32_t szulo) {
    struct keret {
      std::uint32_t vi;
      std::uint32_t i;
      std::size_t kovetkezo = 0;
    };
    std::vector<keret> verem;
    verem.push_back({gyoker, nyit(gyoker, szulo)});
    while (!verem.empty()) {
      keret& k = verem.back();
      const vazlat& v = v_[k.vi];
      if (k.kovetkezo < v.gyerekek.size()) {
        const std::uint32_t g = v.gyerekek[k.kovetkezo++];
        const std::uint32_t szulo_i = k.i;
        const std::uint32_t gi = nyit(g, szulo_i);
        csomopont& sz = fa_.csomopontok[szulo_i];
        sz.gyerekek[sz.gyerekszam++] = gi;
        verem.push_back({g, gi});
        continue;
      }
      fa_.csomopontok[k.i].kesz = true;
      fa_.kesz_sorrend.push_back(k.i);
      verem.pop_back();
    }
  }

  // The node of a read one, its children not yet placed.
  std::uint32_t nyit(std::uint32_t vi, std::uint32_t szulo) {
    const vazlat& v = v_[vi];
    const auto i = static_cast<std::uint32_t>(fa_.csomopontok.size());
    csomopont c;
    c.fajta = v.fajta;
    c.szo_index = v.kw == nullptr ? nincs_szo : static_cast<std::uint8_t>(v.kw - kulcsszavak);
    c.eleje = static_cast<std::uint32_t>(v.eleje);
    c.nev_vege = static_cast<std::uint32_t>(v.nev_vege);
    c.nev_eleje = v.nev_eleje;
    c.vege = static_cast<std::uint32_t>(v.vege);
    c.szulo = szulo;
    if (v.fajta == csomopont_fajta::tabla) c.arg = v.tabla;
    c.lepes = v.lepes;
    if (!v.ertekek.empty()) {
      c.arg = static_cast<std::uint32_t>(fa_.ertekek.size());
      // Only a `project` counts its values; a comparison has two, a
      // `rename` one.
      if (v.fajta == csomopont_fajta::muvelet && v.kw->mint_muvelet() == muvelet::vetites) {
        c.arg_db = static_cast<std::uint32_t>(v.ertekek.size());
      }
      for (const std::string_view e : v.ertekek) fa_.ertekek.push_back(e);
    }
    if (v.fajta == csomopont_fajta::muvelet && v.kw->mint_muvelet() == muvelet::szorzat) {
      ++fa_.szorzatok;
    }
    fa_.csomopontok.push_back(c);
    return i;
  }

  kifejezes_fa& fa_;
  const kornyezet& k_;
  figyelmeztetesek* f_;
  const lepes_nevek* nevek_;
  std::string_view s_;
  std::vector<token> t_;
  std::size_t i_ = 0;
  std::vector<vazlat> v_;
};

}  // namespace

namespace {
// Whether the line holds an operator's sign or textbook word: any of them
// (`minden`), or only those of jelolesek (not the keywords written infix).
bool muveleti_jel_van(std::string_view kifejezes, bool minden) {
  std::vector<token> t;
  try {
    t = tokenekre(kifejezes);
  } catch (const kifejezes_hiba&) {
    // A quote left open: what stands before it decides.
    return muveleti_jel_van(kifejezes.substr(0, kifejezes.rfind('\'')), minden);
  }
  for (const token& j : t) {
    if (j.fajta != jel_fajta::jel || j.kw->fajta != szo_fajta::muvelet) continue;
    if (minden) return true;
    const std::string_view szoveg = kifejezes.substr(j.eleje, j.vege - j.eleje);
    for (const jeloles& x : jelolesek) {
      if (x.jel == szoveg) return true;
    }
  }
  return false;
}

}  // namespace

bool tankonyvi_muvelet_van(std::string_view kifejezes) { return muveleti_jel_van(kifejezes, true); }
bool tankonyvi_jel_van(std::string_view kifejezes) { return muveleti_jel_van(kifejezes, false); }

bool tankonyvi_szokent_olvashato(std::string_view szo) {
  try {
    const std::vector<token> t = tokenekre(szo);
    return t.size() == 2 && t[0].fajta == jel_fajta::szo && t[0].eleje == 0 &&
           t[0].vege == szo.size();
  } catch (const kifejezes_hiba&) {
    return false;
  }
}

void tankonyvi_elemez(kifejezes_fa& fa, const kornyezet& k, figyelmeztetesek* f, std::size_t eleje,
                      const lepes_nevek* nevek) {
  // What reading notes is kept only when the line reads.
  figyelmeztetesek sajat;
  try {
    olvaso(fa, k, f != nullptr ? &sajat : nullptr, eleje, nevek).futtat();
    fa.tankonyvi = true;
    if (f != nullptr) {
      for (figyelmeztetes& e : sajat.lista) f->hozzaad(e.pozicio, e.sor, std::move(e.szoveg));
    }
  } catch (...) {
    fa.csomopontok.clear();
    fa.kesz_sorrend.clear();
    fa.ertekek.clear();
    fa.sajat_szovegek.clear();
    fa.szorzatok = 0;
    throw;
  }
}

}  // namespace relalg
