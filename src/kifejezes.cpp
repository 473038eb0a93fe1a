#include "kifejezes.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "feltetel.h"
#include "kurzor.h"
#include "memoria.h"
#include "muveletek.h"

namespace relalg {

namespace {

std::optional<muvelet> muvelet_nev(std::string_view s) {
  if (s == "minus") return muvelet::kulonbseg;
  if (s == "rename") return muvelet::atnevezes;
  if (s == "product") return muvelet::szorzat;
  if (s == "project") return muvelet::vetites;
  if (s == "select") return muvelet::kivalasztas;
  if (s == "union") return muvelet::unio;
  return std::nullopt;
}

// The text in quotes, so that a message stays one short line whatever the
// input holds: a long text is cut, and control bytes other than the tab (NUL,
// carriage return, ...) are shown as \xHH.
std::string idezve(std::string_view s) {
  constexpr std::size_t legfeljebb = 60;
  constexpr char jegyek[] = "0123456789ABCDEF";
  std::string r = "\"";
  for (const char c : s.substr(0, legfeljebb)) {
    const auto b = static_cast<unsigned char>(c);
    if ((b < 0x20 && c != '\t') || b == 0x7F) {
      r += "\\x";
      r += jegyek[b >> 4];
      r += jegyek[b & 0x0F];
    } else {
      r += c;
    }
  }
  if (s.size() > legfeljebb) r += "...";
  r += '"';
  return r;
}

std::string pozicioval(const std::string& uzenet, std::size_t pozicio) {
  return uzenet + " (pozicio: " + std::to_string(pozicio) + ")";
}

[[noreturn]] void ismeretlen_muvelet(std::string_view nev, std::size_t pozicio) {
  throw kifejezes_hiba(pozicioval("Ismeretlen muvelet: " + idezve(nev), pozicio));
}

// An operand: a loaded table, used in place, or a computed relation.
struct operandus {
  const tabla* kolcsonzott = nullptr;
  std::unique_ptr<tabla> sajat;

  const tabla& get() const { return kolcsonzott != nullptr ? *kolcsonzott : *sajat; }
  // The relation to build a result from: the computed one itself, or a copy
  // of the loaded one (which evaluation never changes).
  tabla atvesz() { return kolcsonzott != nullptr ? *kolcsonzott : std::move(*sajat); }
};

// An operator whose arguments are being read.
struct keret {
  muvelet m;
  bool elso_megvan = false;
  operandus elso;
};

class kiertekelo {
 public:
  explicit kiertekelo(kornyezet& k) : k_(k), c_(k.parancs, k.parancs_str_it) {}

  tabla futtat(muvelet m) {
    verem_.push_back({m, false, {}});
    std::optional<operandus> ertek = indit();
    for (;;) {
      if (!ertek) {
        ertek = indit();
        continue;
      }
      if (verem_.empty()) return ertek->atvesz();
      ertek = atad(std::move(*ertek));
    }
  }

 private:
  // Resolves an operand text read at `pozicio`: a loaded table, or a nested
  // operator, which is pushed (nullopt) and then started by the main loop.
  std::optional<operandus> felold(std::string_view szoveg, std::size_t pozicio) {
    if (parancs_e(szoveg)) {
      const std::optional<muvelet> m = muvelet_nev(szoveg);
      if (!m) ismeretlen_muvelet(szoveg, pozicio);
      if (!c_.most_e('(')) {
        if (c_.vege()) c_.varatlan_vege();
        throw kifejezes_hiba(
            pozicioval("Hianyzik a \"(\" a muvelet neve utan: " + idezve(szoveg), c_.pozicio()));
      }
      verem_.push_back({*m, false, {}});
      return std::nullopt;
    }
    const tabla* t = k_.keres(szoveg);
    if (t == nullptr) {
      throw kifejezes_hiba(pozicioval("Nincs ilyen tabla: " + idezve(szoveg), pozicio));
    }
    return operandus{t, nullptr};
  }

  // Enters the operator on top of the stack (cursor on its "(") and reads
  // its first operand.
  std::optional<operandus> indit() {
    const muvelet m = verem_.back().m;
    c_.lep();
    if (m == muvelet::atnevezes) c_.atugrik(" ");
    const std::size_t pozicio = c_.pozicio();
    const std::string_view szoveg = c_.olvas_amig(',', '(');
    return felold(szoveg, pozicio);
  }

