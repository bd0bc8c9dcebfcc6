#pragma once
#include <string_view>

namespace zivaro::webview2 {

enum class Decision {
  Autoriser,       // the view goes there
  Refuser,         // nothing happens
  OuvrirAuDehors,  // the view stays; the address goes to the system's default handler
};

// A navigation of the view or of one of its frames: the application's origin, and the
// blank and srcdoc frames that inherit the page's origin, stay in the view; an allowed
// external address (WhatsApp, the maker's pages) goes to the default handler; every
// other address is refused, so no page of another origin ever reaches the bridge.
Decision deciderNavigation(std::string_view adresse);

// A new window never opens in the program: an allowed external address goes to the
// default handler, everything else is refused.
Decision deciderNouvelleFenetre(std::string_view adresse);

}  // namespace zivaro::webview2

namespace zivaro::webview2 {

// The print view shows its one page and goes nowhere else.
Decision deciderNavigationImpression(std::string_view adresse);

}  // namespace zivaro::webview2
