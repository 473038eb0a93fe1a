// The examples of the Hungarian user guide (doc/utmutato.md) are the
// program's own: every marked block of the guide is run here and what it
// shows must be exactly what the program gives. A guide for learners that
// shows a wrong output teaches the wrong thing, and the messages and
// outputs change as the program grows, so the check is part of every build.
//
// The guide marks its examples with the info string of fenced blocks:
//   relalg-bemenet          a whole input file; an example itself, and the
//                           tables of the relalg-kifejezes blocks after it.
//                           With `fajl=PATH` (from the project root) its
//                           text must also be that file's.
//   relalg-kifejezes        one expression line, run over the tables of the
//                           last relalg-bemenet (its first line replaced).
//   relalg-kimenet          the whole output file of the example before it.
//   relalg-eredmeny         the result table of the example before it: the
//                           output file after the echo.
//   relalg-konzol           "$ relalg ARGS" (the command line, read as the
//                           program reads its own; the paths are not opened,
//                           but for --grade's, from the project's root),
//                           then what the terminal shows: the warnings, then
//                           standard output. An example without one must
//                           print nothing at all.
//   relalg-eredmeny feladat=N
//                           the result an exercise asks for;
//   relalg-megoldas feladat=N
//                           an expression that solves it, run over the tables
//                           of examples/kurzusok.txt (an exercise may have
//                           several, each must give the result).
//
// RELALG_UTMUTATO_FRISSIT=1 writes the program's outputs into the guide's
// blocks instead of comparing them (the first solution gives an exercise's
// result): for a change of messages, to be read in the diff.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "beallitasok.h"
#include "bemenet.h"
#include "futtatas.h"
#include "javitas_futtatas.h"
#include "jeloles_futtatas.h"
#include "kimenet.h"
#include "mutans_futtatas.h"
#include "parancssor.h"
#include "sql_futtatas.h"

#ifndef RELALG_UTMUTATO
#error "RELALG_UTMUTATO must name the guide"
#endif

