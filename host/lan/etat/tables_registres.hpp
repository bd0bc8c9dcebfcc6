#pragma once
#include <algorithm>
#include <array>
#include <string_view>

namespace zivaro::lan {

// The five register tables of the module catalogue, in catalogue order: the only tables a
// device may write to. A test holds this list equal to the interface's.
inline constexpr std::array<std::string_view, 5> tablesRegistres = {
    "projets_freelance", "offres_services_dev", "hebergements_domaines", "clients_pme_dev", "caisse_freelance_dev"};

inline bool estTableRegistre(std::string_view table) {
  return std::find(tablesRegistres.begin(), tablesRegistres.end(), table) != tablesRegistres.end();
}

}  // namespace zivaro::lan
