/**
 * A payment sent by a collaborator's device that the principal did not record, noted on
 * its piece: the device's write is gone once pulled, and this note is how the device
 * learns why the payment it entered is not there.
 */
import { formaterMontantPiece } from "./format";

export interface RefusPaiement {
  /** The payment's id, as the device made it: the same payment sent twice is noted once. */
  id: string;
  /** What the device asked for; none when it was not a number. */
  montant: number | null;
  raison: string;
}

/** The most recent refusals a piece keeps; older ones remain in the journal. */
export const MAX_REFUS_PAIEMENT = 5;

/** `refus` added to those a piece holds, a repeat replacing the earlier note, the oldest dropped past the bound. */
export function ajouterRefusPaiement(
  liste: readonly RefusPaiement[] | undefined,
  refus: RefusPaiement,
): RefusPaiement[] {
  return [...(liste ?? []).filter((r) => r.id !== refus.id), refus].slice(-MAX_REFUS_PAIEMENT);
}

export function texteRefusPaiement(refus: RefusPaiement, devise: string): string {
  const montant = refus.montant === null ? "" : ` de ${formaterMontantPiece(refus.montant, devise)}`;
  return `Paiement${montant} refusé par le poste principal : ${refus.raison}`;
}
