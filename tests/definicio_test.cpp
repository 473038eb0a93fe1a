// The short-form operators against their definitions: for many random
// inputs, each of join, intersect, divide, semijoin and antijoin is run, and
// so is the expression in the six basic operators that defines it (written
// out here from the operands' headers); the two results must be the same,
// byte for byte. The operands are sometimes loaded tables, sometimes
// computed relations holding repeated rows out of order, so that every path
// of the operators meets the oracle.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "memoriaban.h"

namespace {

using nevsor = std::vector<std::string>;

struct tabla_leiras {
  std::string nev;
  nevsor oszlopok;
  std::vector<nevsor> sorok;
};

std::string lista(const nevsor& n) {
  std::string r;
  for (std::size_t i = 0; i < n.size(); ++i) r += (i == 0 ? "" : ", ") + n[i];
  return r;
}

bool van(const nevsor& n, const std::string& s) {
  return std::find(n.begin(), n.end(), s) != n.end();
}

class generalo {
 public:
  explicit generalo(unsigned seed) : g_(seed) {}

  std::size_t egy(std::size_t n) {
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(g_);
  }

  // `n` distinct names of the pool, in random order.
  nevsor nevek(std::size_t n) {
    nevsor k{"a", "b", "c", "d", "e"};
    std::shuffle(k.begin(), k.end(), g_);
    k.resize(n);
    return k;
  }

  std::string ertek() { return std::to_string(egy(3)); }

  tabla_leiras tabla(std::string nev, nevsor oszlopok, std::size_t legfeljebb) {
    tabla_leiras t{std::move(nev), std::move(oszlopok), {}};
    const std::size_t n = egy(legfeljebb + 1);
    for (std::size_t i = 0; i < n; ++i) {
      nevsor s;
      for (std::size_t j = 0; j < t.oszlopok.size(); ++j) s.push_back(ertek());
      t.sorok.push_back(std::move(s));
    }
    return t;
  }

  // The operand as the expression reads it: the table itself, or a
  // relation computed from it, with the same header, that holds some rows
  // twice and is not sorted. A union of two sorted operands is merged
  // (sorted, without repeats), so the rows are first put out of order: the
  // table's rows are paired with those of a copy whose first value differs
  // and cut to the copy's columns, each row kept where it first comes, which
  // puts the rows with the smallest first value after the others (when
  // there are others). The table's own rows, appended, then repeat them.
  std::string operandus(const tabla_leiras& t) {
    if (egy(3) != 0) return t.nev;
    nevsor masolat;
    for (const std::string& n : t.oszlopok) masolat.push_back("u_" + n);
    const std::string kevert = "rename(project(select(product(" + t.nev + ", rename(" + t.nev +
                               ", U(" + lista(masolat) + "))), NEQ(" + t.oszlopok[0] + ", " +
                               masolat[0] + ")), " + lista(masolat) + "), " + t.nev + "(" +
                               lista(t.oszlopok) + "))";
    return "union(" + kevert + ", " + t.nev + ")";
  }

