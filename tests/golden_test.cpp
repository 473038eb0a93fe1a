// End-to-end runs of the real program over the case folders in tests/golden.
//
// A case folder holds:
//   input.txt    the input file (optional: without it {input} names a file
//                that does not exist);
//   expected.txt the exact output file; when it is absent, the output path
//                must not exist after the run (unless it existed before, as
//                the input does) and the run must leave nothing new in the
//                temporary folder;
//   exit_code    the expected exit status (optional, default 0);
//   stdout.txt   the exact console text (optional, default: nothing);
//   fajlok/      files and folders copied into the temporary folder before
//                the run (optional): further inputs, such as a grading
//                task's folder and its answers; they do not count as new
//                entries left by the run;
//   args         the command-line arguments, one per line (optional, default
//                "{input}" and "{output}"); {input} is the temporary copy of
//                input.txt, {output} a fresh path in the temporary folder and
//                {dir} the temporary folder itself. Relative paths are taken
//                from the temporary folder, where the program runs.
// The output path is the argument holding {output}; without one, the second
// argument after the options (those before it that start with "--"; "--"
// itself ends them), or {output} with fewer arguments.
//
// Environment:
//   RELALG_PROGRAM    the program to run instead of the one built here;
//   RELALG_WRAPPER    words put in front of the command (e.g. "wine");
//   RELALG_CRLF=1     "\r\n" in the output file and the console text count
//                     as "\n";
//   RELALG_PAUSE_PROMPT
//                     the text the program's final pause prints (the Windows
//                     build's "PAUSE" prompt): the console text must end with
//                     it, and the rest is compared;
//   RELALG_WINDOWS=1  the program is the Windows build run under an emulation
//                     layer: a case folder holding a file `nem_windows` is
//                     skipped, and that file's text, the reason, is printed;
//   RELALG_GOLDEN_DIR the folder of the cases;
//   RELALG_TIMEOUT    seconds one run may take (default 120);
//   RELALG_KEEP_TMP=1 keep every temporary folder (failed ones are always
//                     kept);
//   RELALG_GOLDEN_FRISSIT=1
//                     write the console text and the error stream of each
//                     run into the case's stdout.txt and stderr.txt (removed
//                     when empty) instead of comparing them: for a change of
//                     messages, to be read in the diff before committing.
//                     Exit statuses and output files are still compared.
//   stderr.txt   the exact text of the error stream, the warnings
//                (optional, default: nothing; checked without a wrapper).
// Without a wrapper the error stream must be exactly stderr.txt, so
// that sanitizer reports fail the case.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "folyamat.h"

#ifndef RELALG_PROGRAM
#error "RELALG_PROGRAM must name the program under test"
#endif
#ifndef RELALG_GOLDEN_DIR
#error "RELALG_GOLDEN_DIR must name the folder of the cases"
#endif

namespace fs = std::filesystem;

namespace {

std::optional<std::string> kornyezeti(const char* nev) {
  const char* ertek = std::getenv(nev);
  if (ertek == nullptr || *ertek == '\0') return std::nullopt;
  return std::string(ertek);
}

fs::path golden_mappa() {
  return fs::path(kornyezeti("RELALG_GOLDEN_DIR").value_or(RELALG_GOLDEN_DIR));
}

struct eset {
  std::string nev;  // usable as a test name
  fs::path mappa;
};

void PrintTo(const eset& e, std::ostream* os) { *os << e.mappa.string(); }

// One case per sub-folder, in name order; anything else in the folder is
// ignored.
std::vector<eset> esetek() {
  std::vector<eset> lista;
  std::error_code hiba;
  const fs::path gyoker = golden_mappa();
  if (!fs::is_directory(gyoker, hiba)) return lista;
  std::vector<fs::path> mappak;
  for (const auto& bejegyzes : fs::directory_iterator(gyoker, hiba)) {
    if (bejegyzes.is_directory(hiba)) mappak.push_back(bejegyzes.path());
  }
  std::sort(mappak.begin(), mappak.end());
  std::set<std::string> foglalt;
  for (const auto& m : mappak) {
    std::string nev;
    for (const char c : m.filename().string()) {
      const auto b = static_cast<unsigned char>(c);
      nev += (std::isalnum(b) != 0 && b < 0x80) ? c : '_';
    }
    if (nev.empty()) nev = "eset";
    const std::string alap = nev;
    for (int i = 2; !foglalt.insert(nev).second; ++i) nev = alap + "_" + std::to_string(i);
    lista.push_back({nev, m});
  }
  return lista;
}

std::optional<std::string> beolvas(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  if (!f) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

std::string crlf_nelkul(const std::string& s) {
  std::string r;
  r.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') continue;
    r += s[i];
  }
  return r;
}

std::string csere(std::string s, const std::string& mit, const std::string& mire) {
  for (std::size_t p = s.find(mit); p != std::string::npos; p = s.find(mit, p + mire.size())) {
    s.replace(p, mit.size(), mire);
  }
  return s;
}

// A line made visible: control bytes, bytes from 0x80 up and the backslash
// are escaped.
std::string lathato(const std::string& s) {
  std::string r;
  for (const char c : s) {
    const auto b = static_cast<unsigned char>(c);
    if (c == '\\') {
      r += "\\\\";
    } else if (c == '\t') {
      r += "\\t";
    } else if (c == '\r') {
      r += "\\r";
    } else if (b < 0x20 || b >= 0x7f) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x", b);
      r += buf;
    } else {
      r += c;
    }
  }
  return r;
}

