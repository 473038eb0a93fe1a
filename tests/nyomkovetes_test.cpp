// The trace: its JSON form checked against the run itself over every golden
// input, bytes that are not UTF-8, deep nesting, and the keyword table
// against the fuzzing dictionary.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "asan.h"
#include "futtatas.h"
#include "kulcsszavak.h"
#include "memoriaban.h"
#include "nyomkovetes_iro.h"
#include "utf8.h"

namespace {

using json = nlohmann::json;
using relalg::beallitasok;
using relalg::nyomkovetes_mod;

namespace fs = std::filesystem;

using relalg_teszt::kicsinyites;

std::string beolvas(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// The bytes that utf8_szoveg carried: U+F780..U+F7FF back to single bytes.
std::string vissza_bajtokra(std::string_view s) {
  std::string r;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b == 0xEF && i + 2 < s.size()) {
      const unsigned kod = ((b & 0x0Fu) << 12) |
                           ((static_cast<unsigned char>(s[i + 1]) & 0x3Fu) << 6) |
                           (static_cast<unsigned char>(s[i + 2]) & 0x3Fu);
      if (kod >= 0xF780 && kod <= 0xF7FF) {
        r += static_cast<char>(kod - 0xF700);
        i += 2;
        continue;
      }
    }
    r += s[i];
  }
  return r;
}

using relalg_teszt::futas;

futas futtat(std::string_view bemenet, nyomkovetes_mod mod, std::size_t sorok = 20) {
  beallitasok b;
  b.nyomkovetes = mod;
  b.nyomkovetes_sorok = sorok;
  return relalg_teszt::memoriaban(bemenet, b);
}

// Line 1 of an input, as the loader reads it (without a byte-order mark).
std::string elso_sor(std::string_view s) {
  std::string_view sor = s.substr(0, s.find('\n'));
  if (!sor.empty() && sor.back() == '\r') sor.remove_suffix(1);
  if (sor.starts_with("\xEF\xBB\xBF")) sor.remove_prefix(3);
  return std::string(sor);
}

// The number of rows printed after the last line equal to `fejlec`.
std::size_t utolso_tabla_sorai(const std::string& kimenet, const std::string& fejlec) {
  std::string keresett(1, '\n');
  keresett.append(fejlec).push_back('\n');
  const std::size_t hol = kimenet.rfind(keresett);
  if (hol == std::string::npos) return static_cast<std::size_t>(-1);
  std::size_t n = 0;
  for (std::size_t i = hol + keresett.size(); i < kimenet.size(); ++i) n += kimenet[i] == '\n';
  return n;
}

std::string fejlec(const json& eredmeny) {
  std::string r = vissza_bajtokra(eredmeny.at("nev").get<std::string>()) + "(";
  const json& o = eredmeny.at("oszlopok");
  // A relation without columns prints its header without the ")".
  if (o.empty()) return r;
  for (std::size_t i = 0; i < o.size(); ++i) {
    if (i != 0) r += ", ";
    r += vissza_bajtokra(o[i].at("nev").get<std::string>()) + " " +
         vissza_bajtokra(o[i].at("tipus").get<std::string>());
  }
  return r + ")";
}

// The keyword of a node's word as written: in the textbook notation a
// connective's name runs from its left operand to its sign ("a = 1 ∧").
std::string kulcsszava(const std::string& szo) {
  if (relalg::kulcsszo_keres(szo) != nullptr) return szo;
  std::vector<relalg::jeloles> jelek(std::begin(relalg::jelolesek), std::end(relalg::jelolesek));
  jelek.insert(jelek.end(), std::begin(relalg::tankonyvi_szavak),
               std::end(relalg::tankonyvi_szavak));
  for (const relalg::jeloles& j : jelek) {
    if (szo == j.jel || szo.ends_with(" " + std::string(j.jel))) return std::string(j.szo);
  }
  return szo;
}

