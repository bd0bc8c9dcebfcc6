#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "etat/etat_wifi.hpp"

namespace zivaro::lan {

// The active sessions (sessionActive), each as stored.
nlohmann::json sessionsActives(const std::vector<Session>& sessions, std::uint64_t maintenant);

// The first account whose lower-cased `identifiant` is `identifiant` (already lower-cased).
Compte* trouverCompte(std::vector<Compte>& comptes, std::string_view identifiant);

struct SessionVerifiee {
  Session* session = nullptr;  // the caller's, in the state
  Compte compte;               // a copy of the caller's account
  std::string erreur;          // set when refused (status 401)
};

// Checks the bearer token of an API request; marks sessions found expired as revoked.
SessionVerifiee verifierSession(EtatWifi& etat, std::string_view jeton, std::uint64_t maintenant);

// Every session holding this (non-empty) token is revoked.
void revoquerJeton(EtatWifi& etat, std::string_view jeton);

// After new accounts are adopted: sessions of a missing or inactive account are revoked.
void revoquerSessionsSansCompteActif(EtatWifi& etat);

}  // namespace zivaro::lan
