#pragma once
#include <webkit2/webkit2.h>

#include "assets/table_assets.hpp"

namespace zivaro {

// Serves the asset table on the asset origin, with the host policy on every answer.
void enregistrerSchemaAssets(WebKitWebContext* contexte, const assets::TableAssets& table);

// True for addresses on the asset origin (the only pages that may use the bridge).
bool surOrigineAssets(const char* uri);

}  // namespace zivaro