// The lines of a text; the last one without a line feed is marked.
std::vector<std::string> sorokra(const std::string& s) {
  std::vector<std::string> sorok;
  std::size_t eleje = 0;
  while (eleje < s.size()) {
    const std::size_t vege = s.find('\n', eleje);
    if (vege == std::string::npos) {
      sorok.push_back(lathato(s.substr(eleje)) + "  <no line feed at the end>");
      break;
    }
    sorok.push_back(lathato(s.substr(eleje, vege - eleje)));
    eleje = vege + 1;
  }
  return sorok;
}

std::string szoveg_kepe(const std::vector<std::string>& sorok) {
  constexpr std::size_t legfeljebb = 200;
  std::ostringstream o;
  for (std::size_t i = 0; i < sorok.size() && i < legfeljebb; ++i) {
    o << "  " << (i + 1) << "| " << sorok[i] << "\n";
  }
  if (sorok.size() > legfeljebb) o << "  ... (" << sorok.size() - legfeljebb << " more lines)\n";
  if (sorok.empty()) o << "  (empty)\n";
  return o.str();
}

// A diff-like report: the first differing line, then both texts.
std::string elteres(const std::string& mi, const std::string& vart, const std::string& kapott) {
  const auto v = sorokra(vart);
  const auto k = sorokra(kapott);
  std::size_t i = 0;
  while (i < v.size() && i < k.size() && v[i] == k[i]) ++i;
  std::ostringstream o;
  o << mi << " differs from the expected text at line " << (i + 1) << ":\n";
  o << "  expected: " << (i < v.size() ? "\"" + v[i] + "\"" : "(no such line)") << "\n";
  o << "  actual:   " << (i < k.size() ? "\"" + k[i] + "\"" : "(no such line)") << "\n";
  o << "--- expected (" << vart.size() << " bytes)\n" << szoveg_kepe(v);
  o << "--- actual (" << kapott.size() << " bytes)\n" << szoveg_kepe(k);
  return o.str();
}

using teszt::futas;
using teszt::futtat;

std::vector<std::string> szavak(const std::string& s) {
  std::istringstream in(s);
  std::vector<std::string> r;
  for (std::string w; in >> w;) r.push_back(w);
  return r;
}

// The arguments of a case: one per line; a carriage return at the end of a
// line is dropped, and an empty file means no arguments at all.
std::vector<std::string> argumentumok(const std::string& szoveg) {
  std::vector<std::string> r;
  std::size_t eleje = 0;
  while (eleje < szoveg.size()) {
    std::size_t vege = szoveg.find('\n', eleje);
    if (vege == std::string::npos) vege = szoveg.size();
    std::string sor = szoveg.substr(eleje, vege - eleje);
    if (!sor.empty() && sor.back() == '\r') sor.pop_back();
    r.push_back(sor);
    eleje = vege + 1;
  }
  return r;
}

fs::path ideiglenes_mappa() {
  std::string minta = (fs::temp_directory_path() / "relalg_golden_XXXXXX").string();
  if (mkdtemp(minta.data()) == nullptr) return {};
  return fs::path(minta);
}

class Golden : public ::testing::TestWithParam<eset> {};

