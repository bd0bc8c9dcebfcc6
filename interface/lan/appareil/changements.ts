// The server's answer to "what changed since my last read": the current state of each
// record written since, by table, and the ids of those deleted. Laid over the tables
// read before, it gives what a whole read would: a changed record keeps its place, a
// new one goes last (where the server appends it), a deleted one leaves.
import { estObjet } from "../../core/stockage/types";
import { TABLES_RELAYEES } from "../../core/stockage/tables";
import type { Tables } from "./mutation";

function listeDe(groupe: unknown, table: string): unknown[] {
  const liste = estObjet(groupe) ? groupe[table] : undefined;
  return Array.isArray(liste) ? liste : [];
}

/** `base` with `changements` laid over it; tables nothing changed keep their arrays. */
export function appliquerChangements(base: Tables, changements: unknown): Tables {
  const modifies = estObjet(changements) ? changements.modifies : undefined;
  const supprimes = estObjet(changements) ? changements.supprimes : undefined;
  const tables: Tables = { ...base };
  for (const table of TABLES_RELAYEES) {
    const recus = listeDe(modifies, table).filter(estObjet);
    const partis = new Set(listeDe(supprimes, table).map(String));
    if (recus.length === 0 && partis.size === 0) continue;
    const liste = (base[table] ?? []).filter((f) => !partis.has(String(f.id)));
    const places = new Map<string, number>();
    liste.forEach((f, i) => {
      if (!places.has(String(f.id))) places.set(String(f.id), i);
    });
    for (const fiche of recus) {
      const id = String(fiche.id);
      const place = places.get(id);
      if (place === undefined) places.set(id, liste.push(fiche) - 1);
      else liste[place] = fiche;
    }
    tables[table] = liste;
  }
  return tables;
}
