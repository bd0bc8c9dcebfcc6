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
};

Reponse routeInfo(const EtatWifi& etat);
Reponse routeSalt(EtatWifi& etat, std::string_view requete);
Reponse routeRejoindre(Contexte& ctx, const nlohmann::json& corps, const std::string& adresse);
Reponse routeLogin(Contexte& ctx, const nlohmann::json& corps, const std::string& adresse);
Reponse routeLogout(Contexte& ctx, std::string_view jeton);
Reponse routeSnapshot(Contexte& ctx, std::string_view jeton);
Reponse routeMutate(Contexte& ctx, std::string_view jeton, const nlohmann::json& corps);

}  // namespace zivaro::lan
