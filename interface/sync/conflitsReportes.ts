// The devices' writes the owner set aside with "Reporter", kept under one metadata key:
// the LAN server forgot them once pulled, so this store is their only copy until the
// owner settles them. Read back at start; a settlement removes its own in its transaction.
import { dansTransaction, lireMeta, type TransactionEcriture } from "../core/stockage";
import { estObjet } from "../core/stockage/types";
import type { Conflit, FicheEchangee } from "./types";

export const CLE_CONFLITS_REPORTES = "conflits_reportes";

const cle = (c: Conflit) => `${c.table}|${c.id}`;

const estFiche = (v: unknown): v is FicheEchangee => estObjet(v) && typeof v.id === "string";

/** The stored list; an entry of the wrong shape is left out rather than shown broken. */
export function lireConflitsDe(valeur: unknown): Conflit[] {
  if (!Array.isArray(valeur)) return [];
  const conflits: Conflit[] = [];
  for (const c of valeur) {
    if (!estObjet(c) || typeof c.table !== "string" || typeof c.id !== "string") continue;
    if (!estFiche(c.local) || !estFiche(c.distant) || c.source !== "appareil") continue;
    if (c.supprime !== undefined && c.supprime !== "local" && c.supprime !== "distant") continue;
    conflits.push({
      table: c.table,
      id: c.id,
      local: c.local,
      distant: c.distant,
      source: "appareil",
      ...(c.supprime !== undefined && { supprime: c.supprime }),
      ...(typeof c.origine === "string" && { origine: c.origine }),
    });
  }
  return conflits;
}

async function lireDans(tx: TransactionEcriture): Promise<Conflit[]> {
  const enregistrement = (await tx.objectStore("meta").get(CLE_CONFLITS_REPORTES)) as { valeur?: unknown } | undefined;
  return lireConflitsDe(enregistrement?.valeur);
}

export async function lireConflitsReportes(): Promise<Conflit[]> {
  return lireConflitsDe(await lireMeta(CLE_CONFLITS_REPORTES));
}

/** Keeps `conflits`, a newer copy taking the place of one stored for the same record. */
export function garderConflitsReportes(conflits: readonly Conflit[]): Promise<void> {
  return dansTransaction(["meta"], async (tx) => {
    const nouveaux = new Set(conflits.map(cle));
    const gardes = await lireDans(tx);
    const liste = [...gardes.filter((c) => !nouveaux.has(cle(c))), ...conflits];
    await tx.objectStore("meta").put({ cle: CLE_CONFLITS_REPORTES, valeur: liste });
  });
}

/**
 * Inside a settlement's transaction: the settled conflict no longer waits, or, when the
 * record changed meanwhile and it was rebuilt, its rebuilt copy waits in its place.
 */
export async function solderConflitReporteDans(
  tx: TransactionEcriture,
  conflit: Conflit,
  remplacant?: Conflit,
): Promise<void> {
  const gardes = await lireDans(tx);
  const i = gardes.findIndex((c) => c.source === conflit.source && cle(c) === cle(conflit));
  if (i < 0) return;
  const liste = remplacant ? gardes.map((c, j) => (j === i ? remplacant : c)) : gardes.filter((_, j) => j !== i);
  await tx.objectStore("meta").put({ cle: CLE_CONFLITS_REPORTES, valeur: liste });
}
