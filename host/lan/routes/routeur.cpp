#include "routes/routeur.hpp"

#include <array>
#include <string_view>

#include "http/corps_json.hpp"
#include "http/negociation.hpp"
#include "routes/compression_reponse.hpp"

namespace zivaro::lan {
namespace {

// What an API route is handed, under the lock: the request, its body parsed when the
// route reads one, and whether the answer may be gzip-compressed.
struct Appel {
  const Requete& requete;
  const nlohmann::json& corps;
  bool gzip;
};

struct Route {
  std::string_view methode;
  std::string_view chemin;
  bool litCorps;
  Reponse (*traiter)(Contexte&, const Appel&);
};

// Matched on the exact method and decoded path.
constexpr std::array<Route, 7> routesApi = {{
    {"GET", "/api/wifi/info", false, [](Contexte& c, const Appel&) { return routeInfo(c.etat); }},
    {"GET", "/api/wifi/salt", false, [](Contexte& c, const Appel& a) { return routeSalt(c.etat, a.requete.requete); }},
    {"GET", "/api/wifi/snapshot", false,
     [](Contexte& c, const Appel& a) {
       return routeSnapshot(c, a.requete.jeton, a.requete.requete, a.requete.siAucunCorrespond, a.gzip);
     }},
    {"POST", "/api/wifi/logout", false, [](Contexte& c, const Appel& a) { return routeLogout(c, a.requete.jeton); }},
    {"POST", "/api/wifi/rejoindre", true,
     [](Contexte& c, const Appel& a) { return routeRejoindre(c, a.corps, a.requete.adresseDistante); }},
    {"POST", "/api/wifi/login", true,
     [](Contexte& c, const Appel& a) { return routeLogin(c, a.corps, a.requete.adresseDistante); }},
    {"POST", "/api/wifi/mutate", true,
     [](Contexte& c, const Appel& a) { return routeMutate(c, a.requete.jeton, a.corps); }},
}};

const Route* routeApi(const Requete& r) {
  for (const Route& route : routesApi) {
    if (route.methode == r.methode && route.chemin == r.chemin) return &route;
  }
  return nullptr;
}

Reponse choisir(Requete& r, bool gzip, const FichiersInterface& fichiers, const SousVerrou& sousVerrou) {
  if (r.methode == "OPTIONS") return {204, std::string(typeTexte), {}};
  if (const Route* route = routeApi(r)) {
    // What a page of another site could send through the phone's browser stops here.
    if (!origineAutorisee(r.origine, r.hote)) {
      return reponseErreur(403, "Requête refusée : elle ne vient pas d'une page de l'appareil maître.");
    }
    if (route->litCorps && !corpsJsonDeclare(r.typeContenu)) {
      return reponseErreur(415, "Requête refusée : un corps JSON est attendu (Content-Type: application/json).");
    }
    // Parsed before taking the lock: a large body must not hold the other devices back.
    const nlohmann::json corps = route->litCorps ? lireCorpsJson(r.corps) : nlohmann::json();
    return sousVerrou([&](Contexte& c) { return route->traiter(c, Appel{r, corps, gzip}); });
  }
  if (r.methode == "GET" || r.methode == "HEAD") return repondreFichier(fichiers, r.chemin, gzip);
  return {405, std::string(typeTexte), "Method Not Allowed"};
}

}  // namespace

Reponse router(Requete& r, const FichiersInterface& fichiers, const SousVerrou& sousVerrou) {
  const bool gzip = accepteGzip(r.accepteEncodage);
  Reponse reponse = choisir(r, gzip, fichiers, sousVerrou);
  compresserReponse(reponse, gzip);  // after the lock is released
  return reponse;
}

}  // namespace zivaro::lan
