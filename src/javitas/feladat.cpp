#include "feladat.h"

#include <charconv>
#include <optional>

#include "betoltes.h"
#include "elemzo.h"
#include "kiertekeles.h"
#include "kulcsszavak.h"
#include "utf8.h"
#include "uzenetek.h"

namespace relalg {

namespace {

std::string_view levag(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) {
    s.remove_suffix(1);
  }
  return s;
}

bool szam(std::string_view s, std::size_t& n) {
  s = levag(s);
  if (s.empty()) return false;
  const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
  return ec == std::errc() && p == s.data() + s.size();
}

// The items of a comma-separated list, blanks around them dropped; empty
// items are left out.
std::vector<std::string_view> lista(std::string_view s) {
  std::vector<std::string_view> r;
  for (;;) {
    const std::size_t vesszo = s.find(',');
    const std::string_view elem = levag(s.substr(0, vesszo));
    if (!elem.empty()) r.push_back(elem);
    if (vesszo == std::string_view::npos) return r;
    s.remove_prefix(vesszo + 1);
  }
}

// One data set read from a relalg input: its tables, line 1 skipped.
kornyezet tablak_olvas(std::string_view szoveg, std::string* elso_sor) {
  sorolvaso be(szoveg);
  std::string kif = parancsok(be);
  if (elso_sor != nullptr) *elso_sor = std::move(kif);
  kornyezet k;
  tablak(
      be, k, [](tabla&) {}, nullptr, 1);
  for (tabla& t : k.tablak_list) t.rendez();
  return k;
}

bool azonos_tablak(const kornyezet& a, const kornyezet& b) {
  if (a.tablak_list.size() != b.tablak_list.size()) return false;
  for (std::size_t i = 0; i < a.tablak_list.size(); ++i) {
    const tabla& x = a.tablak_list[i];
    const tabla& y = b.tablak_list[i];
    if (x.nev() != y.nev() || x.oszlopok().size() != y.oszlopok().size()) return false;
    for (std::size_t j = 0; j < x.oszlopok().size(); ++j) {
      if (x.oszlopok()[j].nev != y.oszlopok()[j].nev || x.oszlopok()[j].t != y.oszlopok()[j].t) {
        return false;
      }
    }
  }
  return true;
}

// The reference's result on one data set; its failure makes the task
// unusable.
tabla megoldas_eredmenye(const std::string& megoldas, const adathalmaz& h, const beallitasok& b) {
  std::string uzenet;
  try {
    const kifejezes_fa fa = kifejezes_elemez(megoldas, h.k);
    tabla t = kiertekel(fa, h.k, b);
    t.rendez();
    return t;
  } catch (...) {
    uzenet = kivetel_kudarca().uzenet;
  }
  throw hiba(uzenet::feladat_hiba(uzenet::feladat_megoldas_hibas(h.nev, uzenet)));
}

}  // namespace

