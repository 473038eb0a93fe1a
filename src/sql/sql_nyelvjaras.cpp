#include "sql_nyelvjaras.h"

#include <cstdint>

#include "utf8.h"
#include "uzenetek.h"

namespace relalg {

namespace {

constexpr char jegyek[] = "0123456789ABCDEF";

// SQLite compares text with memcmp by default (BINARY); DuckDB's C collation
// and PostgreSQL's "C" are the byte order too, whatever the session's or the
// database's default. PostgreSQL keeps names of at most 63 bytes and takes
// at most 1664 result columns; SQLite at most 2000 columns. DuckDB has no
// such limit, but the same bound keeps the scripts portable.
constexpr nyelvjaras_leiras sqlite{"SQLite", "sqlite", "TEXT", "", 2000, 0, false, true};
constexpr nyelvjaras_leiras duckdb{"DuckDB", "duckdb", "VARCHAR COLLATE C", " COLLATE C", 2000, 0,
                                   true,     false};
constexpr nyelvjaras_leiras postgresql{
    "PostgreSQL", "postgresql", "TEXT COLLATE \"C\"", " COLLATE \"C\"", 1664, 63, true, false};

bool vezerlo_e(unsigned char b) { return b < 0x20 || b == 0x7F; }

// The length of the valid UTF-8 sequence at s[i], or 0 when none starts
// there.
std::size_t utf8_hossz(std::string_view s, std::size_t i) { return utf8_olvas(s, i).hossz; }

void hexa_ir(unsigned char b, std::string& ki) {
  ki += jegyek[b >> 4];
  ki += jegyek[b & 0x0F];
}

// 'text' with its quotes doubled.
void literal_ir(std::string_view s, std::string& ki) {
  ki += '\'';
  for (const char c : s) {
    if (c == '\'') ki += '\'';
    ki += c;
  }
  ki += '\'';
}

}  // namespace

const nyelvjaras_leiras& leirasa(sql_nyelvjaras nyelvjaras) {
  switch (nyelvjaras) {
    case sql_nyelvjaras::duckdb:
      return duckdb;
    case sql_nyelvjaras::postgresql:
      return postgresql;
    case sql_nyelvjaras::nincs:
    case sql_nyelvjaras::sqlite:
      break;
  }
  return sqlite;
}

sql_nyelvjaras nyelvjaras_neve_szerint(std::string_view nev) {
  for (const sql_nyelvjaras nyelvjaras :
       {sql_nyelvjaras::sqlite, sql_nyelvjaras::duckdb, sql_nyelvjaras::postgresql}) {
    if (leirasa(nyelvjaras).kapcsolo == nev) return nyelvjaras;
  }
  return sql_nyelvjaras::nincs;
}

std::string_view ertek_gondja(sql_nyelvjaras nyelvjaras, std::string_view ertek) {
  // Every engine here ends text at a NUL byte somewhere (PostgreSQL cannot
  // store it at all; SQLite's and DuckDB's clients and CSV readers cut it).
  if (ertek.find('\0') != std::string_view::npos) return uzenet::sql_nul_bajt;
  if (leirasa(nyelvjaras).csak_utf8 && !utf8_e(ertek)) return uzenet::sql_nem_utf8;
  return {};
}

std::string_view nev_gondja(sql_nyelvjaras nyelvjaras, std::string_view nev) {
  const nyelvjaras_leiras& l = leirasa(nyelvjaras);
  if (nev.empty() && !l.ures_nev) return uzenet::sql_ures_nev;
  if (l.nev_legfeljebb != 0 && nev.size() > l.nev_legfeljebb) return uzenet::sql_hosszu_nev;
  // A name is written into the script as it is: every engine reads the
  // script as UTF-8 text.
  if (!utf8_e(nev)) return uzenet::sql_nem_utf8;
  return ertek_gondja(nyelvjaras, nev);
}

void szoveget_ir(sql_nyelvjaras nyelvjaras, std::string_view ertek, std::string& ki) {
  bool szokatlan = false;
  for (std::size_t i = 0; i < ertek.size() && !szokatlan;) {
    const std::size_t n = utf8_hossz(ertek, i);
    szokatlan = n == 0 || vezerlo_e(static_cast<unsigned char>(ertek[i]));
    i += n == 0 ? 1 : n;
  }
  if (!szokatlan) {
    literal_ir(ertek, ki);
    return;
  }
  if (nyelvjaras == sql_nyelvjaras::sqlite || nyelvjaras == sql_nyelvjaras::nincs) {
    // The bytes themselves, as text: SQLite keeps them unchecked.
    ki += "CAST(X'";
    for (const char c : ertek) hexa_ir(static_cast<unsigned char>(c), ki);
    ki += "' AS TEXT)";
    return;
  }
  // Valid UTF-8 here: the control bytes are joined in with chr().
  std::size_t eleje = 0;
  bool elso = true;
  const auto darab = [&](std::string_view s) {
    if (!elso) ki += " || ";
    elso = false;
    ki += s;
  };
  for (std::size_t i = 0; i <= ertek.size(); ++i) {
    if (i < ertek.size() && !vezerlo_e(static_cast<unsigned char>(ertek[i]))) continue;
    if (i > eleje) {
      std::string lit;
      literal_ir(ertek.substr(eleje, i - eleje), lit);
      darab(lit);
    }
    if (i < ertek.size()) {
      darab("chr(" + std::to_string(static_cast<unsigned char>(ertek[i])) + ")");
    }
    eleje = i + 1;
  }
}

void nevet_ir(std::string_view nev, std::string& ki) {
  ki += '"';
  for (const char c : nev) {
    if (c == '"') ki += '"';
    ki += c;
  }
  ki += '"';
}

void megjegyzest_ir(std::string_view s, std::size_t legfeljebb, std::string& ki) {
  const std::string_view resz = s.substr(0, legfeljebb);
  for (std::size_t i = 0; i < resz.size();) {
    const auto b = static_cast<unsigned char>(resz[i]);
    const std::size_t n = utf8_hossz(resz, i);
    if (n == 0 || (vezerlo_e(b) && b != '\t')) {
      ki += "\\x";
      hexa_ir(b, ki);
      ++i;
      continue;
    }
    ki.append(resz.substr(i, n));
    i += n;
  }
  if (s.size() > legfeljebb) ki += "...";
}

std::string csv_betoltes(sql_nyelvjaras nyelvjaras, std::string_view tabla, std::size_t oszlopszam,
                         std::string_view fajl, std::string_view& gond) {
  for (const char c : fajl) {
    if (vezerlo_e(static_cast<unsigned char>(c))) {
      gond = uzenet::sql_vezerlo_bajt;
      return {};
    }
  }
  if (leirasa(nyelvjaras).csak_utf8 && !utf8_e(fajl)) {
    gond = uzenet::sql_nem_utf8;
    return {};
  }
  // A name as the script writes it is read by the engine's client, which
  // takes "-x.1.csv" for an option and "|cmd" for a pipe to a shell: a
  // relative name starts with "./", so it is read as a file's name and
  // nothing else, in every dialect.
  std::string ut;
  if (!fajl.starts_with('/')) ut = "./";
  ut += fajl;
  fajl = ut;
  std::string r;
  switch (nyelvjaras) {
    case sql_nyelvjaras::duckdb: {
      // Every value is quoted in the file, and a quoted value is never NULL.
      r += "INSERT INTO ";
      nevet_ir(tabla, r);
      r += " SELECT * FROM read_csv(";
      literal_ir(fajl, r);
      // A carriage return inside a quoted value is part of it only when
      // the line end is given.
      r += ", header = false, delim = ',', quote = '\"', escape = '\"', new_line = '\\n',";
      r += " auto_detect = false, allow_quoted_nulls = false, columns = {";
      for (std::size_t i = 0; i < oszlopszam; ++i) {
        if (i != 0) r += ", ";
        r += "'c" + std::to_string(i + 1) + "': 'VARCHAR'";
      }
      r += "});";
      return r;
    }
    case sql_nyelvjaras::postgresql:
      // psql's client-side COPY reads the rest of its line as it stands;
      // in the file name's quotes a quote is doubled and a backslash is
      // itself (doubled, it would name another file).
      r += "\\copy ";
      nevet_ir(tabla, r);
      r += " FROM '";
      for (const char c : fajl) {
        if (c == '\'') r += '\'';
        r += c;
      }
      r += "' WITH (FORMAT csv)";
      return r;
    case sql_nyelvjaras::nincs:
    case sql_nyelvjaras::sqlite:
      break;
  }
  // The sqlite3 shell: in double quotes a backslash escapes.
  r += ".import --csv \"";
  for (const char c : fajl) {
    if (c == '"' || c == '\\') r += '\\';
    r += c;
  }
  r += "\" ";
  r += tabla;
  return r;
}

}  // namespace relalg