  // Hands an operand to the operator on top of the stack. Returns the
  // operator's result once it is complete (and popped), or nullopt when a
  // nested operator was pushed for its second operand.
  std::optional<operandus> atad(operandus ertek) {
    keret& k = verem_.back();
    if (!k.elso_megvan) {
      switch (k.m) {
        case muvelet::unio:
        case muvelet::kulonbseg:
        case muvelet::szorzat: {
          k.elso = std::move(ertek);
          k.elso_megvan = true;
          c_.elvalasztok();
          const std::size_t pozicio = c_.pozicio();
          const std::string_view szoveg = c_.olvas_amig(')', '(');
          std::optional<operandus> masodik = felold(szoveg, pozicio);
          if (!masodik) return std::nullopt;
          return kesz(ketoperandusu(std::move(verem_.back()), masodik->get()));
        }
        case muvelet::vetites:
          return kesz(vetites(std::move(ertek)));
        case muvelet::atnevezes:
          return kesz(atnevezes(std::move(ertek)));
        case muvelet::kivalasztas:
          return kesz(kivalasztas(std::move(ertek)));
      }
    }
    return kesz(ketoperandusu(std::move(k), ertek.get()));
  }

  std::optional<operandus> kesz(tabla t) {
    verem_.pop_back();
    return operandus{nullptr, std::make_unique<tabla>(std::move(t))};
  }

  tabla ketoperandusu(keret k, const tabla& masodik) {
    switch (k.m) {
      case muvelet::unio:
        return exec_union(k.elso.atvesz(), masodik);
      case muvelet::kulonbseg:
        return exec_minu(k.elso.atvesz(), masodik);
      default:
        szorzat_szelesseg(k.elso.get(), masodik);
        return exec_prod(k.elso.get(), masodik);
    }
  }

  // Every product builds its result's columns anew, so a chain of nested
  // products costs the sum of their widths even when no row is made. That
  // sum is held to the memory limit beside the rows the run holds, or a deep
  // chain would run for hours.
  void szorzat_szelesseg(const tabla& elso, const tabla& masodik) {
    szorzat_oszlopok_ += elso.oszlopok().size() + masodik.oszlopok().size();
    const double bajtok = static_cast<double>(szorzat_oszlopok_) * sizeof(tabla::tipus) +
                          static_cast<double>(k_.tar->foglalt_bajtok());
    if (bajtok >= static_cast<double>(memoria_korlat())) throw tul_nagy_szorzat{};
  }

  tabla vetites(operandus o) {
    c_.atugrik(")");
    std::vector<std::string_view> nevek;
    while (!c_.most_e(')')) {
      c_.lep();
      c_.atugrik(" ");
      nevek.push_back(c_.olvas_amig(',', ')'));
    }
    return exec_proj(o.atvesz(), nevek);
  }

  tabla atnevezes(operandus o) {
    c_.lep();
    c_.elvalasztok();
    const std::string_view szoveg = c_.olvas_amig(')');
    std::string uj_nev(szoveg);
    uj_nev += ')';
    return exec_ren(o.atvesz(), uj_nev);
  }

  tabla kivalasztas(operandus o) {
    c_.elvalasztok();
    const sorhalmaz_bitek sorok = feltetel_olvas(c_, o.get());
    return exec_sel(o.atvesz(), sorok);
  }

  kornyezet& k_;
  kurzor c_;
  std::vector<keret> verem_;
  std::size_t szorzat_oszlopok_ = 0;
};

}  // namespace

bool parancs_e(std::string_view str) {
  static constexpr std::string_view szavak[] = {"union",  "minus", "product", "project", "rename",
                                                "select", "EQ",    "NEQ",     "LT",      "LTE",
                                                "GT",     "GTE",   "AND",     "OR",      "NOT"};
  for (const std::string_view s : szavak) {
    if (s == str) return true;
  }
  return false;
}

tabla parancsot_vegrehajt(muvelet m, kornyezet& k) { return kiertekelo(k).futtat(m); }

void parancsok_vegrehajtasa(kornyezet& k, kimenet& ki) {
  kurzor c(k.parancs, k.parancs_str_it);
  const std::size_t pozicio = c.pozicio();
  const std::string_view nev = c.olvas_amig('(');
  const std::optional<muvelet> m = muvelet_nev(nev);
  if (!m) ismeretlen_muvelet(nev, pozicio);
  tabla eredmeny = parancsot_vegrehajt(*m, k);
  eredmeny.kiir(ki);
}

}  // namespace relalg
