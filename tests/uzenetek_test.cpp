// The one translation of an exception into the user's message, which every
// way out of a run (the plain run, --sql, grading and its task, the driver)
// goes through.
#include "uzenetek.h"

#include <gtest/gtest.h>

#include <new>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

using relalg::kudarc;

template <class E>
kudarc kudarca(const E& e) {
  try {
    throw e;
  } catch (...) {
    return relalg::kivetel_kudarca();
  }
}

// Each exception that ends a run, and what the user reads. A row past 4 GiB
// (std::length_error from the store) once ended grading with an abort
// instead of the memory message the plain run gives.
TEST(Uzenetek, KivetelKudarca) {
  struct eset {
    kudarc kapott;
    std::string uzenet;
    std::optional<std::size_t> pozicio;
  };
  const eset esetek[] = {
      {kudarca(relalg::hiba("Nem sikerult beolvasni az input fajlt!")),
       "Nem sikerult beolvasni az input fajlt!", std::nullopt},
      {kudarca(relalg::fajl_hiba(relalg::uzenet::kiiras)), std::string(relalg::uzenet::kiiras),
       std::nullopt},
      {kudarca(relalg::kifejezes_hiba("Nincs ilyen tabla: \"B\" (pozicio: 7)", 7)),
       "Nincs ilyen tabla: \"B\" (pozicio: 7)", 7},
      {kudarca(relalg::szorzat_memoria_hiba()), std::string(relalg::uzenet::szorzat_memoria),
       std::nullopt},
      {kudarca(std::bad_alloc()), std::string(relalg::uzenet::memoria), std::nullopt},
      {kudarca(std::length_error("row too long")), std::string(relalg::uzenet::memoria),
       std::nullopt},
  };
  for (const eset& e : esetek) {
    EXPECT_EQ(e.kapott.uzenet, e.uzenet);
    EXPECT_EQ(e.kapott.pozicio, e.pozicio) << e.uzenet;
  }
}

// Any other exception is a fault of the program: it is not turned into a
// message that would hide it, but goes on as it was.
TEST(Uzenetek, MasKivetelTovabbmegy) {
  EXPECT_THROW(kudarca(std::out_of_range("basic_string::substr")), std::out_of_range);
  EXPECT_THROW(kudarca(std::logic_error("x")), std::logic_error);
  EXPECT_THROW(kudarca(42), int);
}

}  // namespace
