/** The plain content of a backup: identity, time, profile, the five tables whole, then the commercial documents. */
import { MODULES } from "../../core/catalogue";
import { APPLICATION } from "../../core/identite";
import { lirePiecesSauvegarde, ouvrirBase } from "../../core/stockage";
import type { Structure } from "../../profil";

export type ContenuSauvegarde = {
  application: string;
  exporte_le: string;
  structure: Structure;
} & Record<string, unknown>;

/**
 * Every record of the module tables, samples and training included, read in one
 * transaction so the five tables show the same moment. Members in the file's order.
 */
export async function lireContenuSauvegarde(structure: Structure, maintenant = new Date()): Promise<ContenuSauvegarde> {
  const base = await ouvrirBase();
  const tx = base.transaction(
    MODULES.map((m) => m.table),
    "readonly",
  );
  const tables = await Promise.all(MODULES.map((m) => tx.objectStore(m.table).getAll()));
  const contenu: ContenuSauvegarde = {
    application: APPLICATION.identifiantPaquet,
    exporte_le: maintenant.toISOString(),
    structure,
  };
  MODULES.forEach((m, i) => (contenu[m.table] = tables[i]));
  return { ...contenu, ...(await lirePiecesSauvegarde()) };
}
