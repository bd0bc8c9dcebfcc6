/** A module record: field values by key plus the store's metadata. */
export interface Fiche {
  [cle: string]: unknown;
  id: string;
  op_uuid: string;
  version_enregistrement: number;
  cree_le: string;
  modifie_le: string;
  est_formation: boolean;
  est_exemple?: boolean;
}

/** Reads one table; on a secondary device, the tables of the last LAN snapshot. */
export type LecteurTable = (table: string) => Promise<readonly unknown[]> | readonly unknown[];

/** Trace of a deleted record, propagated by packets and the LAN snapshot. */
export interface Tombstone {
  table: string;
  id: string;
  deleted_at: string;
  deleted_by: string;
}

export function estObjet(valeur: unknown): valeur is Record<string, unknown> {
  return typeof valeur === "object" && valeur !== null && !Array.isArray(valeur);
}
