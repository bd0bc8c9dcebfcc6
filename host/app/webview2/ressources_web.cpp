/*
 * Builds the view's answers to intercepted requests: asset files on the application's origin and
 * the single print page. Any other address keeps ReponseWeb's defaults, a 404 with no headers and
 * no body.
 */
#include "webview2/ressources_web.hpp"

#include "webview2/origine.hpp"

namespace zivaro::webview2 {
namespace {

constexpr std::string_view politiqueImpression =
    "default-src 'none'; img-src data:; style-src 'unsafe-inline'; base-uri 'none'; form-action 'none'";

ReponseWeb introuvable() { return {}; }

}  // namespace

ReponseWeb reponseAsset(const assets::TableAssets& table, std::string_view adresse) {
  if (!surOrigine(adresse, origineApplication)) return introuvable();
  auto fichier = table.servir(cheminDemande(adresse, origineApplication));
  if (!fichier) return introuvable();
  // Headers are joined with "\r\n" only between entries, so no separator leads or trails.
  ReponseWeb r{200, "OK", "", std::move(fichier->contenu)};
  for (const auto& [nom, valeur] : assets::entetesReponse(*fichier)) {
    if (!r.entetes.empty()) r.entetes += "\r\n";
    r.entetes += nom + ": " + valeur;
  }
  return r;
}

ReponseWeb reponseImpression(const std::string& html, std::string_view adresse) {
  // Only an exact match is served: the print address with any query, such as "...page.html?x",
  // gets 404.
  if (adresse != adresseImpression) return introuvable();
  return {200, "OK",
          "Content-Type: text/html; charset=utf-8\r\nContent-Security-Policy: " + std::string(politiqueImpression),
          html};
}

}  // namespace zivaro::webview2
