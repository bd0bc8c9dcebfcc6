/*
 * Looks up sessions and accounts in the Wi-Fi state and decides whether a bearer token is
 * accepted. verifierSession tests the refusals in a fixed order and, on success, refreshes the
 * session's activity and returns a pointer into `etat.sessions`. The revoking helpers set the
 * `revoquee` flag in place; no session is removed here.
 */
#include "etat/sessions.hpp"

#include "http/limites.hpp"
#include "http/texte.hpp"

namespace zivaro::lan {
namespace {

const Compte* compteParId(const std::vector<Compte>& comptes, const nlohmann::json& id) {
  for (const auto& compte : comptes) {
    // The `contains` check keeps an account lacking an `id` from being compared at all.
    if (compte.estObjet() && compte.json().contains("id") && compte.id() == id) return &compte;
  }
  return nullptr;
}

}  // namespace

nlohmann::json sessionsActives(const std::vector<Session>& sessions, std::uint64_t maintenant) {
  nlohmann::json actives = nlohmann::json::array();
  for (const auto& s : sessions) {
    if (sessionActive(s, maintenant)) actives.push_back(s.json());
  }
  return actives;
}

Compte* trouverCompte(std::vector<Compte>& comptes, std::string_view identifiant) {
  for (auto& compte : comptes) {
    // Only the stored side is lower-cased, so a caller passing mixed case finds nothing.
    if (compte.estObjet() && minusculesAscii(compte.identifiant()) == identifiant) return &compte;
  }
  return nullptr;
}

SessionVerifiee verifierSession(EtatWifi& etat, std::string_view jeton, std::uint64_t maintenant) {
  SessionVerifiee r;
  if (jeton.empty()) {
    r.erreur = "Jeton de session manquant.";
    return r;
  }
  Session* session = nullptr;
  // Only the first session carrying the token is examined, in state order.
  for (auto& s : etat.sessions) {
    if (s.aJeton(jeton)) {
      session = &s;
      break;
    }
  }
  if (!session) {
    r.erreur = "Session inconnue ou expirée.";
    return r;
  }
  if (session->revoquee()) {
    r.erreur = "Session révoquée par le Propriétaire.";
    return r;
  }
  // Expiry and inactivity both revoke in place, so the next request with this token gets the
  // revoked message; a token past both limits reports the 24-hour one because expiry is tested
  // first.
  if (sessionExpiree(*session, maintenant)) {
    session->revoquer();
    r.erreur = "Session expirée (durée maximale de 24 heures atteinte).";
    return r;
  }
  if (session->inactivite(maintenant) > inactiviteMaxMs) {
    session->revoquer();
    r.erreur = "Session expirée après 5 minutes d'inactivité.";
    return r;
  }
  // An account that cannot be found refuses without revoking, unlike an inactive one.
  const Compte* compte = compteParId(etat.comptes, session->compteId());
  if (!compte) {
    r.erreur = "Compte collaborateur introuvable.";
    return r;
  }
  if (!compte->actif()) {
    session->revoquer();
    r.erreur = "Ce compte a été révoqué par le Propriétaire.";
    return r;
  }
  // Activity is marked only after every check passes, so a refused request never extends the
  // inactivity window.
  session->marquerActivite(maintenant);
  r.session = session;
  r.compte = *compte;
  return r;
}

void revoquerJeton(EtatWifi& etat, std::string_view jeton) {
  if (jeton.empty()) return;
  for (auto& s : etat.sessions) {
    if (s.aJeton(jeton)) s.revoquer();
  }
}

void revoquerSessionsSansCompteActif(EtatWifi& etat) {
  for (auto& s : etat.sessions) {
    if (!s.estObjet()) continue;
    const Compte* compte = compteParId(etat.comptes, s.compteId());
    if (!compte || !compte->actif()) s.revoquer();
  }
}

}  // namespace zivaro::lan
