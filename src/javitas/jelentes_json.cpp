#include <nlohmann/json.hpp>
#include <string>

#include "jelentes.h"
#include "kiiro.h"
#include "utf8.h"
#include "uzenetek.h"

namespace relalg {

namespace {

using json = nlohmann::ordered_json;

// Input bytes as JSON text (see utf8_szoveg).
json szoveg(std::string_view s) { return utf8_szoveg(s); }

json oszlopnevek(const std::vector<tabla::tipus>& o) {
  json r = json::array();
  for (const tabla::tipus& t : o) r.push_back(szoveg(t.nev));
  return r;
}

json sorok(const std::vector<std::string>& s) {
  json r = json::array();
  for (const std::string& x : s) r.push_back(szoveg(x));
  return r;
}

const char* itelet_neve(itelet i) {
  switch (i) {
    case itelet::helyes:
      return "helyes";
    case itelet::hibas:
      return "hibas";
    case itelet::hiba:
      return "hiba";
    case itelet::idotullepes:
      return "idotullepes";
  }
  return "";
}

json halmaz(const halmaz_eredmeny& h) {
  json j;
  j["nev"] = szoveg(h.nev);
  j["rejtett"] = h.rejtett;
  j["itelet"] = itelet_neve(h.it);
  j["pont"] = h.pont;
  j["maximum"] = h.maximum;
  if (h.it == itelet::hiba || h.it == itelet::idotullepes) {
    j["uzenet"] = szoveg(h.uzenet);
    if (h.pozicio) j["pozicio"] = *h.pozicio;
  }
  if (h.it != itelet::hibas || h.rejtett) return j;
  j["vart_oszlopok"] = oszlopnevek(h.vart_oszlopok);
  j["kapott_oszlopok"] = oszlopnevek(h.kapott_oszlopok);
  j["oszlopok_egyeznek"] = h.oszlopok_egyeznek;
  j["hianyzo_sorok"] = sorok(h.hianyzo);
  j["hianyzo_db"] = h.hianyzo_db;
  j["folosleges_sorok"] = sorok(h.folosleges);
  j["folosleges_db"] = h.folosleges_db;
  if (h.pelda) {
    j["ellenpelda"] = szoveg(tablak_szovege(h.pelda->tablak));
    j["ellenpelda_sorok"] = h.pelda->sorok;
    j["ellenpelda_minimalis"] = h.pelda->minimalis;
    j["ellenpelda_vart"] = szoveg(tabla_szovege(h.pelda->vart));
    j["ellenpelda_kapott"] = szoveg(tabla_szovege(h.pelda->kapott));
    j["ellenpelda_nyomkovetes"] = szoveg(h.pelda->nyomkovetes);
  }
  return j;
}

}  // namespace

void json_jelentes(kimenet& ki, const feladat& f, const std::vector<valasz_eredmeny>& v) {
  json d;
  d["feladat"]["cim"] = szoveg(f.b.cim);
  d["feladat"]["maximum"] = f.maximum();
  json halmazok = json::array();
  for (const adathalmaz& h : f.halmazok) {
    halmazok.push_back({{"nev", szoveg(h.nev)}, {"rejtett", h.rejtett}, {"maximum", h.pont}});
  }
  d["feladat"]["adathalmazok"] = std::move(halmazok);
  json valaszok = json::array();
  for (const valasz_eredmeny& e : v) {
    json j;
    j["ut"] = szoveg(e.ut);
    j["kifejezes"] = szoveg(e.kifejezes);
    j["pont"] = e.pont;
    j["maximum"] = e.maximum;
    j["figyelmeztetesek"] = sorok(e.figyelmeztetesek);
    j["szabalysertesek"] = sorok(e.szabalysertesek);
    json hj = json::array();
    for (const halmaz_eredmeny& h : e.halmazok) hj.push_back(halmaz(h));
    j["adathalmazok"] = std::move(hj);
    valaszok.push_back(std::move(j));
  }
  d["valaszok"] = std::move(valaszok);
  ki.ir(d.dump(2));
  ki.sorvege();
}

void gradescope_jelentes(kimenet& ki, const valasz_eredmeny& v) {
  json d;
  d["score"] = v.pont;
  std::string fej;
  {
    kimenet k(fej);
    valasz_fej_szoveg(k, v);
    k.kiurit();
  }
  d["output"] = szoveg(fej);
  json tesztek = json::array();
  for (const halmaz_eredmeny& h : v.halmazok) {
    std::string szoveg_;
    {
      kimenet k(szoveg_);
      halmaz_szoveg(k, h);
      k.kiurit();
    }
    json t;
    t["name"] = szoveg(h.nev);
    t["score"] = h.pont;
    t["max_score"] = h.maximum;
    t["status"] = h.it == itelet::helyes ? "passed" : "failed";
    t["output"] = szoveg(szoveg_);
    t["visibility"] = h.rejtett ? "after_published" : "visible";
    tesztek.push_back(std::move(t));
  }
  d["tests"] = std::move(tesztek);
  ki.ir(d.dump(2));
  ki.sorvege();
}

}  // namespace relalg