feladat_beallitasok beallitasok_olvas(std::string_view szoveg) {
  feladat_beallitasok b;
  // An editor's byte-order mark is not part of the first key.
  szoveg = bajtsorrend_nelkul(szoveg);
  sorolvaso be(szoveg);
  std::vector<std::string> kulcsok;
  std::string_view sor;
  std::size_t sorszam = 0;
  while (be.kovetkezo(sor)) {
    ++sorszam;
    const std::string_view s = levag(sor);
    if (s.empty() || s.front() == '#') continue;
    const std::size_t kettospont = s.find(':');
    const std::string_view kulcs = levag(s.substr(0, kettospont));
    const std::string_view ertek =
        kettospont == std::string_view::npos ? std::string_view() : levag(s.substr(kettospont + 1));
    bool jo = kettospont != std::string_view::npos;
    if (jo) {
      for (const std::string& k : kulcsok) {
        if (k == kulcs)
          throw hiba(uzenet::feladat_hiba(uzenet::feladat_ismetelt_kulcs(sorszam, kulcs)));
      }
      kulcsok.emplace_back(kulcs);
    }
    if (!jo) {
    } else if (kulcs == "szoveg") {
      // The task text: the rest of the line, then every line after it.
      b.szoveg = ertek;
      while (be.kovetkezo(sor)) {
        if (!b.szoveg.empty()) b.szoveg += '\n';
        b.szoveg += sor;
      }
      while (!b.szoveg.empty() && b.szoveg.back() == '\n') b.szoveg.pop_back();
      break;
    } else if (kulcs == "cim") {
      b.cim = ertek;
    } else if (kulcs == "tiltott" || kulcs == "kotelezo") {
      for (const std::string_view szo : lista(ertek)) {
        if (kulcsszo_keres(szo) == nullptr) {
          throw hiba(uzenet::feladat_hiba(uzenet::feladat_ismeretlen_szo(szo)));
        }
        (kulcs == "tiltott" ? b.tiltott : b.kotelezo).emplace_back(szo);
      }
    } else if (kulcs == "pont") {
      std::size_t n = 0;
      jo = szam(ertek, n) && n <= 1000000;
      b.alap_pont = static_cast<unsigned>(n);
    } else if (kulcs == "pontok") {
      for (const std::string_view elem : lista(ertek)) {
        const std::size_t egyenlo = elem.find('=');
        std::size_t n = 0;
        if (egyenlo == std::string_view::npos || !szam(elem.substr(egyenlo + 1), n) ||
            n > 1000000) {
          jo = false;
          break;
        }
        b.pontok.emplace_back(levag(elem.substr(0, egyenlo)), static_cast<unsigned>(n));
      }
    } else if (kulcs == "oszlopok") {
      if (ertek == "nev szerint") {
        b.oszlopok = oszlop_egyeztetes::nev_szerint;
      } else if (ertek == "sorrendben") {
        b.oszlopok = oszlop_egyeztetes::sorrendben;
      } else {
        jo = false;
      }
    } else if (kulcs == "mutatott_sorok") {
      jo = szam(ertek, b.mutatott_sorok);
    } else if (kulcs == "memoria") {
      jo = szam(ertek, b.memoria_mib) && b.memoria_mib > 0 && b.memoria_mib <= (1u << 20);
    } else if (kulcs == "idokorlat") {
      jo = szam(ertek, b.idokorlat_ms) && b.idokorlat_ms > 0 && b.idokorlat_ms <= 86400000;
    } else if (kulcs == "kereses") {
      jo = szam(ertek, b.kereses_ms);
    } else {
      jo = false;
    }
    if (!jo) throw hiba(uzenet::feladat_hiba(uzenet::feladat_beallitas_sor(sorszam, sor)));
  }
  return b;
}

feladat feladat_olvas(const feladat_forras& forras) {
  feladat f;
  f.b = beallitasok_olvas(forras.beallitasok);
  f.futas.memoria_korlat = f.b.memoria_mib << 20;
  f.futas.szalak = 1;
  f.futas.figyelmeztetesek = false;

  adathalmaz nyilvanos;
  nyilvanos.nev = nyilvanos_nev;
  nyilvanos.k = tablak_olvas(forras.megoldas, &f.megoldas);
  if (levag(f.megoldas).empty()) throw hiba(uzenet::feladat_hiba(uzenet::feladat_ures_megoldas));
  const bool van_nyilvanos = !nyilvanos.k.tablak_list.empty();
  if (van_nyilvanos) f.halmazok.push_back(std::move(nyilvanos));
  for (const auto& [nev, szoveg] : forras.rejtett) {
    adathalmaz h;
    h.nev = nev;
    h.rejtett = true;
    h.k = tablak_olvas(szoveg, nullptr);
    // Without a public data set the first hidden one sets the tables.
    if (!f.halmazok.empty() && !azonos_tablak(f.halmazok.front().k, h.k)) {
      throw hiba(uzenet::feladat_hiba(uzenet::feladat_mas_tablak(nev)));
    }
    f.halmazok.push_back(std::move(h));
  }
  if (f.halmazok.empty()) throw hiba(uzenet::feladat_hiba(uzenet::feladat_nincs_halmaz));
  for (const auto& [nev, pont] : f.b.pontok) {
    bool van = false;
    for (adathalmaz& h : f.halmazok) {
      if (h.nev == nev) {
        van = true;
        h.pont = pont;
      }
    }
    if (!van) throw hiba(uzenet::feladat_hiba(uzenet::feladat_ismeretlen_halmaz(nev)));
  }
  for (adathalmaz& h : f.halmazok) {
    bool nevezett = false;
    for (const auto& p : f.b.pontok) nevezett = nevezett || p.first == h.nev;
    if (!nevezett) h.pont = f.b.alap_pont;
    h.vart = megoldas_eredmenye(f.megoldas, h, f.futas);
  }
  return f;
}

}  // namespace relalg
