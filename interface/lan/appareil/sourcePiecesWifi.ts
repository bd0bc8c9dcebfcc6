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
      const record = {
        id,
        contenu: brouillon.contenu,
        pieceLiee: brouillon.pieceLiee ?? "",
        origine: brouillon.origine ?? null,
      };
      const r = verifier(
        await client.envoyerOperation({
          type: "upsert",
          table: "pieces",
          record,
          ...(versionBase === null ? {} : { base_version: versionBase }),
        }),
      );
      if (r.record && !r.horsLigne) return r.record as unknown as Piece;
      // Queued while out of reach: the draft as it will be once the principal has it.
      const maintenant = horloge.maintenantIso();
      const avant = pieces().find((p) => p.id === id);
      return {
        ...record,
        etat: "brouillon",
        numero: "",
        version: (versionBase ?? 0) + 1,
        cree_le: avant?.cree_le ?? maintenant,
        modifie_le: maintenant,
        figee: null,
        versionEmission: 0,
        est_formation: false,
      };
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
