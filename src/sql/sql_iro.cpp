/*
 * Turns a translated query and the loaded tables into script text, and a single table into CSV
 * rows. The script is a comment header, a transaction that creates and fills the tables, then a
 * WITH chain of steps closed by the final SELECT. Tables are filled by INSERT statements built
 * from their rows, or by load lines that csv_betoltesek has to prepare beforehand. Tables, load
 * lines and CSV names are matched by position alone, so their lists must stay in the same order.
 */
#include "sql_iro.h"

#include <string_view>

#include "sql_nyelvjaras.h"
#include "uzenetek.h"

namespace relalg {

namespace {

// Rows per INSERT statement.
constexpr std::size_t sorok_utasitasonkent = 500;

// Each line of `szoveg` as a line comment, indented by `behuzas`.
void megjegyzes_kiir(kimenet& ki, std::string_view behuzas, std::string_view szoveg) {
  std::size_t eleje = 0;
  for (;;) {
    const std::size_t vege = szoveg.find('\n', eleje);
    ki.ir(behuzas);
    ki.ir("-- ");
    // On the last line `vege` is npos; the difference is then still huge, and substr cuts it at
    // the end of the text.
    ki.ir(szoveg.substr(eleje, vege - eleje));
    ki.sorvege();
    if (vege == std::string_view::npos) return;
    eleje = vege + 1;
  }
}

void tablat_kiir(kimenet& ki, const sql_tabla& s, const tabla& t, sql_nyelvjaras nyelvjaras,
                 const std::string* betoltes) {
  megjegyzes_kiir(ki, "", s.megjegyzes);
  if (!s.letrehozhato) {
    megjegyzes_kiir(ki, "",
                    s.kihagyva.empty() ? "Nincs oszlopa, ezert nem jon letre." : s.kihagyva);
    return;
  }
  std::string sor = "CREATE TABLE ";
  nevet_ir(s.nev, sor);
  sor += " (";
  for (std::size_t i = 0; i < s.oszlopok.size(); ++i) {
    if (i != 0) sor += ", ";
    nevet_ir(s.oszlopok[i], sor);
    sor += ' ';
    sor += leirasa(nyelvjaras).oszlop_tipus;
  }
  sor += ");";
  ki.ir(sor);
  ki.sorvege();
  if (betoltes != nullptr) {
    ki.ir(*betoltes);
    ki.sorvege();
    return;
  }
  std::string ertek;
  std::size_t n = 0;
  for (const sor_h r : t.sorok()) {
    sor.clear();
    // A new statement opens at rows 0, 500, 1000 and so on; a table without rows gets no INSERT at
    // all.
    if (n % sorok_utasitasonkent == 0) {
      sor += "INSERT INTO ";
      nevet_ir(s.nev, sor);
      sor += " VALUES";
      ki.ir(sor);
      ki.sorvege();
      sor.clear();
    }
    sor += "  (";
    bool elso = true;
    for (ertek_bejaro b(r); !b.vege(); elso = false) {
      if (!elso) sor += ", ";
      ertek.clear();
      ertek_dekodol(b.kovetkezo(), ertek);
      szoveget_ir(nyelvjaras, ertek, sor);
    }
    ++n;
    // `n` already counts this row: 1200 rows close their statements after rows 500, 1000 and 1200.
    sor += n % sorok_utasitasonkent == 0 || n == t.sorok().size() ? ");" : "),";
    ki.ir(sor);
    ki.sorvege();
  }
}

}  // namespace

std::vector<std::string> csv_betoltesek(const sql_lekerdezes& q, sql_nyelvjaras nyelvjaras,
                                        const csv_celok& celok) {
  // Sized for all tables up front, so a skipped table keeps an empty entry and the later indexes
  // still match.
  std::vector<std::string> r(q.tablak.size());
  for (std::size_t i = 0; i < q.tablak.size(); ++i) {
    const sql_tabla& s = q.tablak[i];
    if (!s.letrehozhato) continue;
    const std::string fajl = celok.fajlnev(i);
    std::string_view gond;
    r[i] = csv_betoltes(nyelvjaras, s.nev, s.oszlopok.size(), fajl, gond);
    if (!gond.empty()) throw hiba(uzenet::csv_nev(fajl, gond));
  }
  return r;
}

void sql_szkript_kiir(kimenet& ki, const sql_lekerdezes& q, const kornyezet& k,
                      sql_nyelvjaras nyelvjaras, const std::vector<std::string>& betoltesek) {
  const nyelvjaras_leiras& l = leirasa(nyelvjaras);
  megjegyzes_kiir(ki, "",
                  "relalg --sql=" + std::string(l.kapcsolo) + " (" + std::string(l.nev) +
                      ")\nKifejezes: " + q.kifejezes +
                      "\nMinden ertek szoveg, es bajtonkent hasonlit: elojel nelkul, a "
                      "rovidebb elol, ha a masik vele kezdodik.");
  ki.sorvege();
  ki.ir("BEGIN TRANSACTION;");
  ki.sorvege();
  for (std::size_t i = 0; i < q.tablak.size(); ++i) {
    ki.sorvege();
    // The entry of a table that is not made is empty, but tablat_kiir returns before using it.
    tablat_kiir(ki, q.tablak[i], k.tablak_list[i], nyelvjaras,
                betoltesek.empty() ? nullptr : &betoltesek[i]);
  }
  ki.sorvege();
  ki.ir("COMMIT;");
  ki.sorvege();
  ki.sorvege();
  megjegyzes_kiir(ki, "", "A lekerdezes");
  ki.ir("WITH");
  ki.sorvege();
  for (std::size_t i = 0; i < q.lepesek.size(); ++i) {
    const sql_lepes& s = q.lepesek[i];
    megjegyzes_kiir(ki, "  ", s.megjegyzes);
    std::string sor = "  ";
    nevet_ir(s.nev, sor);
    sor += " AS (";
    ki.ir(sor);
    ki.sorvege();
    ki.ir("    ");
    ki.ir(s.lekerdezes);
    ki.sorvege();
    // A comma after the last step would break the WITH list, as the final SELECT follows directly.
    ki.ir(i + 1 == q.lepesek.size() ? "  )" : "  ),");
    ki.sorvege();
  }
  ki.ir(q.vegso);
  ki.ir(';');
  ki.sorvege();
}

void csv_kiir(kimenet& ki, const tabla& t) {
  elore_olvasva(t.sorok(), [&ki](sor_h s) {
    // At most: a quote before the first value, each byte doubled (a quote)
    // and each terminator as "\",\"".
    const std::string_view bajtok = sor_bajtok(s);
    char* const eleje = ki.hely(3 * bajtok.size() + 1);
    char* p = eleje;
    *p++ = '"';
    for (ertek_bejaro b(s); !b.vege();) {
      // The position equals the row's first byte only before the first value, whose opening quote
      // is already written; later values bring a comma and their own.
      if (b.hely() != reinterpret_cast<const unsigned char*>(bajtok.data())) {
        *p++ = ',';
        *p++ = '"';
      }
      ertek_bajtjai(b.kovetkezo(), [&p](char c) {
        // The value a"b comes out as "a""b".
        if (c == '"') *p++ = '"';
        *p++ = c;
      });
      *p++ = '"';
    }
    ki.lezar(p);
    ki.sorvege();
  });
}

}  // namespace relalg
