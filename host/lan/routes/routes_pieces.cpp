/*
 * Handles a device's writes to the pieces table and to the payments table. `ecrirePiece`
 * dispatches on table and mutation type to four handlers. Each handler validates its input and
 * changes the local copy in `etat.tables`, then goes through `accepter`, which records the
 * operation id, queues the mutation for the principal, raises the revision, logs the change and
 * persists. Drafts carry a version counter that the device must match, or it gets the 409
 * `conflit` answer with the current record. Issued pieces are refused everywhere except by the
 * idempotent issue request.
 */
#include "routes/routes_pieces.hpp"

#include <variant>

#include "etat/controle_piece.hpp"
#include "etat/membres_json.hpp"
#include "http/limites.hpp"
#include "temps/horloge.hpp"

namespace zivaro::lan {
namespace {

constexpr std::string_view pieceEmise = "Une pièce émise ne se modifie plus : établissez un avoir pour la corriger.";
constexpr std::string_view pieceModifiee = "Cette pièce a été modifiée entre-temps : rouvrez-la avant de continuer.";
constexpr std::string_view pieceAbsente = "Cette pièce n'existe plus.";

// Any `etat` other than exactly "brouillon", a missing one included, counts as issued, so that
// piece is refused by the draft handlers.
bool estBrouillon(const nlohmann::json& piece) { return texteMembre(piece, "etat") == "brouillon"; }

// When `entierPositif` does not accept the member, the version reads as 0.
std::uint64_t versionDe(const nlohmann::json& piece) {
  std::uint64_t v = 0;
  return entierPositif(piece, "version", v) ? v : 0;
}

// The 409 body carries the stored record, or null, and the current revision, so the device can
// resync without another request.
Reponse conflit(const EtatWifi& etat, std::string_view erreur, const nlohmann::json* actuel) {
  nlohmann::json corps = {{"ok", false},
                          {"conflit", true},
                          {"erreur", erreur},
                          {"current", actuel ? *actuel : nlohmann::json()},
                          {"revision", etat.revision}};
  // A null `actuel` means the record is gone, and `supprime` tells the device so.
  if (!actuel) corps["supprime"] = true;
  return reponseJson(409, std::move(corps));
}

// `table` and `id` name the one record the write changed.
Reponse accepter(Contexte& ctx, const std::string& op, const EcrivainPiece& e, std::string_view table,
                 const std::string& id, nlohmann::json mutation, nlohmann::json corps) {
  // The order matters: the operation id is kept and trimmed to `opsGardees`, and the mutation is
  // stamped and queued. The revision is raised before the change is noted, so the log entry
  // carries the new revision. For example, at revision 41 the change is noted at 42 and the body
  // answers 42. Persisting comes last, before the answer.
  EtatWifi& etat = ctx.etat;
  retenirOperation(etat, ctx.maintenant, e.jeton, op);
  etat.applied_op_uuids.garderDerniers(opsGardees);
  mutation["op_uuid"] = op;
  mutation["utilisateur"] = e.auteur;
  etat.mutations.push_back(std::move(mutation));
  ++etat.revision;
  etat.changements.noter(etat.revision, std::string(table), id);
  ctx.persister();
  corps["ok"] = true;
  corps["revision"] = etat.revision;
  return reponseJson(200, std::move(corps));
}

// A draft written by a device: stamped as a draft without number, at the version after
// the one it was made on. A draft changed since answers the conflict; an issued piece
// is never written over, whatever the device chose.
Reponse ecrireBrouillon(Contexte& ctx, const nlohmann::json& corps, const std::string& op, const EcrivainPiece& e) {
  EtatWifi& etat = ctx.etat;
  auto record = corps.find("record");
  if (record == corps.end() || !record->is_object()) return reponseErreur(400, "Enregistrement manquant.");
  const std::string id = texteMembre(*record, "id");
  // The record id is bounded by the same length as an operation id.
  if (id.empty() || id.size() > opUuidMax) return reponseErreur(400, "Identifiant d'enregistrement manquant.");
  auto conforme = brouillonConforme(*record);
  // `brouillonConforme` yields either a refusal, whose code and text are passed on, or the
  // accepted record used further down.
  if (auto* refus = std::get_if<RefusEnregistrement>(&conforme)) return reponseErreur(refus->code, refus->erreur);
  std::uint64_t base = 0;
  // A `base_version` that is absent, rejected by `entierPositif` or at least `versionMax` counts
  // as not given.
  const bool baseCompte = entierPositif(corps, "base_version", base) && base < versionMax;
  const std::string maintenant = isoUtc(ctx.maintenant);

  TableEnregistrements& pieces = etat.tables[std::string(tablePieces)];
  const nlohmann::json* existant = pieces.trouver(id);
  std::uint64_t version = 1;
  std::string creeLe = maintenant;
  if (existant) {
    if (!estBrouillon(*existant)) return reponseErreur(409, pieceEmise);
    const std::uint64_t actuelle = versionDe(*existant);
    // With conflict detection on, a missing base or one older than the stored version is refused.
    // With stored version 3, base 2 gets 409 and base 3 writes version 4. A base above the stored
    // one is accepted.
    if (e.detecterConflits && (!baseCompte || base < actuelle)) return conflit(etat, pieceModifiee, existant);
    // This keeps `actuelle + 1` from reaching past `versionMax`.
    if (actuelle >= versionMax) return reponseErreur(400, "Version d'enregistrement invalide.");
    version = actuelle + 1;
    creeLe = texteMembre(*existant, "cree_le");
    if (creeLe.empty()) creeLe = maintenant;
  } else if (baseCompte && e.detecterConflits) {
    return conflit(etat, "Conflit : cette pièce a été supprimée ailleurs.", nullptr);
  }

  // Whatever the device sent for state, number, issue fields, version and dates is overwritten
  // below.
  nlohmann::json piece = std::get<nlohmann::json>(std::move(conforme));
  piece["etat"] = "brouillon";
  piece["numero"] = "";
  piece["figee"] = nullptr;
  piece["versionEmission"] = 0;
  piece["version"] = version;
  piece["op_uuid"] = op;
  piece["cree_le"] = creeLe;
  piece["modifie_le"] = maintenant;
  piece["est_formation"] = false;
  pieces.remplacerOuAjouter(piece, id);
  // Rewriting a draft clears its tombstone, so a draft deleted and then written again is live.
  etat.tombstones.retirer(std::string(tablePieces), id);
  nlohmann::json mutation = {{"type", "upsert"}, {"table", tablePieces}, {"record", piece}};
  // The version the device read; the principal holds it against its own store.
  if (existant) mutation["base_version"] = version - 1;
  return accepter(ctx, op, e, tablePieces, id, std::move(mutation), {{"record", std::move(piece)}});
}

Reponse supprimerBrouillon(Contexte& ctx, const nlohmann::json& corps, const std::string& op, const EcrivainPiece& e) {
  EtatWifi& etat = ctx.etat;
  const std::string id = texteMembre(corps, "id");
  if (id.empty()) return reponseErreur(400, "Identifiant à supprimer manquant.");
  TableEnregistrements& pieces = etat.tables[std::string(tablePieces)];
  // An unknown id is not refused: the delete still records a tombstone and queues a delete
  // mutation.
  if (const nlohmann::json* existant = pieces.trouver(id); existant && !estBrouillon(*existant)) {
    return reponseErreur(409, "Une pièce émise reste : seul un brouillon se supprime.");
  }
  pieces.supprimer(id);
  // Any earlier tombstone for this id is removed before the new one is added, so the latest time
  // and author stand.
  etat.tombstones.retirer(std::string(tablePieces), id);
  etat.tombstones.ajouter(
      {{"table", tablePieces}, {"id", id}, {"deleted_at", isoUtc(ctx.maintenant)}, {"deleted_by", e.auteur}});
  return accepter(ctx, op, e, tablePieces, id, {{"type", "delete"}, {"table", tablePieces}, {"id", id}},
                  nlohmann::json::object());
}

// The request that the principal issue a draft as it was at `version`. The copy marks
// the draft as waiting; asked again for the same version, or once that version is
// issued, the answer is the same and nothing is queued twice.
Reponse demanderEmission(Contexte& ctx, const nlohmann::json& corps, const std::string& op, const EcrivainPiece& e) {
  EtatWifi& etat = ctx.etat;
  const std::string id = texteMembre(corps, "id");
  std::uint64_t version = 0;
  // The version must lie between 1 and `versionMax - 1`.
  if (id.empty() || !entierPositif(corps, "version", version) || version == 0 || version >= versionMax) {
    return reponseErreur(400, "Demande d'émission incomplète (id/version).");
  }
  TableEnregistrements& pieces = etat.tables[std::string(tablePieces)];
  const nlohmann::json* existant = pieces.trouver(id);
  if (!existant) return reponseErreur(404, pieceAbsente);
  if (!estBrouillon(*existant)) {
    std::uint64_t emise = 0;
    // The piece was already issued at the requested version, so the answer is 200 `idempotent`,
    // nothing is queued and the revision stays. Issued at 4, a request for 4 gets 200 and one for
    // 3 gets 409.
    if (entierPositif(*existant, "versionEmission", emise) && emise == version) {
      return reponseJson(200, {{"ok", true}, {"idempotent", true}, {"record", *existant}, {"revision", etat.revision}});
    }
    return reponseErreur(409, pieceEmise);
  }
  // The draft was rewritten after the device read it.
  if (versionDe(*existant) != version) return conflit(etat, pieceModifiee, existant);
  std::uint64_t demandee = 0;
  // A second request for the same version answers as the first did, without a second `emettre` in
  // the queue.
  if (entierPositif(*existant, "emissionDemandee", demandee) && demandee == version) {
    return reponseJson(200, {{"ok", true}, {"idempotent", true}, {"record", *existant}, {"revision", etat.revision}});
  }
  // The copy stays a draft with no number; only `emissionDemandee` is added.
  nlohmann::json marquee = *existant;
  marquee["emissionDemandee"] = version;
  pieces.remplacerOuAjouter(marquee, id);
  return accepter(ctx, op, e, tablePieces, id,
                  {{"type", "emettre"}, {"table", tablePieces}, {"id", id}, {"version", version}},
                  {{"record", std::move(marquee)}});
}

// A payment on an issued invoice of the copy; the principal checks what is left to pay.
Reponse enregistrerPaiement(Contexte& ctx, const nlohmann::json& corps, const std::string& op, const EcrivainPiece& e) {
  EtatWifi& etat = ctx.etat;
  auto record = corps.find("record");
  if (record == corps.end() || !record->is_object()) return reponseErreur(400, "Enregistrement manquant.");
  const std::string id = texteMembre(*record, "id");
  if (id.empty() || id.size() > opUuidMax) return reponseErreur(400, "Identifiant d'enregistrement manquant.");
  auto conforme = paiementConforme(*record);
  if (auto* refus = std::get_if<RefusEnregistrement>(&conforme)) return reponseErreur(refus->code, refus->erreur);
  nlohmann::json paiement = std::get<nlohmann::json>(std::move(conforme));
  const nlohmann::json* piece = etat.tables[std::string(tablePieces)].trouver(paiement["pieceId"].get<std::string>());
  const std::string type = piece ? texteMembre((*piece)["contenu"], "type") : "";
  // The piece must exist, be issued, and have a `contenu.type` of "facture" or "facture_acompte".
  if (!piece || estBrouillon(*piece) || (type != "facture" && type != "facture_acompte")) {
    return reponseErreur(400, "Un paiement s'enregistre sur une facture émise.");
  }
  TableEnregistrements& reglements = etat.tables[std::string(tableReglements)];
  // A payment id already present is refused, never replaced.
  if (reglements.trouver(id)) return reponseErreur(409, "Ce paiement est déjà enregistré.");
  paiement["numeroPiece"] = texteMembre(*piece, "numero");
  // The cash-sheet link is left empty, and the creation time and author are the server's, not the
  // device's.
  paiement["ficheCaisseId"] = "";
  paiement["cree_le"] = isoUtc(ctx.maintenant);
  paiement["utilisateur"] = e.auteur;
  reglements.remplacerOuAjouter(paiement, id);
  nlohmann::json mutation = {{"type", "paiement"}, {"table", tableReglements}, {"record", paiement}};
  // The invoice is left as it is: the principal settles it when it applies the payment.
  return accepter(ctx, op, e, tableReglements, id, std::move(mutation), {{"record", std::move(paiement)}});
}

}  // namespace

Reponse ecrirePiece(Contexte& ctx, const nlohmann::json& corps, const std::string& type, const std::string& table,
                    const std::string& op, const EcrivainPiece& ecrivain) {
  // The payments table only takes "paiement". Any other table name is treated by type alone, and
  // those handlers always write `tablePieces`. Every unmatched pair ends in 400.
  if (table == tableReglements) {
    if (type == "paiement") return enregistrerPaiement(ctx, corps, op, ecrivain);
  } else if (type == "upsert") {
    return ecrireBrouillon(ctx, corps, op, ecrivain);
  } else if (type == "delete") {
    return supprimerBrouillon(ctx, corps, op, ecrivain);
  } else if (type == "emettre") {
    return demanderEmission(ctx, corps, op, ecrivain);
  }
  return reponseErreur(400, "Type de mutation inconnu.");
}

}  // namespace zivaro::lan
