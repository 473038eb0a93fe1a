#include "jeloles_iro.h"

#include <algorithm>
#include <vector>

#include "diagnosztika.h"
#include "kulcsszavak.h"
#include "tankonyvi.h"
#include "uzenetek.h"

namespace relalg {

namespace {

// Nesting the textbook form may write: its reader recurses, two or three
// levels for each level of the tree, up to its own bound; past this one
// the line would not read back.
constexpr std::uint32_t tankonyvi_melyseg = 100;

bool muvelet_e(const csomopont& c) { return c.fajta == csomopont_fajta::muvelet; }

bool egyoperandusu(const csomopont& c) {
  const muvelet m = c.mint_muvelet();
  return m == muvelet::kivalasztas || m == muvelet::vetites || m == muvelet::atnevezes;
}

// A number, written as it is in LaTeX and as <mn> in MathML: digits with
// at most one "." between them, after an optional "-".
bool szam_e(std::string_view s) {
  if (!s.empty() && s[0] == '-') s.remove_prefix(1);
  if (s.empty() || s.front() == '.' || s.back() == '.') return false;
  bool pont = false;
  for (const char c : s) {
    if (c == '.' && !pont) {
      pont = true;
    } else if (c < '0' || c > '9') {
      return false;
    }
  }
  return true;
}

std::string latex_szoveg(std::string_view s) {
  std::string r;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    switch (c) {
      case '_':
      case '%':
      case '&':
      case '#':
      case '$':
      case '{':
      case '}':
        r += '\\';
        r += c;
        break;
      case '~':
        r += "\\textasciitilde{}";
        break;
      case '^':
        r += "\\textasciicircum{}";
        break;
      case '\\':
        r += "\\textbackslash{}";
        break;
      case '<':
        r += "\\textless{}";
        break;
      case '>':
        r += "\\textgreater{}";
        break;
      case '|':
        r += "\\textbar{}";
        break;
      case '-':
        // "--" would be a dash.
        r += i + 1 < s.size() && s[i + 1] == '-' ? "-{}" : "-";
        break;
      default:
        r += c;
    }
  }
  return r;
}

std::string html_szoveg(std::string_view s) {
  std::string r;
  for (const char c : s) {
    switch (c) {
      case '&':
        r += "&amp;";
        break;
      case '<':
        r += "&lt;";
        break;
      case '>':
        r += "&gt;";
        break;
      case '"':
        r += "&quot;";
        break;
      case '\'':
        r += "&#39;";
        break;
      default:
        r += c;
    }
  }
  return r;
}

// The rename's text (ertekek[arg]: the new name with its column list,
// without the last ")"): the name and the columns as evaluation reads them
// (each column after a "," loses one blank before it).
struct uj_nev_reszei {
  std::string_view nev;
  bool listaval = false;
  std::vector<std::string_view> oszlopok;
};

uj_nev_reszei szetbont(std::string_view s) {
  uj_nev_reszei r;
  const std::size_t zarojel = s.find('(');
  if (zarojel == std::string_view::npos) {
    r.nev = s;
    return r;
  }
  r.nev = s.substr(0, zarojel);
  r.listaval = true;
  std::string_view lista = s.substr(zarojel + 1);
  for (bool elso = true;; elso = false) {
    if (!elso && !lista.empty() && lista[0] == ' ') lista.remove_prefix(1);
    const std::size_t vesszo = lista.find(',');
    r.oszlopok.push_back(lista.substr(0, vesszo));
    if (vesszo == std::string_view::npos) break;
    lista.remove_prefix(vesszo + 1);
  }
  return r;
}

class iro {
 public:
  iro(const kifejezes_fa& fa, const kornyezet& k, jeloles_mod mod) : fa_(fa), k_(k), mod_(mod) {}

