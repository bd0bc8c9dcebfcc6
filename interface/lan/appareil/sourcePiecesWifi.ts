/**
 * The pieces on a collaborator's device: read from the LAN snapshot (queued writes laid
 * over it), written as LAN writes. The device never numbers: "Émettre" asks the
 * principal, naming the draft's version, and the number arrives with a later snapshot.
 */
import { clients } from "../../core/catalogue/clients";
import { erreursContenu } from "../../core/pieces/brouillon";
import type { Piece } from "../../core/pieces/piece";
import { nouvelUuid } from "../../core/stockage/identifiants";
import { horloge } from "../../core/stockage/horloge";
import type { Reglement } from "../../core/stockage/paiementsPieces";
import type { SourcePieces } from "../../core/stockage/sourcePieces";
import type { Fiche } from "../../core/stockage/types";
import type { ResultatEnvoi } from "./contratClient";
import type { ClientWifi } from "./clientWifi";

export const MESSAGE_REPONSE_DEVIS_PRINCIPAL = "La réponse du client à un devis s'enregistre sur le poste principal.";

function verifier(r: ResultatEnvoi): ResultatEnvoi {
  if (!r.ok) throw new Error(r.message ?? "Action refusée par l'appareil maître.");
  return r;
}

export function sourcePiecesWifi(client: ClientWifi): SourcePieces {
  const pieces = () => (client.etat.tables.pieces ?? []) as unknown as Piece[];
  return {
    distante: true,
    async lire() {
      const { tables } = client.etat;
      return {
        pieces: pieces(),
        reglements: (tables.reglements ?? []) as unknown as Reglement[],
      };
    },
    ecouter(changement) {
      let revision = client.etat.revision;
      return client.abonner((etat) => {
        if (etat.revision === revision) return;
        revision = etat.revision;
        changement();
      });
    },
    lireClients: async () => (client.etat.tables[clients.table] ?? []) as Fiche[],
    async enregistrerBrouillon(brouillon, _utilisateur, _formation, versionBase) {
      const id = brouillon.id || nouvelUuid();
      const maintenant = horloge.maintenantIso();
      const avant = pieces().find((p) => p.id === id);
      // Whole, so that a write queued while out of reach shows as the draft it will be;
      // the server keeps the content and stamps the rest itself.
      const record: Piece = {
        id,
        etat: "brouillon",
        numero: "",
        version: (versionBase ?? 0) + 1,
        cree_le: avant?.cree_le ?? maintenant,
        modifie_le: maintenant,
        contenu: brouillon.contenu,
        figee: null,
        versionEmission: 0,
        pieceLiee: brouillon.pieceLiee ?? "",
        origine: brouillon.origine ?? null,
        est_formation: false,
      };
      const r = verifier(
        await client.envoyerOperation({
          type: "upsert",
          table: "pieces",
          record: record as unknown as Record<string, unknown>,
          ...(versionBase === null ? {} : { base_version: versionBase }),
        }),
      );
      return r.record && !r.horsLigne ? (r.record as unknown as Piece) : record;
    },
    async supprimerBrouillon(id) {
      verifier(await client.envoyerOperation({ type: "delete", table: "pieces", id }));
    },
    async emettre(demande) {
      // What the principal would refuse is said here at once.
      const brouillon = pieces().find((p) => p.id === demande.id);
      const erreurs = brouillon ? erreursContenu(brouillon.contenu) : [];
      if (erreurs.length > 0) throw new Error(erreurs.join(" "));
      const r = verifier(
        await client.envoyerOperation({ type: "emettre", table: "pieces", id: demande.id, version: demande.version }),
      );
      const piece = (r.record as unknown as Piece | undefined) ?? pieces().find((p) => p.id === demande.id);
      if (!piece) throw new Error("Cette pièce n'existe plus.");
      return { piece, enAttente: piece.figee === null };
    },
    async enregistrerPaiement(pieceId, paiement) {
      verifier(
        await client.envoyerOperation({
          type: "paiement",
          table: "reglements",
          record: { ...paiement, id: nouvelUuid(), pieceId },
        }),
      );
    },
    async repondreDevis() {
      throw new Error(MESSAGE_REPONSE_DEVIS_PRINCIPAL);
    },
  };
}
