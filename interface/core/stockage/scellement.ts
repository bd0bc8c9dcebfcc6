/**
 * The journal lines that seal an issued piece to its digest: its issue on this machine,
 * or its arrival here from the machine that issued it (a packet, a restored backup).
 */
import type { EntreeJournal } from "../chaineJournal";
import type { Piece } from "../pieces/piece";
import type { TransactionEcriture } from "./base";
import { ajouterJournalDans } from "./journal";

export const ACTION_RECEPTION_PIECE = "RECEPTION_PIECE";
const SCELLEMENT = new Set(["EMISSION_PIECE", "EMISSION_AVOIR", ACTION_RECEPTION_PIECE]);
const EMPREINTE = /(?:^|;)empreinte=([0-9a-f]{64})(?:;|$)/;

/** The number and digest a line seals, or null for any other line. */
export function scellementDe(entree: Pick<EntreeJournal, "action" | "cible" | "details">): {
  numero: string;
  empreinte: string;
} | null {
  if (!SCELLEMENT.has(entree.action)) return null;
  const empreinte = EMPREINTE.exec(entree.details)?.[1];
  return empreinte ? { numero: entree.cible.slice("pieces:".length), empreinte } : null;
}

/** Seals an issued piece that came from elsewhere, as received (`source`: where from). */
export function scellerReceptionDans(
  tx: TransactionEcriture,
  utilisateur: string,
  piece: Piece & { figee: NonNullable<Piece["figee"]> },
  source: string,
): Promise<unknown> {
  return ajouterJournalDans(
    tx,
    utilisateur,
    ACTION_RECEPTION_PIECE,
    `pieces:${piece.numero}`,
    `type=${piece.contenu.type};ttc=${piece.figee.totaux.totalTtc};empreinte=${piece.figee.empreinte};source=${source}`,
  );
}
