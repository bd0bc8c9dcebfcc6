/*
 * Serves the register data to signed-in devices and applies their writes. routeSnapshot tags the
 * answer with the runtime instance, the revision and a digest of the caller's account view, and
 * answers 304 on a match. Otherwise it builds the JSON by hand: the changes since a valid cursor,
 * or the full tables. routeMutate checks the session, the role's rights, the parameters and the
 * table. It treats an op_uuid already recorded as applied, then sends attachments to ecrirePiece
 * and register records to an upsert or a delete. Each applied write keeps the same order: record
 * the op_uuid, queue a mutation for the principal, raise the revision, note the key in the change
 * log, then persist.
 */
#include <algorithm>
#include <array>
#include <optional>
#include <variant>

#include <sodium.h>

#include "etat/champs_registres.hpp"
#include "etat/controle_enregistrement.hpp"
#include "etat/controle_piece.hpp"
#include "etat/echange_donnees.hpp"
#include "etat/sessions.hpp"
#include "http/limites.hpp"
#include "http/negociation.hpp"
#include "http/texte.hpp"
#include "routes/curseur.hpp"
#include "routes/routes.hpp"
#include "routes/routes_pieces.hpp"
#include "temps/horloge.hpp"

namespace zivaro::lan {
namespace {

// More than opUuidMax characters (the text is valid UTF-8, as parsed).
bool opUuidTropLong(const std::string& op) {
  // The byte test is a quick filter, and the character count settles it. opUuidMax characters of
  // two bytes each make 2×opUuidMax bytes, yet premiersCaracteres returns all of them, so that
  // string is not too long.
  return op.size() > opUuidMax && premiersCaracteres(op, opUuidMax).size() < op.size();
}

// A version member that is a number past versionMax: such a version is refused rather
// than counted on, so no version arithmetic can leave the exact range.
bool versionHorsBorne(const nlohmann::json& objet, const char* cle) {
  // A missing member, or a non-object, is not out of bounds. Negative numbers pass here and are
  // left to entierPositif.
  if (!objet.is_object()) return false;
  auto it = objet.find(cle);
  if (it == objet.end()) return false;
  if (it->is_number_unsigned()) return it->get<std::uint64_t>() > versionMax;
  if (it->is_number_integer()) return it->get<std::int64_t>() > static_cast<std::int64_t>(versionMax);
  return it->is_number_float() && it->get<double>() > static_cast<double>(versionMax);
}

// "instance-revision-digest of the account's view", and "-gzip" for the compressed bytes.
std::string etiquetteSnapshot(std::string_view instance, std::uint64_t revision, std::string_view compte, bool gzip) {
  // BLAKE2b with its shortest output (16 bytes) and no key, written as 32 hex characters plus the
  // terminating NUL.
  std::array<unsigned char, crypto_generichash_BYTES_MIN> empreinte;
  crypto_generichash(empreinte.data(), empreinte.size(), reinterpret_cast<const unsigned char*>(compte.data()),
                     compte.size(), nullptr, 0);
  std::array<char, crypto_generichash_BYTES_MIN * 2 + 1> hex;
  sodium_bin2hex(hex.data(), hex.size(), empreinte.data(), empreinte.size());
  // The tag is quoted as an HTTP entity tag, for example "abc-42-<32 hex>-gzip".
  std::string etiquette = "\"";
  etiquette.append(instance).append("-").append(std::to_string(revision)).append("-").append(hex.data());
  if (gzip) etiquette.append("-gzip");
  etiquette += '"';
  return etiquette;
}

// The keys changed since the revision the query's `depuis` names, when changes can be
// given for it: a cursor of this instance, within the change log, and the profile, which
// changes do not carry, unchanged since.
std::optional<std::vector<CleChangement>> changementsDemandes(const EtatWifi& etat, std::string_view instance,
                                                              std::string_view requete) {
  const auto valeur = parametreRequete(requete, "depuis");
  // A percent escape takes three characters, so a raw value longer than 3×curseurMax can never
  // decode to curseurMax or fewer. It is refused before decoding.
  if (!valeur || valeur->size() > 3 * curseurMax) return std::nullopt;  // each character may come escaped
  const std::string curseur = decoderPourcent(*valeur);
  if (curseur.size() > curseurMax) return std::nullopt;
  const auto revision = revisionDuCurseur(curseur, instance);
  // A cursor older than `revision_structure` falls back to the full answer, since the profile
  // changed after it and changes do not carry it.
  if (!revision || *revision < etat.revision_structure) return std::nullopt;
  return etat.changements.depuis(*revision, etat.revision);
}

constexpr std::string_view versionInvalide = "Version d'enregistrement invalide.";

// An edit (it has a base version) of a record this copy no longer holds: deleted by the
// principal or another device. Writing it would bring the record back unseen.
Reponse conflitFicheAbsente(const EtatWifi& etat) {
  // `current` is null because no record remains, and `supprime` tells the device it was deleted.
  return reponseJson(409, {{"ok", false},
                           {"conflit", true},
                           {"supprime", true},
                           {"erreur", "Conflit : cette fiche a été supprimée ailleurs."},
                           {"current", nullptr},
                           {"revision", etat.revision}});
}

// Who wrote: the account and the device, which the owner's conflict dialog names.
struct Auteur {
  std::string identifiant;
  std::string appareil;
};

// The queued upsert carries the state the device wrote on: its base version and, when
// this copy held exactly that version, that state's operation id. The principal checks
// them against its own store, which this copy may lag behind.
nlohmann::json upsertEnFile(const std::string& op, const std::string& table, const nlohmann::json& stampe,
                            const Auteur& auteur, std::optional<std::uint64_t> base, const std::string& opBase) {
  nlohmann::json mutation = {{"op_uuid", op},
                             {"type", "upsert"},
                             {"table", table},
                             {"record", stampe},
                             {"utilisateur", auteur.identifiant},
                             {"appareil", auteur.appareil}};
  // `base_version` is sent only when the device gave one. `base_op_uuid` is sent only when this
  // copy held exactly that version (see `opBase`).
  if (base) mutation["base_version"] = *base;
  if (base && !opBase.empty()) mutation["base_op_uuid"] = opBase;
  return mutation;
}

Reponse ecrireEnregistrement(Contexte& ctx, const nlohmann::json& corps, const std::string& table,
                             const std::string& op, std::string_view jeton, const Auteur& auteur,
                             bool detecterConflits) {
  EtatWifi& etat = ctx.etat;
  auto record = corps.find("record");
  if (record == corps.end() || !record->is_object()) return reponseErreur(400, "Enregistrement manquant.");
  const std::string id = texteMembre(*record, "id");
  if (id.empty()) return reponseErreur(400, "Identifiant d'enregistrement manquant.");
  // `conforme` holds either the normalised record or a refusal carrying an HTTP code and a
  // message.
  auto conforme = enregistrementConforme(*registreDe(table), *record);  // a register's: checked by the route
  if (auto* refus = std::get_if<RefusEnregistrement>(&conforme)) return reponseErreur(refus->code, refus->erreur);
  // The bound is checked before entierPositif reads the base, so `base` never exceeds versionMax.
  if (versionHorsBorne(corps, "base_version")) return reponseErreur(400, versionInvalide);
  std::uint64_t base = 0;
  // `baseCompte` is false when `base_version` is absent or not a positive integer, and `base` then
  // stays 0.
  const bool baseCompte = entierPositif(corps, "base_version", base);
  const std::string maintenant = isoUtc(ctx.maintenant);

  TableEnregistrements& liste = etat.tables[table];
  std::uint64_t version = 1;
  std::string creeLe = maintenant;
  const nlohmann::json* existant = liste.trouver(id);
  // With a base but no record, this is an edit of a deleted record. Without a base, or with
  // "force", the record is created at version 1.
  if (!existant && baseCompte && detecterConflits) return conflitFicheAbsente(etat);
  std::string opBase;
  if (existant) {
    if (versionHorsBorne(*existant, "version_enregistrement")) return reponseErreur(400, versionInvalide);
    std::uint64_t actuelle = 1;
    // A stored version that is missing or not positive counts as 1.
    if (!entierPositif(*existant, "version_enregistrement", actuelle)) actuelle = 1;
    // Stored 5 with base 4 gives 409 and the current record. Base 5 gives version 6 and keeps the
    // stored op_uuid as `opBase`. Base 7 gives version 8.
    if (baseCompte && detecterConflits && base < actuelle) {
      return reponseJson(409, {{"ok", false},
                               {"conflit", true},
                               {"erreur", "Conflit de version : cette fiche a été modifiée ailleurs."},
                               {"current", *existant},
                               {"revision", etat.revision}});
    }
    if (baseCompte && base == actuelle) opBase = texteMembre(*existant, "op_uuid");
    // With "force", base 3 over a stored 5 still gives version 6, so the version never goes back.
    version = std::max(actuelle, baseCompte ? base : 0);
    // versionMax itself would produce versionMax + 1.
    if (version >= versionMax) return reponseErreur(400, versionInvalide);  // its successor would be past it
    ++version;
    // The creation time is kept from the stored record when it is a string; otherwise it is now.
    if (auto cree = existant->find("cree_le"); cree != existant->end() && cree->is_string()) {
      creeLe = cree->get<std::string>();
    }
  }

  nlohmann::json stampe = std::get<nlohmann::json>(std::move(conforme));
  // These fields are set by the host over whatever the device sent, and `est_formation` is always
  // false.
  stampe["version_enregistrement"] = version;
  stampe["op_uuid"] = op;
  stampe["cree_le"] = creeLe;
  stampe["modifie_le"] = maintenant;
  stampe["est_formation"] = false;
  liste.remplacerOuAjouter(stampe, id);
  // Writing the record removes any tombstone for it, so it is no longer reported as deleted.
  etat.tombstones.retirer(table, id);
  retenirOperation(etat, ctx.maintenant, jeton, op);
  // Only the global list is trimmed, to its last `opsGardees` entries.
  etat.applied_op_uuids.garderDerniers(opsGardees);
  etat.mutations.push_back(
      upsertEnFile(op, table, stampe, auteur, baseCompte ? std::optional<std::uint64_t>(base) : std::nullopt, opBase));
  // The revision is raised before noting the change, so the change-log entry carries the new
  // revision and a cursor at the previous one sees it.
  ++etat.revision;
  etat.changements.noter(etat.revision, table, id);
  ctx.persister();
  return reponseJson(200, {{"ok", true}, {"record", std::move(stampe)}, {"revision", etat.revision}});
}

Reponse supprimerEnregistrement(Contexte& ctx, const nlohmann::json& corps, const std::string& table,
                                const std::string& op, std::string_view jeton, const Auteur& auteur) {
  EtatWifi& etat = ctx.etat;
  const std::string id = texteMembre(corps, "id");
  if (id.empty()) return reponseErreur(400, "Identifiant à supprimer manquant.");
  // A missing table or record does not stop the delete: the tombstone, op and mutation are still
  // recorded. Only a table that is a list is touched.
  if (auto it = etat.tables.find(table); it != etat.tables.end() && it->second.estListe()) it->second.supprimer(id);
  // Any earlier tombstone for this table and id is removed first, so the one added carries this
  // deletion's time and author.
  etat.tombstones.retirer(table, id);
  etat.tombstones.ajouter(
      {{"table", table}, {"id", id}, {"deleted_at", isoUtc(ctx.maintenant)}, {"deleted_by", auteur.identifiant}});
  retenirOperation(etat, ctx.maintenant, jeton, op);
  etat.mutations.push_back({{"op_uuid", op},
                            {"type", "delete"},
                            {"table", table},
                            {"id", id},
                            {"utilisateur", auteur.identifiant},
                            {"appareil", auteur.appareil}});
  // Same order as an upsert: raise the revision, then note the change log, then persist.
  ++etat.revision;
  etat.changements.noter(etat.revision, table, id);
  ctx.persister();
  return reponseJson(200, {{"ok", true}, {"revision", etat.revision}});
}

}  // namespace

// The op is kept globally and under the session's token. routeMutate checks both, so a resent
// op_uuid gets an idempotent answer instead of a second write.
void retenirOperation(EtatWifi& etat, std::uint64_t maintenant, std::string_view jeton, const std::string& op) {
  etat.applied_op_uuids.ajouter(op);
  etat.op_uuids_sessions.ajouter(std::string(jeton), op, etat.sessions, maintenant);
}

Reponse routeSnapshot(Contexte& ctx, std::string_view jeton, std::string_view requete,
                      std::string_view siAucunCorrespond, bool gzipAccepte) {
  EtatWifi& etat = ctx.etat;
  SessionVerifiee verif = verifierSession(etat, jeton, ctx.maintenant);
  if (!verif.session) return reponseErreur(401, verif.erreur);
  // Everything else of the answer follows the revision; the account's view changes on its own.
  const std::string compte = texteJson(verif.compte.vuePublique());
  Reponse reponse{.type = std::string(typeJson),
                  .etiquette = etiquetteSnapshot(ctx.instance, etat.revision, compte, gzipAccepte),
                  .cache = cacheRevalide,
                  .selonEncodage = true};
  // A 304 carries no body or content type, but it keeps the tag and cache headers.
  if (etiquetteCorrespond(siAucunCorrespond, reponse.etiquette)) {
    reponse.code = 304;
    reponse.type.clear();
    return reponse;
  }
  // The cursor names this instance and the current revision, and both answer forms carry it.
  const std::string curseur = texteJson(texteCurseur(ctx.instance, etat.revision));
  std::string& corps = reponse.corps;
  if (const auto cles = changementsDemandes(etat, ctx.instance, requete)) {
    // Keys in ascending order: changements, compte, curseur, ok, revision.
    corps.append("{\"changements\":");
    ajouterTexteChangements(corps, etat, *cles);
    corps.append(",\"compte\":").append(compte);
    corps.append(",\"curseur\":").append(curseur);
    corps.append(",\"ok\":true,\"revision\":").append(std::to_string(etat.revision));
    corps += '}';
    return reponse;
  }
  // Keys in ascending order: compte, curseur, ok, revision, structure, tables, tombstones.
  const std::string structure = texteJson(etat.structure);
  const std::string tombstones = texteJson(etat.tombstones.elements());
  // The fixed text (81 characters) plus up to 20 digits of revision fit in the 112 extra
  // characters.
  corps.reserve(compte.size() + curseur.size() + structure.size() + tombstones.size() + tailleTexteTables(etat) + 112);
  corps.append("{\"compte\":").append(compte);
  corps.append(",\"curseur\":").append(curseur);
  corps.append(",\"ok\":true,\"revision\":").append(std::to_string(etat.revision));
  corps.append(",\"structure\":").append(structure);
  corps.append(",\"tables\":");
  ajouterTexteTables(corps, etat);
  corps.append(",\"tombstones\":").append(tombstones);
  corps += '}';
  return reponse;
}

Reponse routeMutate(Contexte& ctx, std::string_view jeton, const nlohmann::json& corps) {
  EtatWifi& etat = ctx.etat;
  SessionVerifiee verif = verifierSession(etat, jeton, ctx.maintenant);
  if (!verif.session) return reponseErreur(401, verif.erreur);

  const DroitsRole droits = verif.compte.droits();
  // An identifiant that is not text is recorded as "collab".
  const Auteur auteur{verif.compte.identifiantEstTexte() ? verif.compte.identifiant() : "collab",
                      verif.session->appareil()};
  const std::string type = texteMembre(corps, "type");
  const std::string table = texteMembre(corps, "table");
  const std::string op = texteMembre(corps, "op_uuid");
  // "force" turns off conflict detection for both registers and attachments.
  const bool detecterConflits = !estVrai(corps, "force");

  // Rights are checked before the parameters, so a read-only role is refused whatever it sent.
  if (!droits.peutEcrire) return reponseErreur(403, "Rôle Lecteur : accès strictement en lecture seule.");
  if (type == "delete" && !droits.peutSupprimer) {
    return reponseErreur(403, "Rôle Opérateur : suppression réservée au Gestionnaire ou au Propriétaire.");
  }
  // op_uuid must be non-empty and at most opUuidMax characters long.
  if (table.empty() || op.empty() || opUuidTropLong(op)) {
    return reponseErreur(400, "Paramètres de mutation incomplets (table/op_uuid).");
  }
  if (!estTableRelayee(table)) return reponseErreur(400, "Table de mutation non autorisée : " + table);
  // An op_uuid already recorded returns success with the current revision, and nothing is written
  // again.
  if (etat.applied_op_uuids.contient(op) || etat.op_uuids_sessions.contient(op)) {
    return reponseJson(200, {{"ok", true}, {"idempotent", true}, {"revision", etat.revision}});
  }
  // Relayed tables that are not registers are attachments, handed to ecrirePiece with the rights
  // and the conflict flag.
  if (!estTableRegistre(table)) {
    return ecrirePiece(ctx, corps, type, table, op,
                       {jeton, auteur.identifiant, droits.peutSupprimer, detecterConflits});
  }
  if (type == "upsert") return ecrireEnregistrement(ctx, corps, table, op, jeton, auteur, detecterConflits);
  if (type == "delete") return supprimerEnregistrement(ctx, corps, table, op, jeton, auteur);
  // Reached only for a register table whose type is neither "upsert" nor "delete".
  return reponseErreur(400, "Type de mutation inconnu.");
}

}  // namespace zivaro::lan
