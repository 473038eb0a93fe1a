// The WebAssembly entry of the page and of its tests: one whole run over
// input bytes handed in by JavaScript, with the output file's bytes, the
// console text and the error stream's text (the warnings) left here for
// JavaScript to copy out.
//
// JavaScript copies the input into memory got from malloc, calls
// relalg_futtat, then reads the three results through their pointers and
// lengths. Everything is bytes: no text conversion happens on this side.
//
// The page also takes from here what the program already knows, instead of
// keeping copies of its own: the keywords (read once, when the page is
// built), the textbook signs and words and the SQL words the help and the
// editor use (read then too), the error position as a number, a relation's
// header text and the text form of bytes that are not all UTF-8. Each of
// these leaves its result in one buffer, read through relalg_szoveg and
// relalg_szoveg_hossz.
//
// Grading (relalg_javit) goes through the console's own grading code: the
// task's texts and the answers are handed in, the report is left where a
// run leaves its output file, a task's error message where a run leaves
// its console text.
#include <emscripten/emscripten.h>
#include <emscripten/heap.h>

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "beallitasok.h"
#include "futtatas.h"
#include "jeloles_futtatas.h"
#include "jelolesek.h"
#include "kiiro.h"
#include "kimenet.h"
#include "kulcsszavak.h"
#include "osztalyozas.h"
#include "tabla.h"
#include "utf8.h"
#include "uzenetek.h"

namespace {

std::string kimenet_szoveg;
std::string konzol;
std::string hibakonzol;
std::optional<std::size_t> hiba_pozicio;
std::string szoveg;

// The fields of relalg_javit's input, each "LENGTH:" and that many bytes;
// false when the input ends before a field does.
class mezok {
 public:
  explicit mezok(std::string_view adat) : adat_(adat) {}
  bool vege() const { return adat_.empty(); }
  bool kovetkezo(std::string& mezo) {
    const std::size_t kettospont = adat_.find(':');
    if (kettospont == std::string_view::npos || kettospont == 0) return false;
    std::size_t n = 0;
    for (const char c : adat_.substr(0, kettospont)) {
      if (c < '0' || c > '9' || n > adat_.size()) return false;
      n = n * 10 + static_cast<std::size_t>(c - '0');
    }
    adat_.remove_prefix(kettospont + 1);
    if (n > adat_.size()) return false;
    mezo.assign(adat_.substr(0, n));
    adat_.remove_prefix(n);
    return true;
  }

 private:
  std::string_view adat_;
};

}  // namespace

