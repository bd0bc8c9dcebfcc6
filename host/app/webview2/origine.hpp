#pragma once
#include <string>
#include <string_view>

namespace zivaro::webview2 {

// The interface's origin in WebView2. An https origin served by WebResourceRequested
// (WebView2 intercepts http(s) on every path: documents, module scripts, fetches);
// under .localhost, which Chromium never looks up, so nothing leaves the machine even
// for a request that were not intercepted. Storage is keyed on it: never rename.
inline constexpr std::string_view origineApplication = "https://orbelle.localhost";

// The print page's own origin: another one, so the page's storage and bridge stay out
// of its reach.
inline constexpr std::string_view adresseImpression = "https://impression.localhost/page.html";

// True for an address on `origine` (the origin itself or one of its paths).
bool surOrigine(std::string_view adresse, std::string_view origine);

// The decoded path of an address on `origine`, without query nor fragment ("/" for
// the origin itself). Call only when surOrigine() holds.
std::string cheminDemande(std::string_view adresse, std::string_view origine);

}  // namespace zivaro::webview2
