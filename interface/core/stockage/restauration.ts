import { MODULES } from "../catalogue";
import { fixerFormationDans } from "./comptesFormation";
import { ajouterJournalDans } from "./journal";
import { dansTransaction } from "./base";
import { ecrireTous } from "./lot";
import { TABLES_PIECES_SAUVEGARDE, piecesDeSauvegarde, restaurerPiecesDans } from "./piecesSauvegarde";
import { estObjet } from "./types";

export interface ResultatRestauration {
  tablesRestaurees: number;
  lignesRestaurees: number;
  structure: Record<string, unknown> | null;
}

/**
 * Replaces the module tables that the backup content holds as lists, with
 * their records unchanged, and stores its company profile. Every table, the
 * profile, the journal line and the tables' training counts share one transaction: a restore happens
 * whole or leaves the base as it was. Accounts, metadata, training results
 * and the journal's past lines are not touched.
 */
export async function restaurerBase(contenu: unknown, utilisateur: string): Promise<ResultatRestauration> {
  const source = estObjet(contenu) ? contenu : {};
  const listes = MODULES.flatMap((module) => {
    const liste = source[module.table];
    return Array.isArray(liste) ? [{ table: module.table, fiches: liste as unknown[] }] : [];
  });
  const structure = estObjet(source.structure) ? source.structure : null;
  const pieces = piecesDeSauvegarde(source);
  const tables = [
    ...listes.map((l) => l.table),
    ...(structure ? ["parametres"] : []),
    ...(pieces ? TABLES_PIECES_SAUVEGARDE : []),
    "journal",
    "meta",
  ];

  return dansTransaction(tables, async (tx) => {
    let lignes = 0;
    for (const { table, fiches } of listes) {
      const magasin = tx.objectStore(table);
      await magasin.clear();
      await ecrireTous(magasin, fiches);
      lignes += fiches.length;
    }
    await fixerFormationDans(tx, listes);
    if (pieces) await restaurerPiecesDans(tx, pieces, utilisateur);
    if (structure) await tx.objectStore("parametres").put({ cle: "structure", valeur: structure });
    await ajouterJournalDans(
      tx,
      utilisateur,
      "RESTAURATION_SAUVEGARDE",
      "base_locale",
      `tables=${listes.length};lignes=${lignes}` + (pieces ? `;pieces=${pieces.pieces!.length}` : ""),
    );
    return { tablesRestaurees: listes.length, lignesRestaurees: lignes, structure };
  });
}
