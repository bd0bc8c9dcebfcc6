#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "etat/etat_wifi.hpp"
#include "http/reponse_http.hpp"
#include "routes/limiteur_tentatives.hpp"

namespace zivaro::lan {

// What an API route works on; the caller holds the state lock for the whole call and
// writes the answer only after releasing it.
struct Contexte {
  EtatWifi& etat;
  std::uint64_t maintenant;
  const std::function<void()>& persister;  // writes the state file
  LimiteurTentatives& limiteur;
  // Random, drawn once per runtime: the revision starts again at a restart and can come
  // back with other contents, so entity tags carry this beside it.
  std::string_view instance;
};

Reponse routeInfo(const EtatWifi& etat);
Reponse routeSalt(EtatWifi& etat, std::string_view requete);
Reponse routeRejoindre(Contexte& ctx, const nlohmann::json& corps, const std::string& adresse);
Reponse routeLogin(Contexte& ctx, const nlohmann::json& corps, const std::string& adresse);
Reponse routeLogout(Contexte& ctx, std::string_view jeton);
// The register tables and what a device needs beside them, tagged (ETag) per state and
// per caller's account, and per gzip acceptance since the bytes differ; 304 when
// `siAucunCorrespond` (If-None-Match) names the current tag. The session is checked first.
// Every answer carries the cursor of the current state; with a query `depuis` naming a
// cursor changes can be given for, only the records changed since are sent (`changements`,
// beside `compte`), whatever the size of the tables. The tag does not depend on the query:
// each body is a valid answer for the state it tags, and a cache holds one per address.
Reponse routeSnapshot(Contexte& ctx, std::string_view jeton, std::string_view requete,
                      std::string_view siAucunCorrespond, bool gzipAccepte);
Reponse routeMutate(Contexte& ctx, std::string_view jeton, const nlohmann::json& corps);

}  // namespace zivaro::lan