  std::string futtat() {
    if (fa_.hiba) throw kifejezes_hiba(fa_.hiba->uzenet, fa_.hiba->pozicio);
    if (fa_.gyoker() == nincs_csomopont) return {};
    if (mod_ == jeloles_mod::mathml) {
      ki_ += "<math xmlns=\"http://www.w3.org/1998/Math/MathML\" display=\"block\"><mrow>";
    }
    // Each step's first copy, in the order the nodes were read.
    std::vector<std::uint32_t> elso(fa_.lepesek.size(), nincs_csomopont);
    for (std::uint32_t i = 0; i < fa_.csomopontok.size(); ++i) {
      const std::uint32_t l = fa_.csomopontok[i].lepes;
      if (l < elso.size() && elso[l] == nincs_csomopont) elso[l] = i;
    }
    for (std::size_t l = 0; l < elso.size(); ++l) {
      if (elso[l] == nincs_csomopont) continue;
      const csomopont& c = fa_.csomopontok[elso[l]];
      nev(fa_.lepesek[l].nev, c);
      switch (mod_) {
        case jeloles_mod::fuggveny:
        case jeloles_mod::tankonyvi:
          ki_ += ' ';
          ki_ += lepes_jele;
          ki_ += ' ';
          break;
        case jeloles_mod::latex:
          ki_ += ' ';
          ki_ += lepes_jele_latex;
          ki_ += ' ';
          break;
        case jeloles_mod::mathml:
          ki_ += "<mo>";
          ki_ += lepes_jele_mathml;
          ki_ += "</mo>";
          break;
      }
      ir(elso[l], true);
      ki_ += mod_ == jeloles_mod::latex    ? ";\\; "
             : mod_ == jeloles_mod::mathml ? "<mo separator=\"true\">;</mo>"
                                           : "; ";
    }
    ir(fa_.gyoker(), false);
    if (mod_ == jeloles_mod::mathml) ki_ += "</mrow></math>";
    return std::move(ki_);
  }

 private:
  // What is left to write, last first: text as it is, or a node.
  enum class fajta : std::uint8_t { szoveg, relacio, feltetel, oszlop, ertek, uj_nev };
  struct teendo {
    fajta f;
    std::string_view szoveg;
    std::uint32_t csomopont = nincs_csomopont;
    std::uint32_t melyseg = 0;
    // A relation or a condition in parentheses; a relation that is a
    // step's definition (its own mark is not its name).
    bool zarojel = false;
    bool definicio = false;
  };

  // Writes node `gyoker` and all below it. Nothing here recurses: a tree
  // nested as deep as reading allows is written whole.
  void ir(std::uint32_t gyoker, bool definicio) {
    verem_.push_back({fajta::relacio, {}, gyoker, 1, false, definicio});
    while (!verem_.empty()) {
      const teendo t = verem_.back();
      verem_.pop_back();
      if (t.f == fajta::szoveg) {
        ki_ += t.szoveg;
        continue;
      }
      const csomopont& c = fa_.csomopontok[t.csomopont];
      if (mod_ == jeloles_mod::tankonyvi && t.melyseg > tankonyvi_melyseg) {
        throw kifejezes_hiba(
            uzenet::tul_mely_jeloleshez(karakter_pozicio(fa_.kifejezes, c.eleje + 1)), c.eleje + 1);
      }
      reszek_.clear();
      switch (t.f) {
        case fajta::relacio:
          relacio(t, c);
          break;
        case fajta::feltetel:
          feltetel(t, c);
          break;
        case fajta::oszlop:
          nev(t.szoveg, c);
          break;
        case fajta::ertek:
          ertek(t.szoveg, c);
          break;
        case fajta::uj_nev:
          uj_nev(c);
          break;
        case fajta::szoveg:
          break;
      }
      verem_.insert(verem_.end(), reszek_.rbegin(), reszek_.rend());
    }
  }

