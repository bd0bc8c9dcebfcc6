/*
 * Serves the account routes: public host details, an account's salt, joining with an invitation
 * code, sign-in and sign-out. Joining and sign-in ask LimiteurTentatives for any wait before
 * looking anything up. They record a failure only for an unmatched code, an unknown identifier or
 * a wrong digest, so a revoked account or a closed invitation never adds to a lockout. Each route
 * changes the shared EtatWifi in place: routeRejoindre only raises `invitations_modifiees`, while
 * routeLogin and routeLogout call `ctx.persister` before answering. Sign-in moves an invitation
 * through its last step: routeRejoindre sets it to "reservee", and a later login carrying the same
 * code sets it to "consommee".
 */
#include <optional>
#include <string>
#include <vector>

#include "etat/jeton_session.hpp"
#include "etat/sessions.hpp"
#include "http/limites.hpp"
#include "http/texte.hpp"
#include "routes/routes.hpp"

namespace zivaro::lan {
namespace {

// The first `identifiant` pair of a query string, percent-decoded, trimmed, lower-cased.
std::string identifiantDeRequete(std::string_view requete) {
  // Decoding comes before trimming, so escaped spaces are trimmed too: "identifiant=%20Alice"
  // gives " Alice", then "Alice", then "alice". An absent parameter gives an empty string.
  return minusculesAscii(rogner(decoderPourcent(parametreRequete(requete, "identifiant").value_or(""))));
}

// Equal, non-empty when required, compared in time independent of where they differ.
bool digestCorrect(const std::string& donne, const std::string& attendu) {
  // The emptiness test stops an empty stored digest from matching an empty one sent: an account
  // with no stored digest is never opened by sending nothing.
  return !donne.empty() && egauxTempsConstant(donne, attendu);
}

// The account an invitation is for: the one of its `collaborateur_id`, or of its
// `identifiant` (lower-cased).
bool invitationPour(const Invitation& invitation, const Compte& compte) {
  // The id comparison runs only when the account's JSON has an "id" member; otherwise only the
  // name can match.
  if (compte.json().contains("id") && compte.id() == invitation.collaborateurId()) return true;
  const std::optional<std::string> identifiant = invitation.identifiant();
  // Both sides are lower-cased, so an invitation for "Alice" matches the account "alice". An
  // account whose identifiant is not text never matches by name.
  return identifiant && compte.identifiantEstTexte() &&
         minusculesAscii(compte.identifiant()) == minusculesAscii(*identifiant);
}

// "reservee" (handed out by routeRejoindre, not yet consumed at sign-in) still counts as open.
// Consumed, cancelled and expired invitations do not.
bool invitationOuverte(const Invitation& invitation, std::uint64_t maintenant) {
  const std::string statut = invitation.statut();
  return (statut == "active" || statut == "reservee") && !invitationEchue(invitation, maintenant);
}

// These keys go to echecCode, which counts a wrong code against every invitation open at that
// moment.
std::vector<std::string> clesInvitationsOuvertes(const EtatWifi& etat, std::uint64_t maintenant) {
  std::vector<std::string> cles;
  for (const auto& invitation : etat.invitations) {
    if (invitationOuverte(invitation, maintenant)) cles.push_back(invitation.cle());
  }
  return cles;
}

// The owner cancelled the account's invitation and gave it no other that can still be
// used: the initial secrets, which went out with the invitation, no longer open it.
bool premierAccesAnnule(const EtatWifi& etat, const Compte& compte, std::uint64_t maintenant) {
  // Any open invitation for the account ends the search with false, whatever its place in the
  // list. A cancelled one only sets the flag. For example, [annulee, active] gives false,
  // [annulee, expiree] gives true, and an account with no invitations gives false.
  bool annulee = false;
  for (const auto& invitation : etat.invitations) {
    if (!invitationPour(invitation, compte)) continue;
    if (invitationOuverte(invitation, maintenant)) return false;
    annulee = annulee || invitation.statut() == "annulee";
  }
  return annulee;
}

}  // namespace

// This route needs no session. `structure_nom` falls back to "Mon Entreprise" when `nomOrganisme`
// is absent or is not a string.
Reponse routeInfo(const EtatWifi& etat) {
  auto nom = etat.structure.find("nomOrganisme");
  return reponseJson(200, {{"mode_principal", true},
                           {"app_nom", etat.app_nom},
                           {"app_version", etat.app_version},
                           {"structure_nom",
                            nom != etat.structure.end() && nom->is_string() ? *nom : nlohmann::json("Mon Entreprise")},
                           {"revision", etat.revision}});
}

// This route involves no limiter. An unknown identifier gets 404 and a revoked account gets 403.
// Otherwise it returns the salt, whether a password is set, and whether the account is at first
// access.
Reponse routeSalt(EtatWifi& etat, std::string_view requete) {
  const Compte* compte = trouverCompte(etat.comptes, identifiantDeRequete(requete));
  if (!compte) return reponseErreur(404, "Identifiant collaborateur introuvable sur l'appareil maître.");
  if (!compte->actif()) return reponseErreur(403, "Ce compte a été révoqué par le Propriétaire.");
  return reponseJson(200, {{"ok", true},
                           {"sel_hex", compte->selHex()},
                           {"a_mot_de_passe", compte->aMotDePasse()},
                           {"premier_acces", compte->premierAcces()}});
}

Reponse routeRejoindre(Contexte& ctx, const nlohmann::json& corps, const std::string& adresse) {
  EtatWifi& etat = ctx.etat;
  // The wait is checked before the lookup, so a locked address learns nothing about which codes
  // exist.
  if (auto attente = ctx.limiteur.attenteCode(adresse, ctx.maintenant)) {
    return reponseErreur(429, LimiteurTentatives::messageCode(*attente));
  }
  // The code is trimmed before matching, and the first invitation holding it is taken.
  const std::string code(rogner(texteMembre(corps, "code")));
  Invitation* invitation = nullptr;
  for (auto& inv : etat.invitations) {
    if (inv.aCode(code)) {
      invitation = &inv;
      break;
    }
  }
  // Only a code that matches no invitation counts as a failure for this address.
  if (!invitation) {
    ctx.limiteur.echecCode(adresse, clesInvitationsOuvertes(etat, ctx.maintenant), ctx.maintenant);
    return reponseErreur(404, "Code d'invitation introuvable sur l'appareil maître.");
  }
  const std::string statut = invitation->statut();
  // A consumed or cancelled invitation is refused without counting a failure.
  if (statut == "consommee") return reponseErreur(400, "Cette invitation a déjà été utilisée.");
  if (statut == "annulee") return reponseErreur(400, "Cette invitation a été annulée.");

  // Expiry found here moves the status to "expiree" and raises the flag. This route does not
  // persist the change itself.
  if (invitationEchue(*invitation, ctx.maintenant)) {
    invitation->fixerStatut("expiree");
    etat.invitations_modifiees = true;
    return reponseErreur(400, "Cette invitation de 15 minutes a expiré. Demandez-en une nouvelle au propriétaire.");
  }
  // A withdrawn invitation refuses even its right code. This check comes after expiry, so an
  // expired one is still marked "expiree" first.
  if (ctx.limiteur.invitationRetiree(invitation->cle())) {
    return reponseErreur(400, LimiteurTentatives::messageInvitationRetiree);
  }

  // Only object entries are considered, and the first account the invitation is for is taken.
  const Compte* compte = nullptr;
  for (const auto& c : etat.comptes) {
    if (c.estObjet() && invitationPour(*invitation, c)) {
      compte = &c;
      break;
    }
  }
  if (!compte) return reponseErreur(404, "Compte collaborateur associé introuvable.");
  if (!compte->actif()) return reponseErreur(403, "Ce compte collaborateur a été révoqué.");

  // The invitation is reserved rather than consumed: it stays open, so the same code passes these
  // checks again until a login sends it as `code_invite`.
  invitation->fixerStatut("reservee");
  etat.invitations_modifiees = true;
  return reponseJson(200, {{"ok", true},
                           {"identifiant", compte->identifiant()},
                           {"nom_complet", compte->nomComplet()},
                           {"role", compte->roleOuOperateur()},
                           {"premier_acces", compte->premierAcces()},
                           {"a_mot_de_passe", compte->aMotDePasse()},
                           {"sel_hex", compte->selHex()}});
}

Reponse routeLogin(Contexte& ctx, const nlohmann::json& corps, const std::string& adresse) {
  EtatWifi& etat = ctx.etat;
  // The address wait comes first, so a locked address cannot probe which identifiers exist.
  if (auto attente = ctx.limiteur.attenteAdresse(adresse, ctx.maintenant)) {
    return reponseErreur(429, LimiteurTentatives::message(*attente));
  }
  const std::string identifiant = minusculesAscii(rogner(texteMembre(corps, "identifiant")));
  Compte* compte = trouverCompte(etat.comptes, identifiant);
  // An unknown identifier has no account to count against, so only the address records a failure.
  if (!compte) {
    ctx.limiteur.echecAdresse(adresse, ctx.maintenant);
    return reponseErreur(401, "Identifiant introuvable sur l'appareil maître.");
  }
  // A revoked account gets 403 with no failure recorded.
  if (!compte->actif()) return reponseErreur(403, "Ce compte collaborateur a été révoqué par le Propriétaire.");
  // The account wait is keyed by the same lower-cased identifiant that echecCompte and
  // succesCompte use.
  if (auto attente = ctx.limiteur.attenteCompte(identifiant, adresse, ctx.maintenant)) {
    return reponseErreur(429, LimiteurTentatives::message(*attente));
  }

  // Each wrong digest counts twice: against the account from this address, and against the address
  // over all accounts.
  const auto refuser = [&](const char* message) {
    ctx.limiteur.echecCompte(identifiant, adresse, ctx.maintenant);
    ctx.limiteur.echecAdresse(adresse, ctx.maintenant);
    return reponseErreur(401, message);
  };
  // The PIN is checked first. The password is checked only when a password digest is stored, so an
  // account without one signs in with its PIN alone.
  if (!digestCorrect(texteMembre(corps, "pin_hash_hex"), compte->pinHashHex())) {
    return refuser("Code PIN incorrect.");
  }
  const std::string mdpAttendu = compte->motDePasseHashHex();
  if (!mdpAttendu.empty() && !digestCorrect(texteMembre(corps, "mot_de_passe_hash_hex"), mdpAttendu)) {
    return refuser("Mot de passe incorrect.");
  }
  // Failures are cleared as soon as both digests match, before the first-access checks below,
  // which can still refuse with 403 or 400.
  ctx.limiteur.succesCompte(identifiant, adresse);

  // At first access, once every invitation for the account is cancelled and none is open, the
  // initial secrets no longer give access.
  if (compte->premierAcces() && premierAccesAnnule(etat, *compte, ctx.maintenant)) {
    return reponseErreur(403,
                         "L'invitation de ce compte a été annulée : ses codes initiaux ne permettent plus le premier "
                         "accès. Demandez une nouvelle invitation au propriétaire.");
  }
  if (compte->premierAcces()) {
    const std::string sel = texteMembre(corps, "nouveau_sel_hex");
    const std::string pin = texteMembre(corps, "nouveau_pin_hash_hex");
    const std::string mdp = texteMembre(corps, "nouveau_mdp_hash_hex");
    // All three new values are required. Only their presence is checked here, not their format.
    if (sel.empty() || pin.empty() || mdp.empty()) {
      return reponseErreur(400,
                           "Premier accès : vous devez définir votre nouveau mot de passe personnel (6+ caractères) "
                           "et votre nouveau PIN à 6 chiffres.");
    }
    // The new secrets replace the initial ones, and `comptes_modifies` marks the accounts for
    // saving.
    compte->remplacerAcces(sel, pin, mdp);
    etat.comptes_modifies = true;
  }

  // Every invitation carrying this code is marked "consommee", whatever its current status.
  if (const std::string code(rogner(texteMembre(corps, "code_invite"))); !code.empty()) {
    for (auto& inv : etat.invitations) {
      if (inv.aCode(code)) {
        inv.fixerStatut("consommee");
        etat.invitations_modifiees = true;
      }
    }
  }

  // The device label is cut to `libelleAppareilMax` characters. A missing or non-string label
  // becomes "Appareil collaborateur".
  auto label = corps.is_object() ? corps.find("device_label") : corps.end();
  const std::string appareil = corps.is_object() && label != corps.end() && label->is_string()
                                   ? premiersCaracteres(label->get_ref<const std::string&>(), libelleAppareilMax)
                                   : std::string("Appareil collaborateur");
  // The session is added and the state persisted before answering. That write also covers the
  // flags raised above.
  const std::string jeton = nouveauJeton();
  etat.sessions.push_back(Session::ouvrir(jeton, *compte, appareil, ctx.maintenant));
  ctx.persister();
  return reponseJson(200, {{"ok", true},
                           {"token", jeton},
                           {"compte", compte->vuePublique()},
                           {"structure", etat.structure},
                           {"revision", etat.revision}});
}

// Revocation and persistence run whether or not the token matched a session, and the answer is
// always 200.
Reponse routeLogout(Contexte& ctx, std::string_view jeton) {
  revoquerJeton(ctx.etat, jeton);
  ctx.persister();
  return reponseJson(200, {{"ok", true}});
}

}  // namespace zivaro::lan
