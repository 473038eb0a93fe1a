// What the relation's unit tests share: rows as lists of texts, relations
// made from definition and data lines, and a relation's rows and printed
// form read back.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "kimenet.h"
#include "tabla.h"

namespace relalg::tabla_teszt {

using sor = std::vector<std::string>;
using sorlista = std::vector<sor>;

// The printed form of a relation, as kiir writes it.
inline std::string nyomtat(tabla& t) {
  std::string s;
  {
    kimenet k(s);
    t.kiir(k);
  }
  return s;
}

// Every row of the relation, in its current order.
inline sorlista minden_sor(const tabla& t) {
  sorlista r;
  for (int i = 0; i < t.get_size(); ++i) r.push_back(t.get_sor(i));
  return r;
}

// The row lines of a printed relation holding exactly these rows.
inline std::string sorok_szovege(const sorlista& sorok) {
  std::string s;
  for (const sor& r : sorok) {
    for (std::size_t i = 0; i < r.size(); ++i) {
      if (i != 0) s += ',';
      s += r[i];
    }
    s += '\n';
  }
  return s;
}

inline tabla definialt(std::string_view def) {
  tabla t;
  t.set_def(def);
  return t;
}

inline tabla adatsorokkal(std::string_view def, const std::vector<std::string>& adatsorok) {
  tabla t = definialt(def);
  for (const std::string& a : adatsorok) t.add_sor(a);
  return t;
}

inline tabla listakkal(std::string_view def, const sorlista& sorok) {
  tabla t = definialt(def);
  for (const sor& r : sorok) t.add_sor_in_list(r);
  return t;
}

}  // namespace relalg::tabla_teszt
