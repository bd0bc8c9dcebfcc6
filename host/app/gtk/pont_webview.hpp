#pragma once
#include <functional>

#include <webkit2/webkit2.h>

#include "pont/table_commandes.hpp"

namespace zivaro {

// Installs the bridge in a content manager: scripts at document start that define
// window.__ZIVARO_HOTE__.invoke(cmd, args) in the top frame only, and the handler that
// runs each call through the command table, one at a time on the main thread. Other
// frames cannot post to the handler.
void installerPont(WebKitUserContentManager* contenu, const TableCommandes& table);

// Asks the page, from the bridge's world, to finish its work before its window closes
// (the page's side is interface/hote/fermetureFenetre.ts). `suite` runs once: when the
// page is done, at once when no page script took the request, or after `delaiMs`.
void demanderDerniersTravaux(WebKitWebView* vue, guint delaiMs, std::function<void()> suite);

// Keeps every frame of the view on the asset origin and refuses new windows, so no
// page of another origin can reach the bridge.
void confinerVue(WebKitWebView* vue);

}  // namespace zivaro
