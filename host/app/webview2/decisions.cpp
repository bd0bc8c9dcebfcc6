/*
 * Maps an address to what a view does with it. The main view keeps its own origin plus blank and
 * srcdoc frames, the print view keeps only its one page, and every other address is checked
 * against the allowed external list.
 */
#include "webview2/decisions.hpp"

#include "fichiers/adresses_autorisees.hpp"
#include "webview2/origine.hpp"

namespace zivaro::webview2 {

Decision deciderNavigation(std::string_view adresse) {
  if (surOrigine(adresse, origineApplication) || adresse == "about:blank" || adresse == "about:srcdoc")
    return Decision::Autoriser;
  return deciderNouvelleFenetre(adresse);
}

Decision deciderNouvelleFenetre(std::string_view adresse) {
  return fichiers::adresseAutorisee(adresse) ? Decision::OuvrirAuDehors : Decision::Refuser;
}

}  // namespace zivaro::webview2

namespace zivaro::webview2 {

Decision deciderNavigationImpression(std::string_view adresse) {
  return adresse == adresseImpression ? Decision::Autoriser : Decision::Refuser;
}

}  // namespace zivaro::webview2
