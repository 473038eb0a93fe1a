// The differential SQL test's fast way through relalg: the program's own run
// functions, in memory, as the program calls them once its files are open,
// so that thousands of cases cost no process each. (kulonbseg.py checks a
// share of the cases against the built program too, byte for byte.)
//
// Usage: relalg_sql_minta DIALECT... < CASES
// Each line of CASES is a case folder holding bemenet.txt, then a tab and 1
// when the CSV form is wanted too (0 otherwise). Into the folder go:
//   kimenet.txt, nyom.json, kod      the plain run, with the JSON trace of
//                                    every row (as --trace=json
//                                    --trace-rows=0), and its exit status
//   D.sql, D.konzol, D.kod           --sql=D, for each DIALECT D
//   D_csv.sql, D_csv.konzol, D_csv.kod, N.csv
//                                    --sql=D --sql-csv, where --sql=D
//                                    succeeded; the CSV file of the N-th
//                                    table is named "N.csv"
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "futtatas.h"
#include "sql_futtatas.h"
#include "sql_nyelvjaras.h"

namespace {

bool ir(const std::string& ut, const std::string& szoveg) {
  std::ofstream f(ut, std::ios::binary);
  f << szoveg;
  return static_cast<bool>(f.flush());
}

bool beolvas(const std::string& ut, std::string& szoveg) {
  std::ifstream f(ut, std::ios::binary);
  if (!f) return false;
  szoveg.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<relalg::sql_nyelvjaras> nyelvjarasok;
  for (int i = 1; i < argc; ++i) {
    const relalg::sql_nyelvjaras ny = relalg::nyelvjaras_neve_szerint(argv[i]);
    if (ny == relalg::sql_nyelvjaras::nincs) {
      std::cerr << "relalg_sql_minta: unknown dialect " << argv[i] << "\n";
      return 2;
    }
    nyelvjarasok.push_back(ny);
  }
  std::string sor;
  while (std::getline(std::cin, sor)) {
    const std::size_t tab = sor.find('\t');
    const std::string mappa = sor.substr(0, tab) + "/";
    const bool csv = tab != std::string::npos && sor.substr(tab + 1) == "1";
    std::string bemenet;
    if (!beolvas(mappa + "bemenet.txt", bemenet)) {
      std::cerr << "relalg_sql_minta: cannot read " << mappa << "bemenet.txt\n";
      return 2;
    }
    relalg::beallitasok b;
    b.nyomkovetes = relalg::nyomkovetes_mod::json;
    b.nyomkovetes_sorok = 0;
    std::string kimenet;
    std::string konzol;
    int kod = relalg::futtat_memoriaban(bemenet, kimenet, konzol, b);
    bool jo = ir(mappa + "kimenet.txt", kimenet) && ir(mappa + "nyom.json", konzol) &&
              ir(mappa + "kod", std::to_string(kod));
    for (const relalg::sql_nyelvjaras ny : nyelvjarasok) {
      const std::string nev(relalg::leirasa(ny).kapcsolo);
      relalg::beallitasok s;
      s.sql = ny;
      std::string szkript;
      kod = relalg::sql_futtat_memoriaban(bemenet, szkript, konzol, s);
      jo = jo && ir(mappa + nev + ".sql", szkript) && ir(mappa + nev + ".konzol", konzol) &&
           ir(mappa + nev + ".kod", std::to_string(kod));
      if (!csv || kod != 0) continue;
      s.sql_csv = true;
      std::vector<std::string> fajlok;
      szkript.clear();
      kod = relalg::sql_futtat_memoriaban(bemenet, szkript, konzol, s, &fajlok);
      jo = jo && ir(mappa + nev + "_csv.sql", szkript) && ir(mappa + nev + "_csv.konzol", konzol) &&
           ir(mappa + nev + "_csv.kod", std::to_string(kod));
      for (std::size_t i = 0; i < fajlok.size(); ++i) {
        jo = jo && ir(mappa + std::to_string(i + 1) + ".csv", fajlok[i]);
      }
    }
    if (!jo) {
      std::cerr << "relalg_sql_minta: cannot write the files of " << mappa << "\n";
      return 2;
    }
    std::cout << mappa << "\n";
  }
  return 0;
}
