/*
 * Checks and revokes collaborator sessions held as JSON objects in EtatWifi, and finds accounts by
 * id or by sign-in name. A session lives while it is not marked `revoquee`, its `expire_le_ms`
 * lies ahead and its last activity is at most inactiviteMaxMs old. verifierSession applies these
 * checks to a bearer token, then checks the account; a failed time or account check marks the
 * session revoked. `derniere_activite_ms` is refreshed only when every check passes. Revocation
 * here only sets `revoquee`; no function removes a session from the list.
 */
#include "sessions.hpp"

#include "jeton_session.hpp"
#include "texte.hpp"

namespace zivaro::lan {
namespace {

// now − `derniere_activite_ms`, 0 when negative; a missing member counts as 0.
std::uint64_t inactivite(const nlohmann::json& session, std::uint64_t maintenant) {
  std::uint64_t derniere = 0;
  entierPositif(session, "derniere_activite_ms", derniere);
  // Example: a last activity of 1000 and now 301000 give 300000, still within inactiviteMaxMs. A
  // last activity later than now gives 0 rather than wrapping.
  return maintenant > derniere ? maintenant - derniere : 0;
}

const nlohmann::json* compteParId(const std::vector<nlohmann::json>& comptes, const nlohmann::json& id) {
  for (const auto& compte : comptes) {
    // Ids are compared as JSON values, so the string "1" does not match the number 1; the first
    // match wins.
    if (compte.is_object() && compte.contains("id") && compte["id"] == id) return &compte;
  }
  return nullptr;
}

void revoquer(nlohmann::json& session) { session["revoquee"] = true; }

}  // namespace

bool sessionActive(const nlohmann::json& session, std::uint64_t maintenant) {
  if (!session.is_object() || estVrai(session, "revoquee")) return false;
  auto expire = session.find("expire_le_ms");
  if (expire == session.end()) return false;
  std::uint64_t entier = 0;
  bool avenir;
  // An integer member is compared exactly; a floating-point `expire_le_ms` falls back to a
  // comparison as doubles.
  if (entierPositif(session, "expire_le_ms", entier)) {
    avenir = entier > maintenant;
  } else if (expire->is_number_float()) {
    avenir = expire->get<double>() > static_cast<double>(maintenant);
  } else {
    avenir = false;  // negative or not a number
  }
  // The idle bound is inclusive: exactly 300000 ms since the last activity still counts as active.
  return avenir && inactivite(session, maintenant) <= inactiviteMaxMs;
}

nlohmann::json sessionsActives(const std::vector<nlohmann::json>& sessions, std::uint64_t maintenant) {
  nlohmann::json actives = nlohmann::json::array();
  for (const auto& s : sessions) {
    if (sessionActive(s, maintenant)) actives.push_back(s);
  }
  return actives;
}

nlohmann::json* trouverCompte(std::vector<nlohmann::json>& comptes, std::string_view identifiant) {
  for (auto& compte : comptes) {
    // Non-object entries are skipped. The returned pointer is into `comptes`, so callers may edit
    // the account in place.
    if (minusculesAscii(texteMembre(compte, "identifiant")) == identifiant && compte.is_object()) return &compte;
  }
  return nullptr;
}

nlohmann::json vuePublique(nlohmann::json compte) {
  if (compte.is_object()) {
    compte.erase("sel_hex");
    compte.erase("pin_hash_hex");
    compte.erase("mot_de_passe_hash_hex");
  }
  return compte;
}

SessionVerifiee verifierSession(EtatWifi& etat, std::string_view jeton, std::uint64_t maintenant) {
  SessionVerifiee r;
  if (jeton.empty()) {
    r.erreur = "Jeton de session manquant.";
    return r;
  }
  nlohmann::json* session = nullptr;
  for (auto& s : etat.sessions) {
    if (s.is_object() && s.contains("token") && s["token"].is_string() &&
        egauxTempsConstant(s["token"].get_ref<const std::string&>(), jeton)) {
      session = &s;
      break;
    }
  }
  if (!session) {
    r.erreur = "Session inconnue ou expirée.";
    return r;
  }
  if (estVrai(*session, "revoquee")) {
    r.erreur = "Session révoquée par le Propriétaire.";
    return r;
  }
  std::uint64_t expire = 0;
  // expire stays 0 unless entierPositif stores a value, and then any positive now counts as past
  // the limit.
  entierPositif(*session, "expire_le_ms", expire);
  if (expire < maintenant) {
    revoquer(*session);
    r.erreur = "Session expirée (durée maximale de 24 heures atteinte).";
    return r;
  }
  if (inactivite(*session, maintenant) > inactiviteMaxMs) {
    revoquer(*session);
    r.erreur = "Session expirée après 5 minutes d'inactivité.";
    return r;
  }
  const nlohmann::json* compte = compteParId(etat.comptes, session->value("compte_id", nlohmann::json()));
  if (!compte) {
    r.erreur = "Compte collaborateur introuvable.";
    return r;
  }
  if (!estVrai(*compte, "actif")) {
    revoquer(*session);
    r.erreur = "Ce compte a été révoqué par le Propriétaire.";
    return r;
  }
  (*session)["derniere_activite_ms"] = maintenant;
  // The pointer is into etat.sessions and stays valid only until that vector is resized.
  r.session = session;
  r.compte = *compte;
  return r;
}

void revoquerJeton(EtatWifi& etat, std::string_view jeton) {
  if (jeton.empty()) return;
  // Unlike verifierSession, every session with this token is revoked, not only the first one
  // found.
  for (auto& s : etat.sessions) {
    if (s.is_object() && s.contains("token") && s["token"].is_string() &&
        egauxTempsConstant(s["token"].get_ref<const std::string&>(), jeton)) {
      revoquer(s);
    }
  }
}

void revoquerSessionsSansCompteActif(EtatWifi& etat) {
  for (auto& s : etat.sessions) {
    if (!s.is_object()) continue;
    const nlohmann::json* compte = compteParId(etat.comptes, s.value("compte_id", nlohmann::json()));
    if (!compte || !estVrai(*compte, "actif")) revoquer(s);
  }
}

}  // namespace zivaro::lan
