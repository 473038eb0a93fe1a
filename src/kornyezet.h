// What one run shares: the loaded tables, the expression line and its cursor.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "tabla.h"

namespace relalg {

struct kornyezet {
  // Every row of the run lives here, so relations share rows freely.
  std::shared_ptr<tarolo> tar = std::make_shared<tarolo>();
  std::vector<tabla> tablak_list;
  // The position in tablak_list of the first table of each name.
  std::unordered_map<std::string, std::size_t> elso_ilyen_nevu;
  std::string parancs;
  std::size_t parancs_str_it = 0;

  void tabla_hozzaad(tabla t) {
    elso_ilyen_nevu.try_emplace(t.get_nev(), tablak_list.size());
    tablak_list.push_back(std::move(t));
  }
  // The first loaded table of that name, or nullptr.
  const tabla* keres(std::string_view nev) const {
    const auto it = elso_ilyen_nevu.find(std::string(nev));
    return it == elso_ilyen_nevu.end() ? nullptr : &tablak_list[it->second];
  }
};

}  // namespace relalg
