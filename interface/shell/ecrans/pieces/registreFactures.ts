/**
 * The invoice ledger for the accountant: every issued invoice, deposit invoice and credit
 * note, in number order, with its totals, what was paid on it and what is left, as a
 * French-locale spreadsheet opens it.
 */
import { dateLisible } from "../../../core/pieces/format";
import { LIBELLES_STATUT } from "../../../core/pieces/statut";
import type { LignePieceSuivie } from "../../../core/pieces/suivi";
import { enregistrerFichier, texteVersBase64 } from "../../../hote";
import { TYPE_CSV, texteTableauCsv } from "../../../workspace/csv/exportCsv";

export const COLONNES_REGISTRE = [
  "Numéro",
  "Date",
  "Client",
  "Total HT",
  "TVA",
  "Total TTC",
  "Payé",
  "Solde",
  "Statut",
] as const;

export function texteRegistreFactures(lignes: readonly LignePieceSuivie[]): string {
  const factures = lignes
    .filter((l) => l.piece.figee !== null && l.piece.contenu.type !== "devis")
    .sort((a, b) => (a.piece.numero < b.piece.numero ? -1 : a.piece.numero > b.piece.numero ? 1 : 0));
  return texteTableauCsv(
    COLONNES_REGISTRE,
    factures.map(({ piece, paye, solde, statut }) => {
      const { totaux } = piece.figee!;
      return [
        piece.numero,
        dateLisible(piece.figee!.contenu.dateEmission),
        piece.figee!.contenu.client.nom,
        totaux.totalHt,
        totaux.totalTva,
        totaux.totalTtc,
        paye,
        solde,
        LIBELLES_STATUT[statut],
      ];
    }),
  );
}

/** "registre-factures-AAAA-MM-JJ.csv" */
export function nomFichierRegistre(aujourdhui: string): string {
  return `registre-factures-${aujourdhui}.csv`;
}

export async function exporterRegistreFactures(
  lignes: readonly LignePieceSuivie[],
  aujourdhui: string,
): Promise<{ ok: boolean; message: string }> {
  const r = await enregistrerFichier(
    nomFichierRegistre(aujourdhui),
    TYPE_CSV,
    texteVersBase64(texteRegistreFactures(lignes)),
    false,
  );
  return { ok: r.ok, message: r.ok ? `Registre des factures exporté. ${r.message}` : r.message };
}