extern "C" {

// Runs the program on `hossz` bytes at `bemenet`. `nyomkovetes`: 0 none,
// 1 text trace, 2 JSON trace (then the console text is one JSON document);
// `sorok`: rows shown per table in the trace (0: all). Returns the exit
// status.
EMSCRIPTEN_KEEPALIVE int relalg_futtat(const char* bemenet, std::size_t hossz, int nyomkovetes,
                                       std::size_t sorok) {
  relalg::beallitasok b;
  // The module's memory is capped (4 GB at most in 32-bit WebAssembly); a
  // product is weighed against three quarters of that cap, as the console
  // program weighs it against three quarters of the machine's memory.
  b.memoria_korlat = emscripten_get_heap_max() / 4 * 3;
  b.nyomkovetes = nyomkovetes == 2   ? relalg::nyomkovetes_mod::json
                  : nyomkovetes == 1 ? relalg::nyomkovetes_mod::szoveg
                                     : relalg::nyomkovetes_mod::nincs;
  b.nyomkovetes_sorok = sorok;
  kimenet_szoveg.clear();
  konzol.clear();
  hibakonzol.clear();
  return relalg::futtat_memoriaban(std::string_view(bemenet, hossz), kimenet_szoveg, konzol,
                                   hibakonzol, b, hiba_pozicio);
}

// Grades answers against a task, as `relalg --grade` does. The input is a
// series of fields (each "LENGTH:" and that many bytes): the report's
// format ("text", "json", "csv" or "gradescope"), the settings' text, the
// text of megoldas.txt, the number of hidden data sets and each one's name
// and text, then to the end each answer's path, "1" and its whole text (or
// "0" and nothing more for an answer that could not be read). Returns the
// exit status: 0 with the report where relalg_kimenet reads, 1 with the
// message where relalg_konzol reads (the task is unusable, or the input is
// not of this shape).
EMSCRIPTEN_KEEPALIVE int relalg_javit(const char* adat, std::size_t hossz) {
  kimenet_szoveg.clear();
  konzol.clear();
  hibakonzol.clear();
  hiba_pozicio.reset();
  mezok m(std::string_view(adat, hossz));
  std::string forma_nev;
  std::string db;
  relalg::feladat_forras forras;
  relalg::jelentes_forma forma = relalg::jelentes_forma::szoveg;
  std::size_t rejtett_db = 0;
  const auto rossz = [] {
    konzol = "A javitas bemenete nem olvashato.";
    return 1;
  };
  if (!m.kovetkezo(forma_nev) || !relalg::jelentes_forma_olvas(forma_nev, forma) ||
      !m.kovetkezo(forras.beallitasok) || !m.kovetkezo(forras.megoldas) || !m.kovetkezo(db)) {
    return rossz();
  }
  for (const char c : db) {
    if (c < '0' || c > '9' || rejtett_db > hossz) return rossz();
    rejtett_db = rejtett_db * 10 + static_cast<std::size_t>(c - '0');
  }
  for (std::size_t i = 0; i < rejtett_db; ++i) {
    std::pair<std::string, std::string> r;
    if (!m.kovetkezo(r.first) || !m.kovetkezo(r.second)) return rossz();
    forras.rejtett.push_back(std::move(r));
  }
  std::vector<relalg::valasz_forras> valaszok;
  while (!m.vege()) {
    relalg::valasz_forras v;
    std::string van;
    if (!m.kovetkezo(v.ut) || !m.kovetkezo(van)) return rossz();
    if (van == "1") {
      std::string s;
      if (!m.kovetkezo(s)) return rossz();
      v.kifejezes = relalg::valasz_kifejezese(s, &v.masodik_sor);
    } else {
      v.hiba = relalg::uzenet::valasz_megnyitas(v.ut);
    }
    valaszok.push_back(std::move(v));
  }
  if (forma == relalg::jelentes_forma::gradescope && valaszok.size() != 1) {
    konzol = relalg::uzenet::jelentes_egy_valasz;
    return 1;
  }
  relalg::kimenet ki(kimenet_szoveg);
  const int kod = relalg::javitas_szovegekbol(forras, valaszok, forma, ki, konzol);
  ki.kiurit();
  if (kod != 0) kimenet_szoveg.clear();
  return kod;
}

// Line 1's expression of the input (`hossz` bytes at `bemenet`, as
// relalg_futtat takes it) in the notation named `mod`: "mathml" (the view
// above the tree), "textbook", "function" or "latex", as --notation writes
// it, without a line end. The text is left where relalg_szoveg reads;
// false, and empty text, when the input or the expression does not read or
// the mode is unknown.
EMSCRIPTEN_KEEPALIVE bool relalg_jeloles(const char* bemenet, std::size_t hossz, const char* mod) {
  szoveg.clear();
  relalg::jeloles_mod m{};
  if (mod == nullptr || !relalg::jeloles_mod_olvas(mod, m)) return false;
  relalg::beallitasok b;
  b.memoria_korlat = emscripten_get_heap_max() / 4 * 3;
  b.figyelmeztetesek = false;
  std::string ki;
  std::string uzenet;
  std::string figyelmeztetesek;
  if (relalg::jeloles_futtat_memoriaban(std::string_view(bemenet, hossz), ki, uzenet,
                                        figyelmeztetesek, b, m) != 0) {
    return false;
  }
  if (!ki.empty() && ki.back() == '\n') ki.pop_back();
  szoveg = std::move(ki);
  return true;
}

// The 1-based byte position in the expression line of the last run's
// expression error, or 0 when it stopped for another reason or did not stop.
EMSCRIPTEN_KEEPALIVE std::size_t relalg_hiba_pozicio() { return hiba_pozicio.value_or(0); }

// The keyword table, one word a line: the word, a space and its kind
// ("muvelet", "hasonlitas" or "osszekoto").
EMSCRIPTEN_KEEPALIVE void relalg_kulcsszavak() {
  szoveg.clear();
  for (const relalg::kulcsszo& k : relalg::kulcsszavak) {
    szoveg += k.szo;
    switch (k.fajta) {
      case relalg::szo_fajta::muvelet:
        szoveg += " muvelet\n";
        break;
      case relalg::szo_fajta::hasonlitas:
        szoveg += " hasonlitas\n";
        break;
      case relalg::szo_fajta::osszekoto:
        szoveg += " osszekoto\n";
        break;
    }
  }
}

// The textbook signs of the keywords, the further words the textbook
// notation reads (union written infix, times, and, ...), the sign the
// notation writers write for each keyword, and the SQL words, with the form
// the console's messages give for each SQL word, as JSON: {"jelek":
// [{"jel": "σ", "szo": "select"}, ...], "szavak": [{"jel": "times", "szo":
// "product"}, ...], "kiirt": [{"jel": "∪", "szo": "union"}, ...], "sql":
// [{"szo": "SELECT", "alak": "..."}, ...]}, each in the order of its table.
EMSCRIPTEN_KEEPALIVE void relalg_jelolesek() {
  const auto jelek_listaja = [](const auto& tabla) {
    nlohmann::json lista = nlohmann::json::array();
    for (const relalg::jeloles& j : tabla) {
      lista.push_back({{"jel", std::string(j.jel)}, {"szo", std::string(j.szo)}});
    }
    return lista;
  };
  nlohmann::json sql = nlohmann::json::array();
  for (const relalg::sql_szo& s : relalg::sql_szavak) {
    sql.push_back({{"szo", std::string(s.szo)}, {"alak", std::string(s.alak)}});
  }
  nlohmann::json e;
  e["jelek"] = jelek_listaja(relalg::jelolesek);
  e["szavak"] = jelek_listaja(relalg::tankonyvi_szavak);
  e["kiirt"] = nlohmann::json::array();
  for (const relalg::kiirt_alak& a : relalg::kiirt_alakok) {
    e["kiirt"].push_back({{"jel", std::string(a.tankonyvi)}, {"szo", std::string(a.szo)}});
  }
  e["sql"] = std::move(sql);
  szoveg = e.dump();
}

// The header line's text (without its line end) of a relation given as
// the trace gives a step's result: JSON {"nev": ..., "oszlopok": [{"nev":
// ..., "tipus": ...}, ...]}. Returns false when the JSON is not of that shape.
EMSCRIPTEN_KEEPALIVE bool relalg_fejlec(const char* json, std::size_t hossz) {
  szoveg.clear();
  const nlohmann::json e =
      nlohmann::json::parse(std::string_view(json, hossz), nullptr, /*allow_exceptions=*/false);
  if (!e.is_object() || !e.contains("nev") || !e["nev"].is_string() || !e.contains("oszlopok") ||
      !e["oszlopok"].is_array()) {
    return false;
  }
  std::vector<relalg::tabla::tipus> oszlopok;
  for (const nlohmann::json& o : e["oszlopok"]) {
    if (!o.is_object() || !o.contains("nev") || !o["nev"].is_string() || !o.contains("tipus") ||
        !o["tipus"].is_string()) {
      return false;
    }
    oszlopok.push_back({o["nev"].get<std::string>(), o["tipus"].get<std::string>()});
  }
  // As the output file has it: the page shows the steps as printed.
  relalg::fejlec_hozzafuz(szoveg, e["nev"].get<std::string>(), oszlopok,
                          relalg::ures_fejlec::nyitva);
  return true;
}

// `hossz` bytes as UTF-8 text in the trace's convention: valid UTF-8 as it
// is, every other byte as the character U+F700 + byte.
EMSCRIPTEN_KEEPALIVE void relalg_utf8_szoveg(const char* bajtok, std::size_t hossz) {
  szoveg = relalg::utf8_szoveg(std::string_view(bajtok, hossz));
}

EMSCRIPTEN_KEEPALIVE const char* relalg_szoveg() { return szoveg.data(); }
EMSCRIPTEN_KEEPALIVE std::size_t relalg_szoveg_hossz() { return szoveg.size(); }

EMSCRIPTEN_KEEPALIVE const char* relalg_kimenet() { return kimenet_szoveg.data(); }
EMSCRIPTEN_KEEPALIVE std::size_t relalg_kimenet_hossz() { return kimenet_szoveg.size(); }
EMSCRIPTEN_KEEPALIVE const char* relalg_konzol() { return konzol.data(); }
EMSCRIPTEN_KEEPALIVE std::size_t relalg_konzol_hossz() { return konzol.size(); }
EMSCRIPTEN_KEEPALIVE const char* relalg_hibakonzol() { return hibakonzol.data(); }
EMSCRIPTEN_KEEPALIVE std::size_t relalg_hibakonzol_hossz() { return hibakonzol.size(); }

}  // extern "C"
