#pragma once
#include <webkit2/webkit2.h>

#include "pont/table_commandes.hpp"

namespace zivaro {

// Installs the bridge in a content manager: scripts at document start that define
// window.__ZIVARO_HOTE__.invoke(cmd, args) in the top frame only, and the handler that
// runs each call through the command table, one at a time on the main thread. Other
// frames cannot post to the handler.
void installerPont(WebKitUserContentManager* contenu, const TableCommandes& table);

// Keeps every frame of the view on the asset origin and refuses new windows, so no
// page of another origin can reach the bridge.
void confinerVue(WebKitWebView* vue);

}  // namespace zivaro
