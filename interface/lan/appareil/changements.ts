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

const RECUS_SANS_INDEX = 16;

/** Each id's first place. */
function indexDes(liste: readonly Record<string, unknown>[]): Map<string, number> {
  const places = new Map<string, number>();
  liste.forEach((f, i) => {
    if (!places.has(String(f.id))) places.set(String(f.id), i);
  });
  return places;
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
    const avant = base[table] ?? [];
    const liste = partis.size > 0 ? avant.filter((f) => !partis.has(String(f.id))) : avant.slice();
    // A read mostly brings a few records: one pass each, rather than an index of the whole table.
    const places = recus.length > RECUS_SANS_INDEX ? indexDes(liste) : null;
    for (const fiche of recus) {
      const id = String(fiche.id);
      const place = places ? (places.get(id) ?? -1) : liste.findIndex((f) => String(f.id) === id);
      if (place >= 0) {
        liste[place] = fiche;
      } else {
        liste.push(fiche);
        places?.set(id, liste.length - 1);
      }
    }
    tables[table] = liste;
  }
  return tables;
}