namespace {

namespace fs = std::filesystem;

std::string beolvas(const fs::path& ut) {
  std::ifstream f(ut, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// One marked block: its kind, its `kulcs=ertek` words, its text (every line
// with its line end) and where it lies in the guide.
struct blokk {
  std::string fajta;
  std::map<std::string, std::string> jellemzok;
  std::string szoveg;
  std::size_t elso_sor = 0;  // 1-based: the opening fence
  std::size_t vege = 0;      // 0-based index of the closing fence
};

struct utmutato {
  std::vector<std::string> sorok;
  std::vector<blokk> blokkok;
};

utmutato elemez(const std::string& szoveg) {
  utmutato u;
  std::istringstream be(szoveg);
  for (std::string s; std::getline(be, s);) u.sorok.push_back(s);
  for (std::size_t i = 0; i < u.sorok.size(); ++i) {
    if (u.sorok[i].rfind("```", 0) != 0) continue;
    // Every fenced block is skipped whole, so that a fence shown inside
    // another kind of block cannot start a false one.
    std::istringstream info(u.sorok[i].substr(3));
    blokk b;
    b.elso_sor = i + 1;
    info >> b.fajta;
    for (std::string szo; info >> szo;) {
      const std::size_t egyenlo = szo.find('=');
      b.jellemzok[szo.substr(0, egyenlo)] =
          egyenlo == std::string::npos ? "" : szo.substr(egyenlo + 1);
    }
    std::size_t j = i + 1;
    while (j < u.sorok.size() && u.sorok[j] != "```") b.szoveg += u.sorok[j++] + "\n";
    b.vege = j;
    if (b.fajta.rfind("relalg-", 0) == 0) u.blokkok.push_back(std::move(b));
    i = j;
  }
  return u;
}

fs::path gyoker() { return fs::path(RELALG_UTMUTATO).parent_path().parent_path(); }

struct futas {
  int kod = 0;
  std::optional<std::string> kimenet;  // none: no file was written
  std::string konzol;                  // the warnings, then standard output
};

// The run of the program's own driver, with the input in memory: the same
// command-line reading, the same run, the same order on the terminal.
futas futtat(const std::string& bemenet, const std::vector<std::string>& argumentumok) {
  std::vector<const char*> argv{"relalg"};
  for (const auto& a : argumentumok) argv.push_back(a.c_str());
  const relalg::parancssor p =
      relalg::parancssor_elemez(static_cast<int>(argv.size()), argv.data());
  futas f;
  switch (p.mit) {
    case relalg::parancssor::teendo::sugo:
      f.konzol = relalg::sugo_szoveg();
      return f;
    case relalg::parancssor::teendo::valtozat:
      f.konzol = relalg::valtozat_szoveg();
      return f;
    case relalg::parancssor::teendo::hiba:
      f.kod = 1;
      f.konzol = p.uzenet + "\n";
      return f;
    case relalg::parancssor::teendo::javitas: {
      // Grading reads its task and answers from files: a grading example's
      // paths are the project's own (examples/javitas), from its root.
      const fs::path itt = fs::current_path();
      fs::current_path(gyoker());
      std::string jelentes;
      std::string uzenet;
      {
        relalg::kimenet ki(jelentes);
        f.kod = relalg::javitas_futtat(p.feladat, p.valaszok, p.jelentes, ki, uzenet);
      }
      fs::current_path(itt);
      f.konzol = f.kod == 0 ? jelentes : uzenet + "\n";
      return f;
    }
    case relalg::parancssor::teendo::mutansok:
    case relalg::parancssor::teendo::rejtett_generalas: {
      const fs::path itt = fs::current_path();
      fs::current_path(gyoker());
      std::string jelentes;
      std::string uzenet;
      {
        relalg::kimenet ki(jelentes);
        f.kod = p.mit == relalg::parancssor::teendo::mutansok
                    ? relalg::mutans_futtat(p.feladat, p.jelentes, ki, uzenet)
                    : relalg::rejtett_futtat(p.feladat, p.celmappa, ki, uzenet);
      }
      fs::current_path(itt);
      f.konzol = f.kod == 0 ? jelentes : uzenet + "\n";
      return f;
    }
    case relalg::parancssor::teendo::futtatas:
      break;
  }
  EXPECT_FALSE(p.b.sql_csv) << "the guide's examples write no CSV files";
  std::string kimenet;
  std::string konzol;
  std::string figyelmeztetesek;
  {
    relalg::sorolvaso be(bemenet);
    relalg::kimenet ki(kimenet);
    f.kod = p.jeloles ? relalg::jeloles_futtat(be, ki, p.b, *p.jeloles, konzol, figyelmeztetesek)
            : p.b.sql == relalg::sql_nyelvjaras::nincs
                ? relalg::futtat(be, ki, p.b, konzol, figyelmeztetesek)
                : relalg::sql_futtat(be, ki, p.b, konzol, figyelmeztetesek, nullptr);
  }
  f.kimenet = std::move(kimenet);
  f.konzol = figyelmeztetesek + konzol;
  return f;
}

// The result table of a plain run: the output file after the echo. The
// echo is what a run that stops at its expression writes, so a run with an
// empty expression line gives it (after that line).
std::string eredmeny(const std::string& bemenet, const std::string& kimenet) {
  const std::size_t sorvege = bemenet.find('\n');
  const std::string elso = bemenet.substr(0, sorvege);
  const std::string ures = sorvege == std::string::npos ? "" : bemenet.substr(sorvege);
  std::string visszhang;
  std::string konzol;
  relalg::futtat_memoriaban(ures, visszhang, konzol);
  visszhang.insert(0, elso);
  if (kimenet.compare(0, visszhang.size(), visszhang) != 0) return "(no echo)\n" + kimenet;
  return kimenet.substr(visszhang.size());
}

// The input of an expression over the tables of another input.
std::string kifejezessel(const std::string& kifejezes, const std::string& tablak) {
  const std::size_t sorvege = tablak.find('\n');
  return kifejezes + (sorvege == std::string::npos ? "" : tablak.substr(sorvege));
}

std::string egy_sor(const blokk& b) {
  EXPECT_TRUE(b.szoveg.find('\n') + 1 == b.szoveg.size())
      << "line " << b.elso_sor << ": " << b.fajta << " holds one line";
  return b.szoveg.substr(0, b.szoveg.find('\n'));
}

class ellenorzes {
 public:
  explicit ellenorzes(const fs::path& ut)
      : ut_(ut), u_(elemez(beolvas(ut))), frissit_(std::getenv("RELALG_UTMUTATO_FRISSIT")) {}

  // Compares, or in the refresh mode replaces, the text of a block.
  void vart(const blokk& b, const std::string& kapott, std::string_view mi,
            std::size_t kihagyott_sorok = 0) {
    std::string vart = b.szoveg;
    std::string eleje;
    for (std::size_t i = 0; i < kihagyott_sorok; ++i) {
      const std::size_t n = vart.find('\n') + 1;
      eleje += vart.substr(0, n);
      vart.erase(0, n);
    }
    if (frissit_) {
      if (vart != kapott) csere_[b.elso_sor] = eleje + kapott;
      return;
    }
    EXPECT_EQ(vart, kapott) << ut_.string() << ":" << b.elso_sor << ": " << mi
                            << " differs from the program's";
  }

  // The guide with the refreshed blocks, written back when any changed.
  void kiir() const {
    if (!frissit_ || csere_.empty()) return;
    std::string ki;
    for (std::size_t i = 0; i < u_.sorok.size(); ++i) {
      ki += u_.sorok[i] + "\n";
      const auto c = csere_.find(i + 1);
      if (c == csere_.end()) continue;
      ki += c->second;
      while (i + 1 < u_.sorok.size() && u_.sorok[i + 1] != "```") ++i;
    }
    std::ofstream(ut_, std::ios::binary) << ki;
    std::cout << "refreshed " << csere_.size() << " blocks of " << ut_.string() << "\n";
  }

  const utmutato& u() const { return u_; }
  const fs::path& ut() const { return ut_; }

 private:
  fs::path ut_;
  utmutato u_;
  bool frissit_;
  std::map<std::size_t, std::string> csere_;
};

// One example: its input and the blocks that show what it gives.
struct pelda {
  std::size_t sor = 0;
  std::string bemenet;
  const blokk* kimenet = nullptr;
  const blokk* eredmeny = nullptr;
  const blokk* konzol = nullptr;
};

TEST(utmutato, minden_pelda_azt_mutatja_amit_a_program_ad) {
  ellenorzes e(RELALG_UTMUTATO);
  std::vector<pelda> peldak;
  std::string tablak;
  for (const blokk& b : e.u().blokkok) {
    if (b.jellemzok.count("feladat")) continue;
    if (b.fajta == "relalg-bemenet") {
      if (b.jellemzok.count("fajl")) {
        EXPECT_EQ(beolvas(gyoker() / b.jellemzok.at("fajl")), b.szoveg)
            << "line " << b.elso_sor << ": the guide's copy of " << b.jellemzok.at("fajl");
      }
      tablak = b.szoveg;
      peldak.push_back({b.elso_sor, b.szoveg});
    } else if (b.fajta == "relalg-kifejezes") {
      ASSERT_FALSE(tablak.empty()) << "line " << b.elso_sor << ": no relalg-bemenet before it";
      peldak.push_back({b.elso_sor, kifejezessel(egy_sor(b), tablak)});
    } else {
      const blokk* pelda::*hova = b.fajta == "relalg-kimenet"    ? &pelda::kimenet
                                  : b.fajta == "relalg-eredmeny" ? &pelda::eredmeny
                                  : b.fajta == "relalg-konzol"   ? &pelda::konzol
                                                                 : nullptr;
      ASSERT_NE(hova, nullptr) << "line " << b.elso_sor << ": unknown kind " << b.fajta;
      ASSERT_FALSE(peldak.empty()) << "line " << b.elso_sor << ": no example before it";
      ASSERT_EQ(peldak.back().*hova, nullptr)
          << "line " << b.elso_sor << ": a second " << b.fajta << " for one example";
      peldak.back().*hova = &b;
    }
  }
  ASSERT_FALSE(peldak.empty()) << "no marked example in " << e.ut();

  for (const pelda& p : peldak) {
    SCOPED_TRACE("the example at line " + std::to_string(p.sor));
    std::vector<std::string> argumentumok{"be.txt", "ki.txt"};
    if (p.konzol != nullptr) {
      const std::string parancs = p.konzol->szoveg.substr(0, p.konzol->szoveg.find('\n'));
      ASSERT_EQ(parancs.rfind("$ relalg", 0), 0u)
          << "line " << p.konzol->elso_sor << ": a console block starts with \"$ relalg\"";
      std::istringstream szavak(parancs.substr(8));
      argumentumok.assign(std::istream_iterator<std::string>(szavak), {});
    }
    const futas f = futtat(p.bemenet, argumentumok);
    if (p.konzol != nullptr) {
      e.vart(*p.konzol, f.konzol, "the console text", 1);
    } else {
      EXPECT_EQ(f.konzol, "") << "the program says what the guide does not show";
      EXPECT_EQ(f.kod, 0);
    }
    if (p.kimenet != nullptr) {
      ASSERT_TRUE(f.kimenet.has_value()) << "the run writes no output file";
      e.vart(*p.kimenet, *f.kimenet, "the output file");
    }
    if (p.eredmeny != nullptr) {
      ASSERT_TRUE(f.kimenet.has_value()) << "the run writes no output file";
      e.vart(*p.eredmeny, eredmeny(p.bemenet, *f.kimenet), "the result");
    }
  }
  e.kiir();
}

TEST(utmutato, minden_feladat_megoldasa_a_mutatott_eredmenyt_adja) {
  ellenorzes e(RELALG_UTMUTATO);
  const std::string adatbazis = beolvas(gyoker() / "examples" / "kurzusok.txt");
  ASSERT_FALSE(adatbazis.empty());
  std::map<std::string, const blokk*> eredmenyek;
  std::map<std::string, std::vector<const blokk*>> megoldasok;
  for (const blokk& b : e.u().blokkok) {
    if (!b.jellemzok.count("feladat")) continue;
    const std::string& n = b.jellemzok.at("feladat");
    if (b.fajta == "relalg-eredmeny") {
      EXPECT_TRUE(eredmenyek.emplace(n, &b).second)
          << "line " << b.elso_sor << ": task " << n << " shows a second result";
    } else {
      ASSERT_EQ(b.fajta, "relalg-megoldas") << "line " << b.elso_sor;
      megoldasok[n].push_back(&b);
    }
  }
  ASSERT_FALSE(eredmenyek.empty()) << "no exercise in " << e.ut();
  for (const auto& [n, m] : megoldasok) {
    EXPECT_TRUE(eredmenyek.count(n)) << "a solution of task " << n << ", which shows no result";
  }
  for (const auto& [n, vart] : eredmenyek) {
    SCOPED_TRACE("task " + n);
    const auto m = megoldasok.find(n);
    ASSERT_TRUE(m != megoldasok.end()) << "task " << n << " has no solution";
    for (const blokk* b : m->second) {
      const std::string bemenet = kifejezessel(egy_sor(*b), adatbazis);
      const futas f = futtat(bemenet, {"be.txt", "ki.txt"});
      EXPECT_EQ(f.konzol, "") << "line " << b->elso_sor << ": the solution is not clean";
      EXPECT_EQ(f.kod, 0) << "line " << b->elso_sor;
      ASSERT_TRUE(f.kimenet.has_value());
      e.vart(*vart, eredmeny(bemenet, *f.kimenet),
             "the result of the solution at line " + std::to_string(b->elso_sor));
    }
  }
  e.kiir();
}

}  // namespace
