#include "routes/routeur.hpp"

#include "http/corps_json.hpp"
#include "http/negociation.hpp"
#include "routes/compression_reponse.hpp"

namespace zivaro::lan {
namespace {

Reponse choisir(Requete& r, bool gzip, const FichiersInterface& fichiers, const SousVerrou& sousVerrou) {
  if (r.methode == "OPTIONS") return {204, std::string(typeTexte), {}};
  const std::string& m = r.methode;
  const std::string& p = r.chemin;
  if (m == "GET") {
    if (p == "/api/wifi/info") return sousVerrou([](Contexte& c) { return routeInfo(c.etat); });
    if (p == "/api/wifi/salt") return sousVerrou([&](Contexte& c) { return routeSalt(c.etat, r.requete); });
    if (p == "/api/wifi/snapshot") {
      return sousVerrou([&](Contexte& c) { return routeSnapshot(c, r.jeton, r.siAucunCorrespond, gzip); });
    }
  } else if (m == "POST") {
    if (p == "/api/wifi/logout") return sousVerrou([&](Contexte& c) { return routeLogout(c, r.jeton); });
    if (p == "/api/wifi/rejoindre" || p == "/api/wifi/login" || p == "/api/wifi/mutate") {
      // Parsed before taking the lock: a large body must not hold the other devices back.
      const nlohmann::json corps = lireCorpsJson(r.corps);
      if (p == "/api/wifi/rejoindre") {
        return sousVerrou([&](Contexte& c) { return routeRejoindre(c, corps, r.adresseDistante); });
      }
      if (p == "/api/wifi/login") {
        return sousVerrou([&](Contexte& c) { return routeLogin(c, corps, r.adresseDistante); });
      }
      return sousVerrou([&](Contexte& c) { return routeMutate(c, r.jeton, corps); });
    }
  }
  if (m == "GET" || m == "HEAD") return repondreFichier(fichiers, p, gzip);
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
