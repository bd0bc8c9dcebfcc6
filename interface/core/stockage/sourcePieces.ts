/**
 * Where the pieces screen reads and writes. On the principal: this store, which hands out
 * the numbers. A collaborator's device supplies its own source (the LAN snapshot and
 * writes to the principal), where an issue is a request the principal answers later.
 */
import { clients } from "../catalogue/clients";
import type { Piece } from "../pieces/piece";
import type { Paiement } from "../pieces/types";
import { ecouterEcritures } from "./ecritures";
import { lireTable } from "./lectures";
import { enregistrerPaiement, lireReglements, type Reglement } from "./paiementsPieces";
import {
  emettrePiece,
  enregistrerBrouillon,
  lirePieces,
  repondreDevis,
  supprimerBrouillon,
  type Brouillon,
  type DemandeEmission,
} from "./pieces";
import type { Fiche } from "./types";

export interface DonneesPieces {
  pieces: Piece[];
  reglements: Reglement[];
}

/** An issue done here, or asked of the principal and waiting for its number. */
export interface ResultatEmission {
  piece: Piece;
  enAttente: boolean;
}

export interface SourcePieces {
  /** Numbers come from elsewhere: an issue waits, quote answers stay with the principal. */
  readonly distante: boolean;
  lire(): Promise<DonneesPieces>;
  /** Calls back when the pieces or their payments may have changed; answers the unsubscribe. */
  ecouter(changement: () => void): () => void;
  lireClients(): Promise<Fiche[]>;
  enregistrerBrouillon(
    brouillon: Brouillon,
    utilisateur: string,
    formation: boolean,
    versionBase: number | null,
  ): Promise<Piece>;
  supprimerBrouillon(id: string, utilisateur: string): Promise<void>;
  emettre(demande: DemandeEmission, utilisateur: string): Promise<ResultatEmission>;
  enregistrerPaiement(pieceId: string, paiement: Omit<Paiement, "id">, utilisateur: string): Promise<void>;
  repondreDevis(id: string, reponse: "acceptee" | "refusee", utilisateur: string): Promise<void>;
}

export const sourcePiecesLocale: SourcePieces = {
  distante: false,
  async lire() {
    const [pieces, reglements] = await Promise.all([lirePieces(), lireReglements()]);
    return { pieces, reglements };
  },
  ecouter: (changement) =>
    ecouterEcritures((tables) => {
      if (tables.some((t) => t === "pieces" || t === "reglements")) changement();
    }),
  lireClients: () => lireTable(clients.table),
  enregistrerBrouillon,
  supprimerBrouillon,
  emettre: async (demande, utilisateur) => ({ piece: await emettrePiece(demande, utilisateur), enAttente: false }),
  enregistrerPaiement: async (pieceId, paiement, utilisateur) => {
    await enregistrerPaiement(pieceId, paiement, utilisateur);
  },
  repondreDevis: async (id, reponse, utilisateur) => {
    await repondreDevis(id, reponse, utilisateur);
  },
};