  // The parts of a node, in order, for ir() to write.
  void szoveg(std::string_view s) { reszek_.push_back({fajta::szoveg, s}); }
  void resz(fajta f, std::uint32_t i, std::uint32_t melyseg, bool zarojel = false,
            std::string_view s = {}) {
    reszek_.push_back({f, s, i, melyseg, zarojel, false});
  }
  void nyito() { szoveg(mod_ == jeloles_mod::mathml ? "<mrow><mo>(</mo>" : "("); }
  void zaro() { szoveg(mod_ == jeloles_mod::mathml ? "<mo>)</mo></mrow>" : ")"); }
  // A sign of the keyword table, with `kore` around it in the textbook
  // form and LaTeX.
  void jel(std::uint8_t szo_index, std::string_view kore = " ") {
    const kiirt_alak& a = kiirt_alakok[szo_index];
    switch (mod_) {
      case jeloles_mod::fuggveny:
        szoveg(kulcsszavak[szo_index].szo);
        break;
      case jeloles_mod::tankonyvi:
        szoveg(kore);
        szoveg(a.tankonyvi);
        szoveg(kore);
        break;
      case jeloles_mod::latex:
        szoveg(kore);
        szoveg(a.latex);
        szoveg(kore);
        break;
      case jeloles_mod::mathml:
        szoveg("<mo>");
        szoveg(a.tankonyvi == "<" ? "&lt;" : a.tankonyvi == ">" ? "&gt;" : a.tankonyvi);
        szoveg("</mo>");
        break;
    }
  }
  // σ π ρ and a theta join's ⋈: their sign with what stands under it.
  void also_index_eleje(std::uint8_t szo_index) {
    switch (mod_) {
      case jeloles_mod::latex:
        szoveg(kiirt_alakok[szo_index].latex);
        szoveg("_{");
        break;
      case jeloles_mod::mathml:
        szoveg("<msub><mo>");
        szoveg(kiirt_alakok[szo_index].tankonyvi);
        szoveg("</mo><mrow>");
        break;
      default:
        szoveg(kiirt_alakok[szo_index].tankonyvi);
        szoveg(" ");
    }
  }
  void also_index_vege() {
    switch (mod_) {
      case jeloles_mod::latex:
        szoveg("}");
        break;
      case jeloles_mod::mathml:
        szoveg("</mrow></msub>");
        break;
      default:
        szoveg(" ");
    }
  }
  void vesszo() { szoveg(mod_ == jeloles_mod::mathml ? "<mo>,</mo>" : ", "); }

  // A relation written as a name: a step's use (but its own definition's
  // root) and a table.
  bool nevkent(const teendo& t, const csomopont& c) const {
    return (c.lepes < fa_.lepesek.size() && !t.definicio) || c.fajta == csomopont_fajta::tabla;
  }
  bool infix(std::uint32_t i) const {
    const csomopont& c = fa_.csomopontok[i];
    return muvelet_e(c) && !egyoperandusu(c) && c.lepes >= fa_.lepesek.size();
  }

  void relacio(const teendo& t, const csomopont& c) {
    if (c.lepes < fa_.lepesek.size() && !t.definicio) {
      nev(fa_.lepesek[c.lepes].nev, c);
      return;
    }
    if (c.fajta == csomopont_fajta::tabla) {
      nev(c.arg < k_.tablak_list.size() ? std::string_view(k_.tablak_list[c.arg].nev())
                                        : fa_.neve(c),
          c);
      return;
    }
    const std::uint32_t m = t.melyseg + 1;
    if (mod_ == jeloles_mod::fuggveny) {
      fuggvenyalak(c, m);
      return;
    }
    if (egyoperandusu(c)) {
      also_index_eleje(c.szo_index);
      switch (c.mint_muvelet()) {
        case muvelet::kivalasztas:
          resz(fajta::feltetel, c.gyerekek[1], m);
          break;
        case muvelet::vetites:
          for (std::uint32_t j = 0; j < c.arg_db; ++j) {
            if (j > 0) vesszo();
            resz(fajta::oszlop, index_of(c), m, false, fa_.ertekek[c.arg + j]);
          }
          break;
        default:
          resz(fajta::uj_nev, index_of(c), m);
          break;
      }
      also_index_vege();
      nyito();
      resz(fajta::relacio, c.gyerekek[0], m);
      zaro();
      return;
    }
    if (t.zarojel) nyito();
    resz(fajta::relacio, c.gyerekek[0], m);
    if (c.gyerekszam == 3) {
      if (mod_ != jeloles_mod::mathml) szoveg(" ");
      also_index_eleje(c.szo_index);
      resz(fajta::feltetel, c.gyerekek[2], m);
      also_index_vege();
      if (mod_ == jeloles_mod::latex) szoveg(" ");
    } else {
      jel(c.szo_index);
    }
    resz(fajta::relacio, c.gyerekek[1], m, infix(c.gyerekek[1]));
    if (t.zarojel) zaro();
  }

