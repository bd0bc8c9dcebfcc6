/** Layout of one table: primary key path, then its secondary indexes. */
export interface DispositionTable {
  nom: string;
  cle: string;
  index: string[];
}

/** System tables, declared before the module tables. */
export const TABLES_SYSTEME: readonly DispositionTable[] = [
  { nom: "comptes", cle: "id", index: ["identifiant", "role", "actif"] },
  { nom: "parametres", cle: "cle", index: [] },
  { nom: "journal", cle: "id", index: ["horodatage", "action", "cible"] },
  { nom: "meta", cle: "cle", index: [] },
  { nom: "formation", cle: "id", index: ["apprenant_id", "module_id", "etat"] },
];

/**
 * Commercial documents, their payments and the state of each numbering series. Added
 * with schema version 2: opening an older base creates them beside the others.
 */
export const TABLES_PIECES: readonly DispositionTable[] = [
  { nom: "pieces", cle: "id", index: ["numero", "etat", "pieceLiee", "cree_le"] },
  { nom: "reglements", cle: "id", index: ["pieceId"] },
  { nom: "numerotation", cle: "cle", index: [] },
];

/** Module table: `id`, the metadata indexes, then the first four list columns. */
export function dispositionTableModule(module: { table: string; colonnes: readonly string[] }): DispositionTable {
  const noms = ["cree_le", "est_exemple", "est_formation", ...module.colonnes.slice(0, 4)];
  const index = [...new Set(noms.filter((nom) => nom !== ""))];
  return { nom: module.table, cle: "id", index };
}

export function dispositionBase(
  modules: readonly { table: string; colonnes: readonly string[] }[],
): DispositionTable[] {
  return [...TABLES_SYSTEME, ...modules.map(dispositionTableModule), ...TABLES_PIECES];
}
