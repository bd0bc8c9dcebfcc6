#pragma once
#include <string_view>

#include "assets/table_assets.hpp"
#include "reponse_http.hpp"

namespace zivaro::lan {

// Content type of a served file by its ending, ASCII case ignored.
std::string_view typeContenuLan(std::string_view chemin);

// Answers a GET or HEAD outside the API: the interface's files from the asset table,
// the index page (marked for secondary devices) for every extension-less path.
Reponse repondreFichier(const assets::TableAssets& assets, std::string_view chemin);

}  // namespace zivaro::lan