// What every node of a JSON trace must keep, checked down the tree.
void csomopont_ellenoriz(const json& c, const std::string& kifejezes) {
  const auto eleje = c.at("eleje").get<std::size_t>();
  const auto vege = c.at("vege").get<std::size_t>();
  ASSERT_GE(eleje, 1u);
  ASSERT_LE(eleje, vege);
  ASSERT_LE(vege - 1, kifejezes.size());
  // A long text is cut (at most 200 bytes, never inside a character).
  const std::string szoveg = vissza_bajtokra(c.at("szoveg").get<std::string>());
  const std::string teljes = kifejezes.substr(eleje - 1, vege - eleje);
  if (c.contains("szoveg_levagva")) {
    EXPECT_TRUE(teljes.starts_with(szoveg));
    EXPECT_GE(szoveg.size(), 197u);
    EXPECT_LT(szoveg.size(), teljes.size());
  } else {
    EXPECT_EQ(szoveg, teljes);
  }
  const std::string fajta = c.at("fajta").get<std::string>();
  const bool relacio = fajta == "muvelet" || fajta == "tabla";
  const bool kesz = c.at("allapot") == "kesz";
  const json& gyerekek = c.at("gyerekek");
  // Children lie inside their parent without overlapping. In the function
  // form they stand in the order of the text too; the textbook notation
  // writes a condition before its operand (σ a = 1 (R)), so they are
  // checked in the order of the text.
  // A use of a named step ("lepes") is a copy of the step's nodes, which
  // lie in the step's own text, before the part that uses it.
  std::vector<const json*> sorban;
  for (const json& g : gyerekek) {
    if (g.contains("lepes")) {
      csomopont_ellenoriz(g, kifejezes);
    } else {
      sorban.push_back(&g);
    }
  }
  std::ranges::sort(sorban, {}, [](const json* g) { return g->at("eleje").get<std::size_t>(); });
  std::size_t elozo_vege = eleje;
  for (const json* g : sorban) {
    EXPECT_GE(g->at("eleje").get<std::size_t>(), elozo_vege);
    EXPECT_LE(g->at("vege").get<std::size_t>(), vege);
    elozo_vege = g->at("vege").get<std::size_t>();
    csomopont_ellenoriz(*g, kifejezes);
  }
  if (!kesz) return;
  if (relacio) {
    const json& e = c.at("eredmeny");
    const std::size_t mutatott = e.at("sorok").size();
    EXPECT_EQ(e.at("levagva").get<bool>(), mutatott < e.at("sorszam").get<std::size_t>());
    for (const json& sor : e.at("sorok")) EXPECT_TRUE(sor.is_array());
  } else {
    const auto teljesul = c.at("teljesul").get<std::size_t>();
    const auto osszes = c.at("osszes").get<std::size_t>();
    EXPECT_LE(teljesul, osszes);
    const std::string szo = kulcsszava(c.at("szo").get<std::string>());
    if (fajta == "osszekoto" && gyerekek.size() == (szo == "NOT" ? 1u : 2u) &&
        gyerekek.back().at("allapot") == "kesz") {
      const auto a = gyerekek[0].at("teljesul").get<std::size_t>();
      const auto b = gyerekek.back().at("teljesul").get<std::size_t>();
      if (szo == "NOT") {
        EXPECT_EQ(teljesul, osszes - a);
      } else if (szo == "AND") {
        EXPECT_LE(teljesul, std::min(a, b));
      } else {
        EXPECT_GE(teljesul, std::max(a, b));
      }
    }
    if (fajta == "hasonlitas" && !c.at("ismert").get<bool>()) {
      EXPECT_EQ(teljesul, 0u);
    }
  }
  // A selection keeps exactly the rows of its operand its condition holds for.
  if (fajta == "muvelet" && c.at("szo") == "select" && gyerekek.size() == 2) {
    EXPECT_EQ(gyerekek[1].at("teljesul"), c.at("eredmeny").at("sorszam"));
    EXPECT_EQ(gyerekek[1].at("osszes"), gyerekek[0].at("eredmeny").at("sorszam"));
  }
}

