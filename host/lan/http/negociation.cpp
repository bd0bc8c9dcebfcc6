/*
 * Parses the HTTP fields the server negotiates on: Accept-Encoding weights, If-None-Match tag
 * lists, the JSON Content-Type and the Origin check. Lists are split by hand on commas and
 * semicolons, members trimmed and ASCII lower-cased before they are compared.
 */
#include "http/negociation.hpp"

#include <algorithm>
#include <optional>

#include "http/texte.hpp"

namespace zivaro::lan {
namespace {

// qvalue = ( "0" [ "." 0*3DIGIT ] ) / ( "1" [ "." 0*3("0") ] ), in thousandths.
std::optional<int> lirePoids(std::string_view v) {
  if (v.empty() || (v[0] != '0' && v[0] != '1')) return std::nullopt;
  int milliemes = (v[0] - '0') * 1000;
  if (v.size() == 1) return milliemes;
  // After "0." or "1." at most three digits follow: "0.25" gives 200 + 50 = 250, while "1.5" gives
  // 1500 and is refused by the bound below.
  if (v[1] != '.' || v.size() > 5) return std::nullopt;
  int echelle = 100;
  for (char c : v.substr(2)) {
    if (c < '0' || c > '9') return std::nullopt;
    milliemes += (c - '0') * echelle;
    echelle /= 10;
  }
  if (milliemes > 1000) return std::nullopt;
  return milliemes;
}

// The weight of one list member "coding *( ; param )"; 1 when it carries none.
int poidsMembre(std::string_view parametres) {
  int poids = 1000;
  while (!parametres.empty()) {
    const std::size_t fin = parametres.find(';');
    const std::string_view parametre = rogner(parametres.substr(0, fin));
    parametres.remove_prefix(fin == std::string_view::npos ? parametres.size() : fin + 1);
    const std::size_t egal = parametre.find('=');
    if (egal == std::string_view::npos || minusculesAscii(rogner(parametre.substr(0, egal))) != "q") continue;
    // A later q parameter overrides an earlier one, and a malformed weight counts as zero.
    poids = lirePoids(rogner(parametre.substr(egal + 1))).value_or(0);
  }
  return poids;
}

}  // namespace

bool accepteGzip(std::string_view valeur) {
  std::optional<int> gzip, etoile;
  while (!valeur.empty()) {
    const std::size_t fin = valeur.find(',');
    const std::string_view membre = valeur.substr(0, fin);
    valeur.remove_prefix(fin == std::string_view::npos ? valeur.size() : fin + 1);
    const std::size_t pointVirgule = membre.find(';');
    const std::string codage = minusculesAscii(rogner(membre.substr(0, pointVirgule)));
    const int poids = pointVirgule == std::string_view::npos ? 1000 : poidsMembre(membre.substr(pointVirgule + 1));
    if (codage == "gzip" || codage == "x-gzip") {
      // Several gzip members keep the highest weight, while a repeated "*" keeps only the last.
      gzip = gzip ? std::max(*gzip, poids) : poids;
    } else if (codage == "*") {
      etoile = poids;
    }
  }
  // Any gzip member decides alone: "gzip;q=0, *" refuses, since "*" is consulted only when gzip is
  // absent.
  if (gzip) return *gzip > 0;
  return etoile && *etoile > 0;
}

bool etiquetteCorrespond(std::string_view valeur, std::string_view etiquette) {
  const auto opaque = [](std::string_view tag) { return tag.starts_with("W/") ? tag.substr(2) : tag; };
  const std::string_view nous = opaque(etiquette);
  if (rogner(valeur) == "*") return true;
  std::size_t i = 0;
  while (true) {
    while (i < valeur.size() && (valeur[i] == ' ' || valeur[i] == '\t' || valeur[i] == ',')) ++i;
    if (i >= valeur.size()) return false;
    // Only the list tag's W/ is skipped here; the quoted text, quotes included, is then compared
    // with our tag stripped of W/ by `opaque`.
    if (valeur.substr(i, 2) == "W/") i += 2;
    if (i >= valeur.size() || valeur[i] != '"') return false;
    const std::size_t fin = valeur.find('"', i + 1);
    if (fin == std::string_view::npos) return false;
    if (valeur.substr(i, fin + 1 - i) == nous) return true;
    i = fin + 1;
  }
}

bool corpsJsonDeclare(std::string_view contentType) {
  return minusculesAscii(rogner(contentType.substr(0, contentType.find(';')))) == "application/json";
}

bool origineAutorisee(std::string_view origine, std::string_view hote) {
  // An empty origin passes; otherwise the match is exact after lower-casing, so a trailing slash
  // or an explicit port fails.
  return origine.empty() || minusculesAscii(origine) == "http://" + minusculesAscii(hote);
}

}  // namespace zivaro::lan