  void fuggvenyalak(const csomopont& c, std::uint32_t m) {
    szoveg(c.szo()->szo);
    szoveg("(");
    resz(fajta::relacio, c.gyerekek[0], m);
    switch (c.resze()) {
      case muvelet_resz::operandus:
        szoveg(", ");
        resz(fajta::relacio, c.gyerekek[1], m);
        break;
      case muvelet_resz::oszlopnevek:
        for (std::uint32_t j = 0; j < c.arg_db; ++j) {
          szoveg(", ");
          resz(fajta::oszlop, index_of(c), m, false, fa_.ertekek[c.arg + j]);
        }
        break;
      case muvelet_resz::uj_nev:
        szoveg(", ");
        resz(fajta::uj_nev, index_of(c), m);
        break;
      case muvelet_resz::feltetel:
        szoveg(", ");
        resz(fajta::feltetel, c.gyerekek[1], m);
        break;
      case muvelet_resz::operandus_es_feltetel:
        szoveg(", ");
        resz(fajta::relacio, c.gyerekek[1], m);
        if (c.gyerekszam == 3) {
          szoveg(", ");
          resz(fajta::feltetel, c.gyerekek[2], m);
        }
        break;
    }
    szoveg(")");
  }

  // A condition's binding: ∨ 1, ∧ 2, ¬ and a comparison 3.
  int erosseg(std::uint32_t i) const {
    const csomopont& c = fa_.csomopontok[i];
    if (c.fajta != csomopont_fajta::osszekoto) return 3;
    switch (c.szo()->mint_osszekoto()) {
      case osszekoto::vagy:
        return 1;
      case osszekoto::es:
        return 2;
      case osszekoto::nem:
        return 3;
    }
    return 3;
  }

  void feltetel(const teendo& t, const csomopont& c) {
    const std::uint32_t m = t.melyseg + 1;
    if (mod_ == jeloles_mod::fuggveny) {
      // A word that is no condition word is written as it was.
      szoveg(c.szo() != nullptr ? c.szo()->szo : fa_.neve(c));
      szoveg("(");
      if (c.fajta == csomopont_fajta::hasonlitas) {
        resz(fajta::oszlop, index_of(c), m, false, fa_.ertekek[c.arg]);
        szoveg(", ");
        resz(fajta::ertek, index_of(c), m, false, fa_.ertekek[c.arg + 1]);
      } else {
        for (std::uint8_t j = 0; j < c.gyerekszam; ++j) {
          if (j > 0) szoveg(", ");
          resz(fajta::feltetel, c.gyerekek[j], m);
        }
      }
      szoveg(")");
      return;
    }
    if (t.zarojel) nyito();
    if (c.fajta == csomopont_fajta::hasonlitas) {
      if (c.szo() == nullptr) {
        // Holds for no row: the textbook has no sign for it.
        nem_irhato(fa_.neve(c), c);
      }
      resz(fajta::oszlop, index_of(c), m, false, fa_.ertekek[c.arg]);
      jel(c.szo_index);
      resz(fajta::ertek, index_of(c), m, false, fa_.ertekek[c.arg + 1]);
    } else if (c.szo()->mint_osszekoto() == osszekoto::nem) {
      jel(c.szo_index, "");
      if (mod_ == jeloles_mod::latex) szoveg(" ");
      resz(fajta::feltetel, c.gyerekek[0], m, erosseg(c.gyerekek[0]) < 3);
    } else {
      const int e = erosseg(index_of(c));
      resz(fajta::feltetel, c.gyerekek[0], m, erosseg(c.gyerekek[0]) < e);
      jel(c.szo_index);
      resz(fajta::feltetel, c.gyerekek[1], m, erosseg(c.gyerekek[1]) <= e);
    }
    if (t.zarojel) zaro();
  }

  std::uint32_t index_of(const csomopont& c) const {
    return static_cast<std::uint32_t>(&c - fa_.csomopontok.data());
  }

  [[noreturn]] void nem_irhato(std::string_view s, const csomopont& c) const {
    throw kifejezes_hiba(
        uzenet::nem_irhato_jelolessel(s, mod_ == jeloles_mod::tankonyvi,
                                      karakter_pozicio(fa_.kifejezes, c.eleje + 1)),
        c.eleje + 1);
  }

