// --sql, where the differential test (tests/sql_kulonbseg, against real
// engines) cannot see: the names inside the query, each dialect's spelling
// of text and the bytes it refuses, the CSV files and their names, the
// command line, and inputs too deep or wide for random cases.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "asan.h"
#include "parancssor.h"
#include "sql_futtatas.h"
#include "sql_nyelvjaras.h"

#ifndef _WIN32
#include "folyamat.h"
#endif

using namespace std::string_literals;

namespace relalg {
namespace {

using relalg_teszt::kicsinyites;

struct futas {
  int kod = -1;
  std::string szkript;
  std::string konzol;
  std::vector<std::string> csv;
};

futas sql(std::string_view bemenet, sql_nyelvjaras ny = sql_nyelvjaras::sqlite, bool csv = false) {
  futas f;
  beallitasok b;
  b.sql = ny;
  b.sql_csv = csv;
  f.kod = sql_futtat_memoriaban(bemenet, f.szkript, f.konzol, b, csv ? &f.csv : nullptr);
  return f;
}

// The line of the script that starts with `eleje` (without its line end),
// or "(none)".
std::string sora(const std::string& szkript, std::string_view eleje) {
  std::size_t p = 0;
  while (p < szkript.size()) {
    const std::size_t vege = szkript.find('\n', p);
    const std::string sor = szkript.substr(p, vege - p);
    if (sor.rfind(eleje, 0) == 0) return sor;
    if (vege == std::string::npos) break;
    p = vege + 1;
  }
  return "(none)";
}

std::size_t hanyszor(const std::string& s, std::string_view mi) {
  std::size_t n = 0;
  for (std::size_t p = s.find(mi); p != std::string::npos; p = s.find(mi, p + mi.size())) ++n;
  return n;
}

// Names inside the query: a plain name stays unless taken (case ignored);
// any other becomes its position after two underscores, behind the name
// when that is plain. Names made so never meet a plain one, so a product
// of a table with itself, or a program name that looks made, stays apart.
TEST(SqlNevek, OszlopokEgyediekEsOlvashatok) {
  const futas f =
      sql("product(A, A)\n\nA(x int, X int, x__2 int, x_ int,  int, select int, \xC3\xA9 int)\n"
          "1, 2, 3, 4, 5, 6, 7\n");
  ASSERT_EQ(f.kod, 0) << f.konzol;
  EXPECT_EQ(sora(f.szkript, "CREATE TABLE"),
            R"(CREATE TABLE "A" ("x" TEXT, "X__2" TEXT, "__3" TEXT, "x_" TEXT, "__5" TEXT, )"
            R"("select" TEXT, "__7" TEXT);)");
  EXPECT_EQ(sora(f.szkript, "    SELECT"),
            R"(    SELECT l."x", l."X__2", l."__3", l."x_", l."__5", l."select", l."__7", )"
            R"(r."x" AS "x__8", r."X__2" AS "X__9", r."__3" AS "__10", r."x_" AS "x___11", )"
            R"(r."__5" AS "__12", r."select" AS "select__13", r."__7" AS "__14" )"
            R"(FROM "A" AS l CROSS JOIN "A" AS r)");
  // The result keeps the program's names, repeats and all.
  EXPECT_EQ(sora(f.szkript, "SELECT DISTINCT"),
            R"(SELECT DISTINCT "x", "X__2" AS "X", "__3" AS "x__2", "x_", "__5" AS "", )"
            R"("select", "__7" AS "é", "x__8" AS "x", "X__9" AS "X", "__10" AS "x__2", )"
            R"("x___11" AS "x_", "__12" AS "", "select__13" AS "select", "__14" AS "é" )"
            R"(FROM "product_1")");
}

// Tables are named apart from every step and from each other: the step
// "union_1" would hide a table of that name, and SQL names ignore case.
TEST(SqlNevek, TablakALepesektolEsEgymastolKulonbek) {
  const futas f = sql("union(union_1, a)\n\nunion_1(x int)\n1\n\na(x int)\n2\n\nA(x int)\n3\n");
  ASSERT_EQ(f.kod, 0) << f.konzol;
  EXPECT_EQ(sora(f.szkript, "CREATE TABLE \"union"), R"(CREATE TABLE "union_1__1" ("x" TEXT);)");
  EXPECT_EQ(sora(f.szkript, "CREATE TABLE \"a"), R"(CREATE TABLE "a" ("x" TEXT);)");
  EXPECT_EQ(sora(f.szkript, "CREATE TABLE \"A"), R"(CREATE TABLE "A__3" ("x" TEXT);)");
  EXPECT_EQ(sora(f.szkript, "    SELECT"),
            R"(    SELECT * FROM "union_1__1" UNION SELECT * FROM "a")");
}

TEST(SqlNyelvjaras, SzovegekIrasa) {
  struct eset {
    std::string ertek;
    std::string sqlite;
    std::string masik;  // DuckDB and PostgreSQL alike
  };
  const eset esetek[] = {
      {"", "''", "''"},
      {"it's", "'it''s'", "'it''s'"},
      {"\xC3\xA9va \xE2\x82\xAC", "'\xC3\xA9va \xE2\x82\xAC'", "'\xC3\xA9va \xE2\x82\xAC'"},
      {R"(a"b\n)", R"('a"b\n')", R"('a"b\n')"},
      {"a\tb", "CAST(X'610962' AS TEXT)", "'a' || chr(9) || 'b'"},
      {"\r\n\x7F", "CAST(X'0D0A7F' AS TEXT)", "chr(13) || chr(10) || chr(127)"},
      {"x\x01", "CAST(X'7801' AS TEXT)", "'x' || chr(1)"},
      // No UTF-8: only SQLite takes it, as the bytes themselves.
      {"\xFF\xC3", "CAST(X'FFC3' AS TEXT)", ""},
  };
  for (const eset& e : esetek) {
    SCOPED_TRACE(e.ertek);
    std::string s;
    szoveget_ir(sql_nyelvjaras::sqlite, e.ertek, s);
    EXPECT_EQ(s, e.sqlite);
    if (e.masik.empty()) continue;
    for (const sql_nyelvjaras ny : {sql_nyelvjaras::duckdb, sql_nyelvjaras::postgresql}) {
      s.clear();
      szoveget_ir(ny, e.ertek, s);
      EXPECT_EQ(s, e.masik);
    }
  }
}

TEST(SqlNyelvjaras, AmitNemTudTarolni) {
  struct eset {
    std::string ertek;
    bool sqlite;  // true: can be stored
    bool tobbi;   // DuckDB and PostgreSQL
  };
  const eset esetek[] = {
      {"", true, true},
      {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", true, true},
      {"\xF4\x8F\xBF\xBF", true, true},  // U+10FFFF, the last code point
      {"\x01\x1F\x7F", true, true},
      {"a\0b"s, false, false},
      {"\xFF", true, false},
      {"\xC3", true, false},              // cut short
      {"\xC0\xAF", true, false},          // overlong "/"
      {"\xED\xA0\x80", true, false},      // a surrogate
      {"\xF4\x90\x80\x80", true, false},  // past U+10FFFF
      {"\x80", true, false},
  };
  for (const eset& e : esetek) {
    SCOPED_TRACE(testing::PrintToString(e.ertek));
    EXPECT_EQ(ertek_gondja(sql_nyelvjaras::sqlite, e.ertek).empty(), e.sqlite);
    EXPECT_EQ(ertek_gondja(sql_nyelvjaras::duckdb, e.ertek).empty(), e.tobbi);
    EXPECT_EQ(ertek_gondja(sql_nyelvjaras::postgresql, e.ertek).empty(), e.tobbi);
  }
  // Names of result columns: empty only in SQLite, 63 bytes at most in
  // PostgreSQL, which would cut a longer one.
  EXPECT_TRUE(nev_gondja(sql_nyelvjaras::sqlite, "").empty());
  EXPECT_FALSE(nev_gondja(sql_nyelvjaras::duckdb, "").empty());
  EXPECT_TRUE(nev_gondja(sql_nyelvjaras::postgresql, std::string(63, 'h')).empty());
  EXPECT_FALSE(nev_gondja(sql_nyelvjaras::postgresql, std::string(64, 'h')).empty());
  EXPECT_TRUE(nev_gondja(sql_nyelvjaras::duckdb, std::string(64, 'h')).empty());
}

// Comments may quote any text: nothing in them may end the comment (a
// carriage return does in PostgreSQL) or make the script invalid text.
TEST(SqlNyelvjaras, Megjegyzes) {
  std::string s;
  megjegyzest_ir(
      "a\rb\nc\td\xFF\xC3\xA9\x01"
      "0123456789",
      15, s);
  EXPECT_EQ(s,
            "a\\x0Db\\x0Ac\td\\xFF\xC3\xA9\\x01"
            "0123...");
}

TEST(SqlCsv, FajlokTartalma) {
  const futas f =
      sql("project(A, x)\n\nA(x int, y text)\n\"q\", a\rb\n, \n\nT()\n-\n\nB(z int)\n\n",
          sql_nyelvjaras::sqlite, true);
  ASSERT_EQ(f.kod, 0) << f.konzol;
  // Every value quoted, a quote doubled, a line feed after each row; no
  // file for the table without columns, an empty one for the table
  // without rows.
  ASSERT_EQ(f.csv.size(), 3u);
  EXPECT_EQ(f.csv[0], "\"\",\"\"\n\"\"\"q\"\"\",\"a\rb\"\n");
  EXPECT_EQ(f.csv[1], "");
  EXPECT_EQ(f.csv[2], "");
  EXPECT_EQ(sora(f.szkript, ".import"), R"(.import --csv "./1.csv" A)");
  EXPECT_EQ(hanyszor(f.szkript, ".import"), 2u);
  EXPECT_EQ(hanyszor(f.szkript, "INSERT"), 0u);
}

TEST(SqlCsv, BetoltoSorok) {
  struct eset {
    sql_nyelvjaras ny;
    std::string fajl;
    std::string sor;
  };
  const eset esetek[] = {
      {sql_nyelvjaras::sqlite, R"(k "1"\.csv)", R"(.import --csv "./k \"1\"\\.csv" T)"},
      {sql_nyelvjaras::duckdb, "k'1.csv",
       R"(INSERT INTO "T" SELECT * FROM read_csv('./k''1.csv', header = false, delim = ',', )"
       R"(quote = '"', escape = '"', new_line = '\n', auto_detect = false, )"
       R"(allow_quoted_nulls = false, columns = {'c1': 'VARCHAR', 'c2': 'VARCHAR'});)"},
      {sql_nyelvjaras::postgresql, R"(k'1\.csv)",
       R"(\copy "T" FROM './k''1\.csv' WITH (FORMAT csv))"},
  };
  for (const eset& e : esetek) {
    SCOPED_TRACE(e.fajl);
    std::string_view gond;
    EXPECT_EQ(csv_betoltes(e.ny, "T", 2, e.fajl, gond), e.sor);
    EXPECT_TRUE(gond.empty());
  }
  // A line end would end the loading line early; text that is no UTF-8
  // cannot stand in a DuckDB or PostgreSQL script.
  std::string_view gond;
  EXPECT_EQ(csv_betoltes(sql_nyelvjaras::sqlite, "T", 1, "a\nb.csv", gond), "");
  EXPECT_FALSE(gond.empty());
  gond = {};
  csv_betoltes(sql_nyelvjaras::postgresql, "T", 1, "\xFF.csv", gond);
  EXPECT_FALSE(gond.empty());
  gond = {};
  csv_betoltes(sql_nyelvjaras::sqlite, "T", 1, "\xFF.csv", gond);
  EXPECT_TRUE(gond.empty());
}

TEST(SqlParancssor, Kapcsolok) {
  struct eset {
    std::vector<const char*> args;
    sql_nyelvjaras ny;
    bool csv;
    bool hiba;
  };
  const eset esetek[] = {
      {{"--sql", "a", "b"}, sql_nyelvjaras::sqlite, false, false},
      {{"--sql=sqlite", "a", "b"}, sql_nyelvjaras::sqlite, false, false},
      {{"--sql=duckdb", "a", "b"}, sql_nyelvjaras::duckdb, false, false},
      {{"--sql=postgresql", "--sql-csv", "a", "b"}, sql_nyelvjaras::postgresql, true, false},
      {{"--sql-csv", "a", "b"}, sql_nyelvjaras::sqlite, true, false},
      {{"a", "b"}, sql_nyelvjaras::nincs, false, false},
      {{"--sql=", "a", "b"}, sql_nyelvjaras::nincs, false, true},
      {{"--sql=SQLite", "a", "b"}, sql_nyelvjaras::nincs, false, true},
      {{"--sql", "--trace", "a", "b"}, sql_nyelvjaras::sqlite, false, true},
      {{"--trace=json", "--sql-csv", "a", "b"}, sql_nyelvjaras::sqlite, true, true},
  };
  for (const eset& e : esetek) {
    std::vector<const char*> argv{"relalg"};
    argv.insert(argv.end(), e.args.begin(), e.args.end());
    SCOPED_TRACE(testing::PrintToString(e.args));
    const parancssor p = parancssor_elemez(static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(p.mit == parancssor::teendo::hiba, e.hiba) << p.uzenet;
    if (e.hiba) continue;
    EXPECT_EQ(p.b.sql, e.ny);
    EXPECT_EQ(p.b.sql_csv, e.csv);
  }
}

// Deep expressions are walked without recursion, and their text grows in
// proportion: a hundred thousand steps, a condition as deep.
TEST(SqlMelyseg, MelyKifejezesekEsFeltetelek) {
  const std::size_t n = 100000 / kicsinyites;
  std::string kifejezes;
  for (std::size_t i = 0; i < n; ++i) kifejezes += "union(";
  kifejezes += "A";
  for (std::size_t i = 0; i < n; ++i) kifejezes += ", A)";
  futas f = sql(kifejezes + "\n\nA(x int)\n1\n");
  ASSERT_EQ(f.kod, 0) << f.konzol;
  EXPECT_EQ(hanyszor(f.szkript, " UNION SELECT "), n);
  EXPECT_NE(f.szkript.find("SELECT DISTINCT \"x\" FROM \"union_" + std::to_string(n) + "\""),
            std::string::npos);

  std::string feltetel;
  for (std::size_t i = 0; i < n; ++i) feltetel += "NOT(";
  feltetel += "EQ(x, 1)";
  feltetel += std::string(n, ')');
  f = sql("select(A, " + feltetel + ")\n\nA(x int)\n1\n");
  ASSERT_EQ(f.kod, 0) << f.konzol;
  EXPECT_EQ(
      sora(f.szkript, "    SELECT"), "    SELECT * FROM \"A\" WHERE " + [&] {
        std::string s;
        for (std::size_t i = 1; i < n; ++i) s += "NOT ";
        return s;
      }() + "NOT (\"x\" = '1')");
}

// A chain of products stops at the dialect's widest relation, and its cost
// stays bounded on the way.
TEST(SqlMelyseg, SzorzatLancTulSzeles) {
  std::string kifejezes;
  const std::size_t n = 3000;
  for (std::size_t i = 0; i < n; ++i) kifejezes += "product(";
  kifejezes += "A";
  for (std::size_t i = 0; i < n; ++i) kifejezes += ", A)";
  const futas f = sql(kifejezes + "\n\nA(x int)\n1\n", sql_nyelvjaras::postgresql);
  EXPECT_EQ(f.kod, 1);
  EXPECT_NE(f.konzol.find("1665 oszlopos, a nyelvjaras legfeljebb 1664 oszlopot enged"),
            std::string::npos)
      << f.konzol;
  EXPECT_EQ(f.szkript, "");
}

#ifndef _WIN32

namespace fs = std::filesystem;

std::string beolvas(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

class SqlProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string minta = (fs::temp_directory_path() / "relalg_sql_XXXXXX").string();
    ASSERT_NE(mkdtemp(minta.data()), nullptr);
    mappa_ = minta;
    std::ofstream(mappa_ / "be.txt", std::ios::binary) << bemenet;
  }
  void TearDown() override {
    std::error_code hiba;
    if (!HasFailure()) fs::remove_all(mappa_, hiba);
  }
  teszt::futas futtat(const std::vector<std::string>& args) {
    std::vector<std::string> parancs{RELALG_PROGRAM};
    parancs.insert(parancs.end(), args.begin(), args.end());
    return teszt::futtat(parancs, mappa_, 300);
  }

  static constexpr std::string_view bemenet = "union(A, B)\n\nA(x int)\n1\n\nB(x int)\n2\n";
  fs::path mappa_;
};

// The CSV files lie beside the script, named after it without ".sql", and
// the script names them relative to its own folder.
TEST_F(SqlProgram, CsvFajlokASzkriptMellett) {
  fs::create_directory(mappa_ / "al");
  struct eset {
    std::string kimenet;
    std::string alap;
  };
  for (const eset& e :
       {eset{"al/q.sql", "q"}, eset{"al/q.txt", "q.txt"}, eset{"al/.sql", ".sql"}}) {
    SCOPED_TRACE(e.kimenet);
    const teszt::futas f = futtat({"--sql-csv", "be.txt", e.kimenet});
    ASSERT_TRUE(f.kilepett && f.kod == 0) << f.kimenet;
    EXPECT_EQ(beolvas(mappa_ / "al" / (e.alap + ".1.csv")), "\"1\"\n");
    EXPECT_EQ(beolvas(mappa_ / "al" / (e.alap + ".2.csv")), "\"2\"\n");
    const std::string szkript = beolvas(mappa_ / e.kimenet);
    EXPECT_NE(szkript.find(".import --csv \"./" + e.alap + ".1.csv\" A\n"), std::string::npos);
  }
}

// Output names that the client would read as an option or a pipe: the
// script, run by sqlite3 from its folder, loads its own files and runs no
// command.
TEST_F(SqlProgram, CsvNevSohaNemKapcsoloVagyCso) {
  if (std::system("sqlite3 -version > /dev/null 2>&1") != 0) GTEST_SKIP() << "no sqlite3";
  for (const std::string nev : {"-x.sql", "|touch pwned;.sql", "--cmd.sql"}) {
    SCOPED_TRACE(nev);
    const teszt::futas f = futtat({"--sql-csv", "be.txt", nev});
    ASSERT_TRUE(f.kilepett && f.kod == 0) << f.kimenet;
    const teszt::futas s =
        teszt::futtat({"sh", "-c", "sqlite3 :memory: < \"$1\"", "sh", nev}, mappa_, 60);
    ASSERT_TRUE(s.kilepett && s.kod == 0) << s.kimenet;
    EXPECT_NE(s.kimenet.find("1\n2\n"), std::string::npos) << s.kimenet;
    EXPECT_FALSE(fs::exists(mappa_ / "pwned"));
  }
}

// A CSV file that would overwrite the input, or cannot be made, is a
// failure with a message; the input stays whole.
TEST_F(SqlProgram, CsvFajlHibak) {
  fs::copy_file(mappa_ / "be.txt", mappa_ / "k.1.csv");
  teszt::futas f = futtat({"--sql-csv", "k.1.csv", "k.sql"});
  EXPECT_TRUE(f.kilepett && f.kod == 1);
  EXPECT_EQ(f.kimenet, "A CSV fajl a bemeneti fajl lenne: \"k.1.csv\"\n");
  EXPECT_EQ(beolvas(mappa_ / "k.1.csv"), bemenet);
  EXPECT_EQ(beolvas(mappa_ / "k.sql"), "");

  fs::create_directory(mappa_ / "m.2.csv");
  f = futtat({"--sql-csv", "be.txt", "m.sql"});
  EXPECT_TRUE(f.kilepett && f.kod == 1);
  EXPECT_EQ(f.kimenet, "Nem tudtam letrehozni a CSV fajlt: \"m.2.csv\"\n");
}

#endif

}  // namespace
}  // namespace relalg
