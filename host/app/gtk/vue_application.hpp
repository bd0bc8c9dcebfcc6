#pragma once
#include <webkit2/webkit2.h>

namespace zivaro {

// The application's web view on `web` and `contenu`, floating reference sunk: the
// caller owns the returned reference.
WebKitWebView* creerVue(WebKitWebContext* web, WebKitUserContentManager* contenu, bool automatisation);

}  // namespace zivaro
