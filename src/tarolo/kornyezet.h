// The loaded tables of one run, and the arena that holds every row of it.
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

  void tabla_hozzaad(tabla t) {
    elso_ilyen_nevu.try_emplace(t.get_nev(), tablak_list.size());
    tablak_list.push_back(std::move(t));
  }
  // The position of the first loaded table of that name, or -1.
  std::ptrdiff_t keres(std::string_view nev) const {
    const auto it = elso_ilyen_nevu.find(std::string(nev));
    return it == elso_ilyen_nevu.end() ? -1 : static_cast<std::ptrdiff_t>(it->second);
  }
};

}  // namespace relalg