 private:
  std::mt19937 g_;
};

std::string bemenet(const std::string& kifejezes, const std::vector<tabla_leiras>& tablak) {
  std::string r = kifejezes + "\n";
  for (const tabla_leiras& t : tablak) {
    r += "\n" + t.nev + "(";
    for (std::size_t i = 0; i < t.oszlopok.size(); ++i) {
      r += (i == 0 ? "" : ", ") + t.oszlopok[i] + " int";
    }
    r += ")\n";
    for (const nevsor& s : t.sorok) r += lista(s) + "\n";
  }
  return r;
}

// The conjunction of the conditions, nested two at a time.
std::string es(const nevsor& feltetelek) {
  std::string r = feltetelek.back();
  for (std::size_t i = feltetelek.size() - 1; i-- > 0;) r = "AND(" + feltetelek[i] + ", " + r + ")";
  return r;
}

// join(A, B) written out: B's common columns renamed, the product, the
// equalities, the columns of A and B's own.
std::string illesztes_definicio(const std::string& a, const nevsor& a_nevek, const std::string& b,
                                const nevsor& b_nevek) {
  nevsor uj;
  nevsor egyenlo;
  nevsor marad = a_nevek;
  for (const std::string& n : b_nevek) {
    if (van(a_nevek, n)) {
      uj.push_back("q_" + n);
      egyenlo.push_back("EQ(" + n + ", q_" + n + ")");
    } else {
      uj.push_back(n);
      marad.push_back(n);
    }
  }
  std::string r = "product(" + a + ", rename(" + b + ", Q(" + lista(uj) + ")))";
  if (!egyenlo.empty()) r = "select(" + r + ", " + es(egyenlo) + ")";
  return "project(" + r + ", " + lista(marad) + ")";
}

nevsor kozos(const nevsor& a, const nevsor& b) {
  nevsor r;
  for (const std::string& n : b) {
    if (van(a, n)) r.push_back(n);
  }
  return r;
}

std::string felig_definicio(const std::string& a, const nevsor& a_nevek, const std::string& b,
                            const nevsor& b_nevek) {
  const nevsor k = kozos(a_nevek, b_nevek);
  return illesztes_definicio(a, a_nevek, "project(" + b + ", " + lista(k) + ")", k);
}

// divide(A, B) = π_X(A) − π_X((π_X(A) × B) − A), with A's columns brought
// into the order of π_X(A) × B (X, then B's) by a join with it.
std::string osztas_definicio(const std::string& a, const nevsor& a_nevek, const std::string& b,
                             const nevsor& b_nevek) {
  nevsor x;
  for (const std::string& n : a_nevek) {
    if (!van(b_nevek, n)) x.push_back(n);
  }
  const std::string pi_x = "project(" + a + ", " + lista(x) + ")";
  const std::string p = "product(" + pi_x + ", " + b + ")";
  nevsor p_nevek = x;
  p_nevek.insert(p_nevek.end(), b_nevek.begin(), b_nevek.end());
  nevsor uj;
  nevsor egyenlo;
  for (const std::string& n : a_nevek) uj.push_back("q_" + n);
  for (const std::string& n : p_nevek) egyenlo.push_back("EQ(" + n + ", q_" + n + ")");
  const std::string a_igazitva = "project(select(product(" + p + ", rename(" + a + ", Q(" +
                                 lista(uj) + "))), " + es(egyenlo) + "), " + lista(p_nevek) + ")";
  return "minus(" + pi_x + ", project(minus(" + p + ", " + a_igazitva + "), " + lista(x) + "))";
}

std::string hasonlitas(generalo& g, const nevsor& nevek) {
  static const char* const szavak[] = {"EQ", "NEQ", "LT", "LTE", "GT", "GTE"};
  const std::string masodik = g.egy(2) == 0 ? nevek[g.egy(nevek.size())] : g.ertek();
  return std::string(szavak[g.egy(6)]) + "(" + nevek[g.egy(nevek.size())] + ", " + masodik + ")";
}

// A theta join's condition over the product's columns: mostly an equality
// between the two sides (under AND, sometimes), sometimes anything.
std::string theta_feltetel(generalo& g, const nevsor& a, const nevsor& b) {
  nevsor mind = a;
  mind.insert(mind.end(), b.begin(), b.end());
  const std::string eq = "EQ(" + a[g.egy(a.size())] + ", " + b[g.egy(b.size())] + ")";
  switch (g.egy(5)) {
    case 0:
      return eq;
    case 1:
      return "AND(" + eq + ", " + hasonlitas(g, mind) + ")";
    case 2:
      return "AND(" + hasonlitas(g, mind) + ", AND(" + eq + ", EQ(" + a[g.egy(a.size())] + ", " +
             b[g.egy(b.size())] + ")))";
    case 3:
      return "OR(" + eq + ", " + hasonlitas(g, mind) + ")";
    default:
      return "NOT(" + hasonlitas(g, mind) + ")";
  }
}

// The result part of a run's output (after the echoed expression line).
std::string eredmeny(const std::string& kifejezes, const std::vector<tabla_leiras>& tablak) {
  const relalg_teszt::futas f = relalg_teszt::memoriaban(bemenet(kifejezes, tablak), {});
  EXPECT_EQ(f.kod, 0) << kifejezes << "\n" << f.konzol;
  return f.kimenet.substr(f.kimenet.find('\n'));
}

void osszevet(const std::string& rovid, const std::string& definicio,
              const std::vector<tabla_leiras>& tablak) {
  EXPECT_EQ(eredmeny(rovid, tablak), eredmeny(definicio, tablak)) << rovid << "\n"
                                                                  << definicio << "\n"
                                                                  << bemenet("", tablak);
}

constexpr unsigned esetek = 250;

TEST(Definicio, JoinEsFeligEsAnti) {
  generalo g(20261216);
  for (unsigned i = 0; i < esetek && !HasFailure(); ++i) {
    const tabla_leiras a = g.tabla("A", g.nevek(1 + g.egy(3)), 7);
    const tabla_leiras b = g.tabla("B", g.nevek(1 + g.egy(3)), 7);
    const std::vector<tabla_leiras> t{a, b};
    const std::string ea = g.operandus(a);
    const std::string eb = g.operandus(b);
    osszevet("join(" + ea + ", " + eb + ")", illesztes_definicio(ea, a.oszlopok, eb, b.oszlopok),
             t);
    const std::string felig = felig_definicio(ea, a.oszlopok, eb, b.oszlopok);
    osszevet("semijoin(" + ea + ", " + eb + ")", felig, t);
    osszevet("antijoin(" + ea + ", " + eb + ")", "minus(" + ea + ", " + felig + ")", t);
  }
}

TEST(Definicio, ThetaJoin) {
  generalo g(7);
  for (unsigned i = 0; i < esetek && !HasFailure(); ++i) {
    const tabla_leiras a = g.tabla("A", g.nevek(1 + g.egy(3)), 7);
    const tabla_leiras b = g.tabla("B", g.nevek(1 + g.egy(3)), 7);
    const std::string ea = g.operandus(a);
    const std::string eb = g.operandus(b);
    const std::string f = theta_feltetel(g, a.oszlopok, b.oszlopok);
    osszevet("join(" + ea + ", " + eb + ", " + f + ")",
             "select(product(" + ea + ", " + eb + "), " + f + ")", {a, b});
  }
}

TEST(Definicio, Intersect) {
  generalo g(11);
  for (unsigned i = 0; i < esetek && !HasFailure(); ++i) {
    const tabla_leiras a = g.tabla("A", g.nevek(1 + g.egy(2)), 9);
    // Mostly of A's width (names need not agree), sometimes not.
    const tabla_leiras b =
        g.tabla("B", g.nevek(g.egy(4) == 0 ? 1 + g.egy(3) : a.oszlopok.size()), 9);
    const std::string ea = g.operandus(a);
    const std::string eb = g.operandus(b);
    osszevet("intersect(" + ea + ", " + eb + ")",
             "minus(" + ea + ", minus(" + ea + ", " + eb + "))", {a, b});
  }
}

TEST(Definicio, Divide) {
  generalo g(13);
  for (unsigned i = 0; i < esetek && !HasFailure(); ++i) {
    const nevsor a_nevek = g.nevek(1 + g.egy(4));
    // B's columns: some of A's (all of them at times), in any order.
    nevsor b_nevek = a_nevek;
    std::shuffle(b_nevek.begin(), b_nevek.end(), std::mt19937(i));
    b_nevek.resize(1 + g.egy(b_nevek.size()));
    const tabla_leiras a = g.tabla("A", a_nevek, 12);
    const tabla_leiras b = g.tabla("B", b_nevek, 3);
    const std::string ea = g.operandus(a);
    const std::string eb = g.operandus(b);
    osszevet("divide(" + ea + ", " + eb + ")", osztas_definicio(ea, a.oszlopok, eb, b.oszlopok),
             {a, b});
  }
}

}  // namespace
