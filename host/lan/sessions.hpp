#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "etat_wifi.hpp"

namespace zivaro::lan {

inline constexpr std::uint64_t inactiviteMaxMs = 300000;
inline constexpr std::uint64_t dureeSessionMs = 86400000;

// Not revoked, not past `expire_le_ms`, last activity at most 5 minutes ago.
bool sessionActive(const nlohmann::json& session, std::uint64_t maintenant);
nlohmann::json sessionsActives(const std::vector<nlohmann::json>& sessions, std::uint64_t maintenant);

// The first account whose lower-cased `identifiant` is `identifiant` (already lower-cased).
nlohmann::json* trouverCompte(std::vector<nlohmann::json>& comptes, std::string_view identifiant);
// The account without its salt and digests.
nlohmann::json vuePublique(nlohmann::json compte);

struct SessionVerifiee {
  nlohmann::json* session = nullptr;  // the caller's, in the state
  nlohmann::json compte;              // a copy of the caller's account
  std::string erreur;                 // set when refused (status 401)
};

// Checks the bearer token of an API request; marks sessions found expired as revoked.
SessionVerifiee verifierSession(EtatWifi& etat, std::string_view jeton, std::uint64_t maintenant);

// Every session holding this (non-empty) token is revoked.
void revoquerJeton(EtatWifi& etat, std::string_view jeton);

// After new accounts are adopted: sessions of a missing or inactive account are revoked.
void revoquerSessionsSansCompteActif(EtatWifi& etat);

}  // namespace zivaro::lan