// Every golden input, traced: the output file, status and message do not
// change, and the JSON agrees with the run and with itself.
TEST(Nyomkovetes, MindenGoldenBemenetre) {
  std::size_t esetek = 0;
  for (const auto& mappa : fs::directory_iterator(RELALG_GOLDEN_DIR)) {
    const fs::path be = mappa.path() / "input.txt";
    if (!fs::exists(be)) continue;
    const std::string bemenet = beolvas(be);
    // The deeply nested cases are MelyBeagyazas's: a document tree that deep
    // is not for a recursive reader.
    if (elso_sor(bemenet).size() > 20000) continue;
    SCOPED_TRACE(mappa.path().filename().string());
    const futas sima = futtat(bemenet, nyomkovetes_mod::nincs);
    const futas szoveg = futtat(bemenet, nyomkovetes_mod::szoveg, 3);
    EXPECT_EQ(szoveg.kod, sima.kod);
    EXPECT_EQ(szoveg.kimenet, sima.kimenet);
    EXPECT_TRUE(szoveg.konzol.ends_with(sima.konzol));
    const futas j = futtat(bemenet, nyomkovetes_mod::json, 3);
    EXPECT_EQ(j.kod, sima.kod);
    EXPECT_EQ(j.kimenet, sima.kimenet);
    ASSERT_TRUE(json::accept(j.konzol)) << j.konzol;
    const json doc = json::parse(j.konzol);
    EXPECT_EQ(doc.at("kilepesi_kod"), sima.kod);
    if (sima.kod == 0) {
      EXPECT_TRUE(doc.at("uzenet").is_null());
    } else {
      EXPECT_EQ(vissza_bajtokra(doc.at("uzenet").get<std::string>()) + "\n", sima.konzol);
    }
    const std::string kifejezes = elso_sor(bemenet);
    EXPECT_EQ(vissza_bajtokra(doc.at("kifejezes").get<std::string>()), kifejezes);
    if (doc.at("fa").is_null()) continue;
    csomopont_ellenoriz(doc.at("fa"), kifejezes);
    if (sima.kod == 0) {
      const json& e = doc.at("fa").at("eredmeny");
      EXPECT_EQ(utolso_tabla_sorai(sima.kimenet, fejlec(e)), e.at("sorszam").get<std::size_t>());
    }
    ++esetek;
  }
  EXPECT_GT(esetek, 0u);
}

TEST(Nyomkovetes, NemUtf8BajtokVisszaallithatok) {
  std::mt19937 g(7);
  std::vector<std::string> esetek = {"",
                                     "abc",
                                     "\xC3\xA1rv\xC3\xADz",
                                     "\xFF\xFE",
                                     "\xC3",
                                     "\xED\xA0\x80",              // an encoded surrogate
                                     "\xE0\x80\x80",              // overlong
                                     "\xEF\x9E\x80\xEF\x9F\xBF",  // the carrier characters
                                     std::string("a\0b\x01\x1F\"\\", 7)};
  for (int i = 0; i < 200; ++i) {
    std::string s(g() % 12, '\0');
    for (char& c : s) c = static_cast<char>(g() % 256);
    esetek.push_back(s);
  }
  for (const std::string& s : esetek) {
    const std::string u = relalg::utf8_szoveg(s);
    // Valid UTF-8: the library writes it without complaint and reads it back.
    const std::string dump = json(u).dump();
    EXPECT_EQ(json::parse(dump).get<std::string>(), u);
    EXPECT_EQ(vissza_bajtokra(u), s);
  }
  // Valid text other than the carriers is left as it is.
  EXPECT_EQ(relalg::utf8_szoveg("\xC3\xA1rv\xC3\xADz \xF0\x9F\x98\x80"),
            "\xC3\xA1rv\xC3\xADz \xF0\x9F\x98\x80");
}

// Counts the objects of a document without building it, at any depth.
struct szamlalo : nlohmann::json_sax<json> {
  std::size_t objektumok = 0;
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override {
    ++objektumok;
    return true;
  }
  bool key(string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    return false;
  }
};