  // Names and values go straight to the output: they are escaped, and so
  // are not views the parts could hold.
  void nev(std::string_view s, const csomopont& c) {
    switch (mod_) {
      case jeloles_mod::fuggveny:
        // The function form reads a name up to a "," or a parenthesis, and
        // passes over the blanks before it.
        if (s.find_first_of(",()") != std::string_view::npos || (!s.empty() && s[0] == ' ')) {
          nem_irhato(s, c);
        }
        ki_ += s;
        break;
      case jeloles_mod::tankonyvi:
        if (!tankonyvi_szokent_olvashato(s)) nem_irhato(s, c);
        ki_ += s;
        break;
      case jeloles_mod::latex:
        ki_ += "\\textit{";
        ki_ += latex_szoveg(s);
        ki_ += '}';
        break;
      case jeloles_mod::mathml:
        ki_ += "<mi>";
        ki_ += html_szoveg(s);
        ki_ += "</mi>";
        break;
    }
  }

  // A comparison's second value: a column of that name, or a constant.
  void ertek(std::string_view s, const csomopont& c) {
    const bool csupasz = tankonyvi_szokent_olvashato(s);
    switch (mod_) {
      case jeloles_mod::fuggveny:
        // Read up to the ")", after the blanks and commas before it.
        if (s.find(')') != std::string_view::npos || (!s.empty() && (s[0] == ' ' || s[0] == ','))) {
          nem_irhato(s, c);
        }
        ki_ += s;
        break;
      case jeloles_mod::tankonyvi:
        if (csupasz) {
          ki_ += s;
        } else {
          if (s.find('\'') != std::string_view::npos) nem_irhato(s, c);
          ki_ += '\'';
          ki_ += s;
          ki_ += '\'';
        }
        break;
      case jeloles_mod::latex:
        if (szam_e(s)) {
          ki_ += s;
        } else if (csupasz) {
          nev(s, c);
        } else {
          ki_ += "\\textrm{'";
          ki_ += latex_szoveg(s);
          ki_ += "'}";
        }
        break;
      case jeloles_mod::mathml:
        if (szam_e(s)) {
          ki_ += "<mn>";
          ki_ += s;
          ki_ += "</mn>";
        } else if (csupasz) {
          nev(s, c);
        } else {
          ki_ += "<mtext>'";
          ki_ += html_szoveg(s);
          ki_ += "'</mtext>";
        }
        break;
    }
  }

  void uj_nev(const csomopont& c) {
    const std::string_view szoveg = fa_.ertekek[c.arg];
    const uj_nev_reszei r = szetbont(szoveg);
    // An empty place in the list is read in its own way (an empty name, or
    // none after a last ","): the function form keeps such a list as it is.
    if (mod_ == jeloles_mod::fuggveny &&
        std::any_of(r.oszlopok.begin(), r.oszlopok.end(),
                    [](std::string_view o) { return o.empty(); })) {
      if (szoveg.find(')') != std::string_view::npos) nem_irhato(szoveg, c);
      ki_ += szoveg;
      ki_ += ')';
      return;
    }
    if (mod_ == jeloles_mod::fuggveny && r.nev.find(')') != std::string_view::npos) {
      nem_irhato(r.nev, c);
    }
    nev(r.nev, c);
    if (!r.listaval) return;
    ki_ += mod_ == jeloles_mod::mathml ? "<mo>(</mo>" : "(";
    for (std::size_t j = 0; j < r.oszlopok.size(); ++j) {
      if (j > 0) ki_ += mod_ == jeloles_mod::mathml ? "<mo>,</mo>" : ", ";
      nev(r.oszlopok[j], c);
    }
    ki_ += mod_ == jeloles_mod::mathml ? "<mo>)</mo>" : ")";
  }

  const kifejezes_fa& fa_;
  const kornyezet& k_;
  jeloles_mod mod_;
  std::string ki_;
  std::vector<teendo> verem_;
  std::vector<teendo> reszek_;
};

}  // namespace

std::string jelolessel(const kifejezes_fa& fa, const kornyezet& k, jeloles_mod mod) {
  return iro(fa, k, mod).futtat();
}

bool jeloles_mod_olvas(std::string_view nev, jeloles_mod& mod) {
  if (nev == "function") {
    mod = jeloles_mod::fuggveny;
  } else if (nev == "textbook") {
    mod = jeloles_mod::tankonyvi;
  } else if (nev == "latex") {
    mod = jeloles_mod::latex;
  } else if (nev == "mathml") {
    mod = jeloles_mod::mathml;
  } else {
    return false;
  }
  return true;
}

}  // namespace relalg
