/*
 * These routes handle access to the LAN server. `routeInfo` and `routeSalt` let a device find the
 * server and an account. `routeRejoindre` turns an invitation code into a reserved invitation and
 * returns the account's details, including its salt. `routeLogin` checks the PIN and password
 * digests behind a per-address and per-account rate limiter, then applies first-access credentials
 * and consumes the invite code. It opens a session, persists and returns the token, which
 * `routeLogout` revokes. `etat.comptes`, `etat.invitations` and `etat.sessions` are shared state,
 * and changes are flagged through `invitations_modifiees` and `comptes_modifies`.
 */
#include "jeton_session.hpp"
#include "routes.hpp"
#include "sessions.hpp"
#include "texte.hpp"

namespace zivaro::lan {
namespace {

// An account has a password when its stored password digest is non-empty.
bool aMotDePasse(const nlohmann::json& compte) { return !texteMembre(compte, "mot_de_passe_hash_hex").empty(); }

bool premierAcces(const nlohmann::json& compte) { return estVrai(compte, "premier_acces"); }

// The first `identifiant` pair of a query string, percent-decoded, trimmed, lower-cased.
std::string identifiantDeRequete(std::string_view requete) {
  // Pairs are scanned left to right, and the first key equal to `identifiant` wins. For
  // "a=1&identifiant=%20Bob" the value " Bob" is trimmed and lower-cased to "bob". A key with no
  // '=' gives an empty value, and no matching key gives an empty string.
  while (true) {
    const std::size_t et = requete.find('&');
    const std::string_view paire = requete.substr(0, et);
    const std::size_t egal = paire.find('=');
    if (paire.substr(0, egal) == "identifiant") {
      const std::string_view valeur = egal == std::string_view::npos ? std::string_view() : paire.substr(egal + 1);
      return minusculesAscii(rogner(decoderPourcent(valeur)));
    }
    if (et == std::string_view::npos) return {};
    // Skips the pair just read and its '&'.
    requete.remove_prefix(et + 1);
  }
}

// Equal, non-empty when required, compared in time independent of where they differ.
bool digestCorrect(const std::string& donne, const std::string& attendu) {
  // An empty given digest always fails, whatever is stored.
  return !donne.empty() && egauxTempsConstant(donne, attendu);
}

// `expire_le_ms` a non-zero number smaller than now; 0 or a missing one never expires.
bool invitationEchue(const nlohmann::json& invitation, std::uint64_t maintenant) {
  auto it = invitation.find("expire_le_ms");
  // A missing or non-numeric `expire_le_ms` never expires.
  if (it == invitation.end() || !it->is_number()) return false;
  if (it->is_number_unsigned()) {
    const auto v = it->get<std::uint64_t>();
    return v != 0 && v < maintenant;
  }
  if (it->is_number_integer()) {
    // A negative signed value counts as already past. With now at 1000, 500 is expired, while 0
    // and 2000 are not.
    const auto v = it->get<std::int64_t>();
    return v < 0 || (v != 0 && static_cast<std::uint64_t>(v) < maintenant);
  }
  // The floating-point case compares as a double. With now at 1000, 999.5 is expired.
  const double v = it->get<double>();
  return v != 0 && v < static_cast<double>(maintenant);
}

nlohmann::json roleOuOperateur(const nlohmann::json& compte) {
  auto it = compte.find("role");
  // A missing or non-string role reads as "operateur".
  return it != compte.end() && it->is_string() ? *it : nlohmann::json("operateur");
}

}  // namespace

Reponse routeInfo(const EtatWifi& etat) {
  // The organisation name falls back to a fixed default when `nomOrganisme` is missing or not a
  // string.
  auto nom = etat.structure.find("nomOrganisme");
  return reponseJson(200, {{"mode_principal", true},
                           {"app_nom", etat.app_nom},
                           {"app_version", etat.app_version},
                           {"structure_nom", nom != etat.structure.end() && nom->is_string()
                                                 ? *nom
                                                 : nlohmann::json("Mon Entreprise")},
                           {"revision", etat.revision}});
}

Reponse routeSalt(EtatWifi& etat, std::string_view requete) {
  // The stored salt and flags are given for any active account without a secret; the digests are
  // only checked by `routeLogin`.
  const nlohmann::json* compte = trouverCompte(etat.comptes, identifiantDeRequete(requete));
  if (!compte) return reponseErreur(404, "Identifiant collaborateur introuvable sur l'appareil maître.");
  if (!estVrai(*compte, "actif")) return reponseErreur(403, "Ce compte a été révoqué par le Propriétaire.");
  return reponseJson(200, {{"ok", true},
                           {"sel_hex", texteMembre(*compte, "sel_hex")},
                           {"a_mot_de_passe", aMotDePasse(*compte)},
                           {"premier_acces", premierAcces(*compte)}});
}

Reponse routeRejoindre(Contexte& ctx, const nlohmann::json& corps) {
  EtatWifi& etat = ctx.etat;
  // The trimmed code is compared for exact JSON equality against each invitation, and the first
  // match wins.
  const std::string code(rogner(texteMembre(corps, "code")));
  nlohmann::json* invitation = nullptr;
  for (auto& inv : etat.invitations) {
    if (inv.is_object() && inv.contains("code") && inv["code"] == code) {
      invitation = &inv;
      break;
    }
  }
  if (!invitation) return reponseErreur(404, "Code d'invitation introuvable sur l'appareil maître.");
  const std::string statut = texteMembre(*invitation, "statut");
  // Only consumed and cancelled invitations are refused by status. A reserved or expired one goes
  // on to the time check.
  if (statut == "consommee") return reponseErreur(400, "Cette invitation a déjà été utilisée.");
  if (statut == "annulee") return reponseErreur(400, "Cette invitation a été annulée.");

  // On expiry the status is rewritten and flagged, even though the request itself is refused.
  if (invitationEchue(*invitation, ctx.maintenant)) {
    (*invitation)["statut"] = "expiree";
    etat.invitations_modifiees = true;
    return reponseErreur(400, "Cette invitation de 15 minutes a expiré. Demandez-en une nouvelle au propriétaire.");
  }

  const nlohmann::json collaborateur = invitation->value("collaborateur_id", nlohmann::json());
  const std::string identifiant = minusculesAscii(texteMembre(*invitation, "identifiant"));
  const nlohmann::json* compte = nullptr;
  for (const auto& c : etat.comptes) {
    if (!c.is_object()) continue;
    // The account matches either by `id` equal to the invitation's `collaborateur_id`, or
    // case-insensitively by `identifiant` when the invitation holds a string one. The first match
    // in `comptes` order is used.
    if ((c.contains("id") && c["id"] == collaborateur) ||
        (c.contains("identifiant") && c["identifiant"].is_string() &&
         minusculesAscii(c["identifiant"].get_ref<const std::string&>()) == identifiant &&
         invitation->contains("identifiant") && (*invitation)["identifiant"].is_string())) {
      compte = &c;
      break;
    }
  }
  if (!compte) return reponseErreur(404, "Compte collaborateur associé introuvable.");
  if (!estVrai(*compte, "actif")) return reponseErreur(403, "Ce compte collaborateur a été révoqué.");

  (*invitation)["statut"] = "reservee";
  etat.invitations_modifiees = true;
  return reponseJson(200, {{"ok", true},
                           {"identifiant", texteMembre(*compte, "identifiant")},
                           {"nom_complet", texteMembre(*compte, "nom_complet")},
                           {"role", roleOuOperateur(*compte)},
                           {"premier_acces", premierAcces(*compte)},
                           {"a_mot_de_passe", aMotDePasse(*compte)},
                           {"sel_hex", texteMembre(*compte, "sel_hex")}});
}

Reponse routeLogin(Contexte& ctx, const nlohmann::json& corps, const std::string& adresse) {
  EtatWifi& etat = ctx.etat;
  // The address wait is checked before any lookup. An unknown identifiant counts as an address
  // failure only. A revoked account answers 403 without counting.
  if (auto attente = ctx.limiteur.attenteAdresse(adresse, ctx.maintenant)) {
    return reponseErreur(429, LimiteurTentatives::message(*attente));
  }
  const std::string identifiant = minusculesAscii(rogner(texteMembre(corps, "identifiant")));
  nlohmann::json* compte = trouverCompte(etat.comptes, identifiant);
  if (!compte) {
    ctx.limiteur.echecAdresse(adresse, ctx.maintenant);
    return reponseErreur(401, "Identifiant introuvable sur l'appareil maître.");
  }
  if (!estVrai(*compte, "actif")) return reponseErreur(403, "Ce compte collaborateur a été révoqué par le Propriétaire.");
  // The account wait is checked only once the account is known.
  if (auto attente = ctx.limiteur.attenteCompte(identifiant, ctx.maintenant)) {
    return reponseErreur(429, LimiteurTentatives::message(*attente));
  }

  // A wrong digest counts as a failure on both the account and the address.
  const auto refuser = [&](const char* message) {
    ctx.limiteur.echecCompte(identifiant, ctx.maintenant);
    ctx.limiteur.echecAdresse(adresse, ctx.maintenant);
    return reponseErreur(401, message);
  };
  if (!digestCorrect(texteMembre(corps, "pin_hash_hex"), texteMembre(*compte, "pin_hash_hex"))) {
    return refuser("Code PIN incorrect.");
  }
  const std::string mdpAttendu = texteMembre(*compte, "mot_de_passe_hash_hex");
  // The password is checked only when the account has one stored.
  if (!mdpAttendu.empty() && !digestCorrect(texteMembre(corps, "mot_de_passe_hash_hex"), mdpAttendu)) {
    return refuser("Mot de passe incorrect.");
  }
  // Success is noted for the account only; the address record is not touched.
  ctx.limiteur.succesCompte(identifiant);

  if (premierAcces(*compte)) {
    const std::string sel = texteMembre(corps, "nouveau_sel_hex");
    const std::string pin = texteMembre(corps, "nouveau_pin_hash_hex");
    const std::string mdp = texteMembre(corps, "nouveau_mdp_hash_hex");
    // The digests have already passed, but without all three new values the request ends here and
    // no session is opened.
    if (sel.empty() || pin.empty() || mdp.empty()) {
      return reponseErreur(400,
                           "Premier accès : vous devez définir votre nouveau mot de passe personnel (6+ caractères) "
                           "et votre nouveau PIN à 6 chiffres.");
    }
    (*compte)["sel_hex"] = sel;
    (*compte)["pin_hash_hex"] = pin;
    (*compte)["mot_de_passe_hash_hex"] = mdp;
    (*compte)["premier_acces"] = false;
    etat.comptes_modifies = true;
  }

  if (const std::string code(rogner(texteMembre(corps, "code_invite"))); !code.empty()) {
    // Every invitation carrying the code is consumed, not only the first.
    for (auto& inv : etat.invitations) {
      if (inv.is_object() && inv.contains("code") && inv["code"] == code) {
        inv["statut"] = "consommee";
        etat.invitations_modifiees = true;
      }
    }
  }

  auto label = corps.is_object() ? corps.find("device_label") : corps.end();
  // The device label is cut with `premiersCaracteres(…, 80)`. A missing or non-string label gets a
  // fixed default.
  const std::string appareil = corps.is_object() && label != corps.end() && label->is_string()
                                   ? premiersCaracteres(label->get_ref<const std::string&>(), 80)
                                   : std::string("Appareil collaborateur");
  const std::string jeton = nouveauJeton();
  // The session expires `dureeSessionMs` after now, and both its creation time and last activity
  // start at now.
  etat.sessions.push_back({{"token", jeton},
                           {"compte_id", texteMembre(*compte, "id")},
                           {"identifiant", texteMembre(*compte, "identifiant")},
                           {"nom_complet", texteMembre(*compte, "nom_complet")},
                           {"role", roleOuOperateur(*compte)},
                           {"device_label", appareil},
                           {"cree_le_ms", ctx.maintenant},
                           {"derniere_activite_ms", ctx.maintenant},
                           {"expire_le_ms", ctx.maintenant + dureeSessionMs},
                           {"revoquee", false}});
  // The new session is persisted before its token is returned.
  ctx.persister();
  return reponseJson(200, {{"ok", true},
                           {"token", jeton},
                           {"compte", vuePublique(*compte)},
                           {"structure", etat.structure},
                           {"revision", etat.revision}});
}

Reponse routeLogout(Contexte& ctx, std::string_view jeton) {
  // The token is revoked and the state persisted, and the answer is always `ok`.
  revoquerJeton(ctx.etat, jeton);
  ctx.persister();
  return reponseJson(200, {{"ok", true}});
}

}  // namespace zivaro::lan
