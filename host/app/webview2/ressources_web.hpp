#pragma once
#include <string>
#include <string_view>

#include "assets/table_assets.hpp"

namespace zivaro::webview2 {

// One answer to a request the view made, as WebView2 takes it: headers one per line,
// "\r\n" between them.
struct ReponseWeb {
  int statut = 404;
  std::string raison = "Not Found";
  std::string entetes;
  std::string corps;
};

// A request on the application's origin: the asset table's file (with the fall-back to
// index.html) with its content type and the host policy, the same answer as on Linux.
// Any other address: 404, empty.
ReponseWeb reponseAsset(const assets::TableAssets& table, std::string_view adresse);

// The print view's only page: `html` at adresseImpression with a policy that loads
// nothing (images as data URLs, inline styles, no script); any other address: 404.
ReponseWeb reponseImpression(const std::string& html, std::string_view adresse);

}  // namespace zivaro::webview2
