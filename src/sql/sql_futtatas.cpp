#include "sql_futtatas.h"

#include <memory>
#include <new>
#include <optional>
#include <vector>

#include "betoltes.h"
#include "elemzo.h"
#include "fejlec_algebra.h"
#include "nyomkovetes_iro.h"
#include "sql_forditas.h"
#include "uzenetek.h"

namespace relalg {

namespace {

void fut(sorolvaso& be, kimenet& ki, const beallitasok& b, csv_celok* csv, std::string& kifejezes,
         figyelmeztetesek* f) {
  kornyezet k;
  kifejezes = parancsok(be);
  std::string masodik_sor;
  tablak(
      be, k, [](const tabla&) {}, f, b.szalak, &masodik_sor);
  if (be.hibas()) throw fajl_hiba(uzenet::beolvasas);
  kifejezes_fa fa = kifejezes_elemez(kifejezes, k, f);
  // The same message as the plain run: an early end may be an expression
  // continued on line 2.
  if (fa.hiba && fa.hiba->pozicio == kifejezes.size() + 1) {
    fa.hiba->uzenet += tobbsoros_kifejezes(kifejezes, masodik_sor);
  }
  if (fa.hiba) {
    // The plain run evaluates every step read before the place where
    // reading stopped, and so refuses a step there first: so does this one.
    fejlecet_ellenoriz(fa, k);
    throw kifejezes_hiba(fa.hiba->uzenet, fa.hiba->pozicio);
  }
  const sql_lekerdezes q = sql_fordit(fa, k, b.sql);
  std::vector<std::string> betoltesek;
  if (csv != nullptr) {
    // The files first: the script names them, so it is written only once
    // they are all there.
    betoltesek = csv_betoltesek(q, b.sql, *csv);
    for (std::size_t i = 0; i < q.tablak.size(); ++i) {
      if (!q.tablak[i].letrehozhato) continue;
      csv_kiir(csv->megnyit(i), k.tablak_list[i]);
      if (!csv->lezar()) throw fajl_hiba(uzenet::kiiras);
    }
  }
  sql_szkript_kiir(ki, q, k, b.sql, betoltesek);
}

// The files of sql_futtat_memoriaban.
class memoria_celok final : public csv_celok {
 public:
  explicit memoria_celok(std::vector<std::string>& fajlok) : fajlok_(fajlok) {}
  std::string fajlnev(std::size_t sorszam) const override {
    return std::to_string(sorszam + 1) + ".csv";
  }
  kimenet& megnyit(std::size_t sorszam) override {
    if (fajlok_.size() <= sorszam) fajlok_.resize(sorszam + 1);
    ki_ = std::make_unique<kimenet>(fajlok_[sorszam]);
    return *ki_;
  }
  bool lezar() override {
    const bool jo = ki_->kiurit();
    ki_.reset();
    return jo;
  }

 private:
  std::vector<std::string>& fajlok_;
  std::unique_ptr<kimenet> ki_;
};

}  // namespace

int sql_futtat(sorolvaso& be, kimenet& ki, const beallitasok& b, std::string& konzol,
               std::string& hibakonzol, csv_celok* csv) {
  return konzolos_futas(
      ki, b.figyelmeztetesek, konzol, hibakonzol,
      [&](std::string& kifejezes, figyelmeztetesek* f) { fut(be, ki, b, csv, kifejezes, f); });
}

int sql_futtat_memoriaban(std::string_view bemenet, std::string& szkript, std::string& konzol,
                          const beallitasok& b, std::vector<std::string>* csv_fajlok) {
  sorolvaso be(bemenet);
  kimenet ki(szkript, b.crlf);
  std::string hibakonzol;
  if (csv_fajlok == nullptr) return sql_futtat(be, ki, b, konzol, hibakonzol, nullptr);
  memoria_celok celok(*csv_fajlok);
  return sql_futtat(be, ki, b, konzol, hibakonzol, &celok);
}

}  // namespace relalg