// 100,000 levels of operators and of conditions: both trace forms are made
// without recursion; the JSON holds every node.
TEST(Nyomkovetes, MelyBeagyazas) {
  const std::size_t n = 100000 / kicsinyites;
  std::string muveletek;
  for (std::size_t i = 0; i < n; ++i) muveletek += "union(";
  muveletek += "A";
  for (std::size_t i = 0; i < n; ++i) muveletek += ", A)";
  std::string feltetelek = "select(A, ";
  for (std::size_t i = 0; i < n; ++i) feltetelek += "NOT(";
  feltetelek += "EQ(x, 1)";
  for (std::size_t i = 0; i < n; ++i) feltetelek += ")";
  feltetelek += ")";
  struct eset {
    std::string kifejezes;
    std::size_t objektumok;  // nodes, results and columns
  };
  // union: n operators, n + 1 tables, each with a result of one column;
  // select: the operator, its table (two results), n + 1 conditions.
  for (const eset& e : {eset{muveletek, 3 * (2 * n + 1)}, eset{feltetelek, 2 * 3 + n + 1}}) {
    const std::string bemenet = e.kifejezes + "\n\nA(x int)\n1\n2\n";
    const futas sima = futtat(bemenet, nyomkovetes_mod::nincs);
    const futas szoveg = futtat(bemenet, nyomkovetes_mod::szoveg);
    EXPECT_EQ(szoveg.kimenet, sima.kimenet);
    EXPECT_NE(szoveg.konzol.find("(szint " + std::to_string(n) + ")"), std::string::npos);
    const futas j = futtat(bemenet, nyomkovetes_mod::json);
    EXPECT_EQ(j.kimenet, sima.kimenet);
    szamlalo sz;
    ASSERT_TRUE(json::sax_parse(j.konzol, &sz));
    EXPECT_EQ(sz.objektumok, 1 + e.objektumok);
  }
}

// Every keyword is in the fuzzer's dictionary as word( so that mutations
// reach every path of recognition and dispatch.
TEST(Kulcsszavak, FuzzSzotarbanMind) {
  const std::string szotar = beolvas(RELALG_FUZZ_DICT);
  ASSERT_FALSE(szotar.empty());
  for (const relalg::kulcsszo& k : relalg::kulcsszavak) {
    std::string bejegyzes(1, '"');
    bejegyzes.append(k.szo).append("(\"");
    EXPECT_NE(szotar.find(bejegyzes), std::string::npos) << k.szo;
    EXPECT_EQ(relalg::kulcsszo_keres(k.szo), &k);
  }
  EXPECT_EQ(relalg::kulcsszo_keres("eq"), nullptr);
  EXPECT_EQ(relalg::kulcsszo_keres("EQ "), nullptr);
}

// The textbook notation's signs and words are in it too. The dictionary's
// format takes printable ASCII alone between the quotes (the fuzzer refuses
// the whole file otherwise), so the signs' bytes are written as \xHH.
TEST(Kulcsszavak, FuzzSzotarbanATankonyviJelek) {
  const std::string szotar = beolvas(RELALG_FUZZ_DICT);
  const auto bejegyzes = [](std::string_view jel) {
    constexpr char jegyek[] = "0123456789ABCDEF";
    std::string r(1, '"');
    for (const char c : jel) {
      const auto b = static_cast<unsigned char>(c);
      if (b >= 0x20 && b < 0x7F && c != '"' && c != '\\') {
        r += c;
      } else {
        r += "\\x";
        r += jegyek[b >> 4];
        r += jegyek[b & 0x0F];
      }
    }
    return r + '"';
  };
  std::vector<relalg::jeloles> jelek(std::begin(relalg::jelolesek), std::end(relalg::jelolesek));
  jelek.insert(jelek.end(), std::begin(relalg::tankonyvi_szavak),
               std::end(relalg::tankonyvi_szavak));
  for (const relalg::jeloles& j : jelek) {
    EXPECT_NE(szotar.find(bejegyzes(j.jel) + "\n"), std::string::npos) << j.jel;
  }
  std::istringstream sorok(szotar);
  for (std::string sor; std::getline(sorok, sor);) {
    if (sor.empty() || sor[0] == '#') continue;
    SCOPED_TRACE(sor);
    ASSERT_GE(sor.size(), 2u);
    EXPECT_EQ(sor.front(), '"');
    EXPECT_EQ(sor.back(), '"');
    for (std::size_t i = 1; i + 1 < sor.size(); ++i) {
      const auto b = static_cast<unsigned char>(sor[i]);
      EXPECT_TRUE(b >= 0x20 && b < 0x7F) << "byte " << i;
      if (sor[i] != '\\') continue;
      const char kov = sor[i + 1];
      EXPECT_TRUE(kov == '\\' || kov == '"' || kov == 'x') << "escape at " << i;
      i += kov == 'x' ? 3 : 1;
    }
  }
}

}  // namespace
