/*
 * Holds the summed column widths of products, plus the bytes already in the arena, below the
 * memory limit. One check walks the tree beforehand using widths alone; the other keeps a running
 * total as products are computed.
 */
#include "szorzatlanc.h"

#include <cstdint>
#include <vector>

#include "diagnosztika.h"
#include "fejlec_algebra.h"
#include "uzenetek.h"

namespace relalg {

// Joining widths 2 and 3, then that result with width 4, adds 5 and 9: 14 columns in total.
// Reaching the limit exactly already throws.
void szorzatlanc::hozzaad(const tabla& elso, const tabla& masodik) {
  oszlopok_ += elso.oszlopok().size() + masodik.oszlopok().size();
  const double bajtok = static_cast<double>(oszlopok_) * sizeof(tabla::tipus) +
                        static_cast<double>(k_.tar->foglalt_bajtok());
  if (bajtok >= static_cast<double>(korlat_)) throw szorzat_memoria_hiba();
}

void szorzatlanc::fabol_ellenoriz() const {
  if (fa_.szorzatok == 0) return;
  std::vector<std::size_t> szelesseg(fa_.csomopontok.size(), 0);
  double osszes = static_cast<double>(k_.tar->foglalt_bajtok());
  // Operands must come before their operator here, since a width not yet filled in reads as 0.
  for (const std::uint32_t i : fa_.kesz_sorrend) {
    const csomopont& c = fa_.csomopontok[i];
    switch (c.fajta) {
      case csomopont_fajta::tabla:
        szelesseg[i] = k_.tablak_list[c.arg].oszlopok().size();
        break;
      case csomopont_fajta::hasonlitas:
      case csomopont_fajta::osszekoto:
        break;
      case csomopont_fajta::muvelet: {
        const muvelet m = c.mint_muvelet();
        const std::size_t masodik =
            m == muvelet::szorzat || m == muvelet::illesztes ? szelesseg[c.gyerekek[1]] : 0;
        szelesseg[i] = eredmeny_szelessege(m, szelesseg[c.gyerekek[0]], masodik, c.arg_db);
        // Other operators pass their width upwards but add nothing to the sum.
        if (m != muvelet::szorzat) break;
        osszes += static_cast<double>(szelesseg[i]) * sizeof(tabla::tipus);
        if (osszes >= static_cast<double>(korlat_)) {
          // Named by its outermost product: where the chain starts.
          std::uint32_t lanc = i;
          // Climbs only through directly nested products; any other operator in between ends the
          // chain.
          while (fa_.csomopontok[lanc].szulo != nincs_csomopont) {
            const csomopont& szulo = fa_.csomopontok[fa_.csomopontok[lanc].szulo];
            if (szulo.mint_muvelet() != muvelet::szorzat) break;
            lanc = fa_.csomopontok[lanc].szulo;
          }
          const std::size_t hely = fa_.csomopontok[lanc].eleje + 1;
          throw kifejezes_hiba(
              uzenet::tul_hosszu_szorzatlanc(karakter_pozicio(fa_.kifejezes, hely)), hely);
        }
        break;
      }
    }
  }
}

}  // namespace relalg