TEST_P(Golden, Eset) {
  const fs::path mappa = GetParam().mappa;
  if (kornyezeti("RELALG_WINDOWS") == std::optional<std::string>("1")) {
    if (const auto ok = beolvas(mappa / "nem_windows")) {
      GTEST_SKIP() << "not run against the Windows build: " << *ok;
    }
  }
  const std::optional<std::string> bemenet = beolvas(mappa / "input.txt");
  const std::optional<std::string> vart = beolvas(mappa / "expected.txt");
  const std::optional<std::string> vart_konzol = beolvas(mappa / "stdout.txt");
  const std::string vart_hibakimenet = beolvas(mappa / "stderr.txt").value_or("");
  const std::optional<std::string> kod_szoveg = beolvas(mappa / "exit_code");
  const std::optional<std::string> args_szoveg = beolvas(mappa / "args");

  int vart_kod = 0;
  if (kod_szoveg) {
    std::istringstream in(*kod_szoveg);
    ASSERT_TRUE(in >> vart_kod) << "exit_code of " << mappa << " holds no number";
  }

  const fs::path tmp = ideiglenes_mappa();
  ASSERT_FALSE(tmp.empty()) << "cannot make a temporary folder";
  const fs::path be = tmp / "input.txt";
  const fs::path ki = tmp / "output.txt";
  if (bemenet) {
    std::ofstream f(be, std::ios::binary);
    f << *bemenet;
    ASSERT_TRUE(f.flush()) << "cannot copy the input to " << be;
  }

  std::set<std::string> masolt;
  if (fs::is_directory(mappa / "fajlok")) {
    std::error_code e;
    fs::copy(mappa / "fajlok", tmp, fs::copy_options::recursive, e);
    ASSERT_FALSE(e) << "cannot copy " << (mappa / "fajlok") << ": " << e.message();
    for (const auto& bejegyzes : fs::directory_iterator(mappa / "fajlok")) {
      masolt.insert(bejegyzes.path().filename().string());
    }
  }

  const std::vector<std::string> nyers =
      args_szoveg ? argumentumok(*args_szoveg) : std::vector<std::string>{"{input}", "{output}"};
  std::vector<std::string> args;
  for (const auto& a : nyers) {
    args.push_back(csere(csere(csere(a, "{input}", be.string()), "{output}", ki.string()), "{dir}",
                         tmp.string()));
  }
  const auto kimenet_helye = std::find_if(nyers.begin(), nyers.end(), [](const std::string& a) {
    return a.find("{output}") != std::string::npos;
  });
  std::size_t utak = 0;
  while (utak < args.size() && args[utak].rfind("--", 0) == 0) {
    if (args[utak++] == "--") break;
  }
  fs::path kimeneti_ut =
      kimenet_helye != nyers.end()
          ? fs::path(args[static_cast<std::size_t>(kimenet_helye - nyers.begin())])
          : (args.size() >= utak + 2 ? fs::path(args[utak + 1]) : ki);
  if (!kimeneti_ut.empty() && kimeneti_ut.is_relative()) kimeneti_ut = tmp / kimeneti_ut;
  std::error_code hiba;
  // The input itself, a folder or a device may stand as the output path.
  const bool volt_elotte = !kimeneti_ut.empty() && fs::exists(kimeneti_ut, hiba);

  std::vector<std::string> parancs;
  if (const auto w = kornyezeti("RELALG_WRAPPER")) parancs = szavak(*w);
  parancs.push_back(fs::absolute(kornyezeti("RELALG_PROGRAM").value_or(RELALG_PROGRAM)).string());
  parancs.insert(parancs.end(), args.begin(), args.end());
  const bool csomagolva = kornyezeti("RELALG_WRAPPER").has_value();
  const bool crlf = kornyezeti("RELALG_CRLF") == std::optional<std::string>("1");
  int masodperc = 120;
  if (const auto t = kornyezeti("RELALG_TIMEOUT")) masodperc = std::max(1, std::atoi(t->c_str()));

  std::ostringstream parancssor;
  for (const auto& s : parancs) parancssor << " [" << s << "]";
  SCOPED_TRACE("case " + mappa.string() + "\n  command:" + parancssor.str() +
               "\n  temporary folder: " + tmp.string());

  futas f = futtat(parancs, tmp, masodperc);
  // Under an emulation layer the program sometimes does not start at all on
  // a loaded machine: no console text, not even the pause prompt. That run
  // is repeated once; a program that really prints nothing fails anyway.
  if (csomagolva && f.elindult && f.kimenet.empty() && kornyezeti("RELALG_PAUSE_PROMPT")) {
    std::cout << "note: no console text under the wrapper, running the case again\n";
    std::error_code e;
    if (!volt_elotte) fs::remove(kimeneti_ut, e);
    f = futtat(parancs, tmp, masodperc);
  }
  ASSERT_TRUE(f.elindult) << "cannot start the program";
  const std::string hibakimenet =
      f.hibakimenet.empty() ? "" : "\nerror stream of the program:\n" + f.hibakimenet;

  EXPECT_TRUE(f.kilepett && f.kod == vart_kod)
      << "expected exit status " << vart_kod << ", got: " << leiras(f) << hibakimenet;

  std::string konzol = crlf ? crlf_nelkul(f.kimenet) : f.kimenet;
  if (const auto szunet = kornyezeti("RELALG_PAUSE_PROMPT")) {
    if (konzol.size() >= szunet->size() &&
        konzol.compare(konzol.size() - szunet->size(), szunet->size(), *szunet) == 0) {
      konzol.resize(konzol.size() - szunet->size());
    } else {
      ADD_FAILURE() << "the console text does not end with the pause prompt \"" << lathato(*szunet)
                    << "\":\n"
                    << szoveg_kepe(sorokra(konzol));
    }
  }
  if (kornyezeti("RELALG_GOLDEN_FRISSIT") == std::optional<std::string>("1") && !csomagolva) {
    const auto ir = [&mappa](const char* nev, const std::string& szoveg) {
      if (szoveg.empty()) {
        fs::remove(mappa / nev);
      } else {
        std::ofstream(mappa / nev, std::ios::binary) << szoveg;
      }
    };
    ir("stdout.txt", konzol);
    ir("stderr.txt", f.hibakimenet);
    return;
  }
  const std::string vart_konzol_szoveg = vart_konzol.value_or("");
  EXPECT_TRUE(konzol == vart_konzol_szoveg)
      << elteres("The console text", vart_konzol_szoveg, konzol) << hibakimenet;

  if (!csomagolva) {
    EXPECT_TRUE(f.hibakimenet == vart_hibakimenet)
        << elteres("The error stream", vart_hibakimenet, f.hibakimenet);
  }

  if (vart) {
    const std::optional<std::string> kapott =
        fs::is_regular_file(kimeneti_ut) ? beolvas(kimeneti_ut) : std::optional<std::string>{};
    if (!kapott) {
      ADD_FAILURE() << "the output file " << kimeneti_ut << " was not written";
    } else {
      const std::string k = crlf ? crlf_nelkul(*kapott) : *kapott;
      EXPECT_TRUE(k == *vart) << elteres("The output file", *vart, k);
    }
  } else {
    if (!volt_elotte && !kimeneti_ut.empty()) {
      EXPECT_FALSE(fs::exists(kimeneti_ut, hiba))
          << "the output file " << kimeneti_ut << " exists, but the case expects none";
    }
    std::vector<std::string> uj;
    for (const auto& bejegyzes : fs::directory_iterator(tmp, hiba)) {
      if (!(bemenet && bejegyzes.path().filename() == "input.txt") &&
          masolt.count(bejegyzes.path().filename().string()) == 0) {
        uj.push_back(bejegyzes.path().filename().string());
      }
    }
    EXPECT_TRUE(uj.empty()) << "the run left new entries in the temporary folder: "
                            << ::testing::PrintToString(uj);
  }

  if (bemenet) {
    const std::optional<std::string> utana = beolvas(be);
    if (!utana) {
      ADD_FAILURE() << "the input file is gone after the run";
    } else {
      EXPECT_TRUE(*utana == *bemenet) << elteres("The input file after the run", *bemenet, *utana);
    }
  }

  if (!HasFailure() && kornyezeti("RELALG_KEEP_TMP") != std::optional<std::string>("1")) {
    fs::remove_all(tmp, hiba);
  }
}

INSTANTIATE_TEST_SUITE_P(Esetek, Golden, ::testing::ValuesIn(esetek()),
                         [](const ::testing::TestParamInfo<eset>& p) { return p.param.nev; });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Golden);

// Guards against a runner that silently finds no cases at all.
TEST(GoldenMappa, Megvan) {
  EXPECT_TRUE(fs::is_directory(golden_mappa()))
      << "the case folder " << golden_mappa() << " is missing";
}

}  // namespace
