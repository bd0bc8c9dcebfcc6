/** The plain content of a backup: identity, time, profile, the five tables whole, then the commercial documents. */
import { MODULES } from "../../core/catalogue";
import { APPLICATION } from "../../core/identite";
import { lirePiecesSauvegarde, ouvrirBase } from "../../core/stockage";
import type { Structure } from "../../profil";

export type ContenuSauvegarde = {
  application: string;
  exporte_le: string;
  /** The machine the backup was made on, shown before a restore; older backups lack it. */
  appareil: string;
  structure: Structure;
} & Record<string, unknown>;

/** A short name of this machine, from the browser engine's platform text. */
export function appareilCourant(agent = globalThis.navigator?.userAgent ?? ""): string {
  if (/Android/i.test(agent)) return "Appareil Android";
  if (/Windows/i.test(agent)) return "Ordinateur Windows";
  if (/Mac/i.test(agent)) return "Ordinateur Mac";
  if (/Linux/i.test(agent)) return "Ordinateur Linux";
  return "Appareil non identifié";
}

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
    appareil: appareilCourant(),
    structure,
  };
  MODULES.forEach((m, i) => (contenu[m.table] = tables[i]));
  return { ...contenu, ...(await lirePiecesSauvegarde()) };
}
