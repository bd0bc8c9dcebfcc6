// A write of a secondary device as the LAN server takes it, and how queued writes are
// laid over the tables last read so that the user sees them while they wait.
import { TABLES_RELAYEES } from "../../core/stockage/tables";
import { estObjet } from "../../core/stockage/types";

/**
 * "emettre" asks the principal to issue the draft `id` as it was at `version`;
 * "paiement" records a payment (`record`) on an issued invoice.
 */
export type TypeMutation = "upsert" | "delete" | "emettre" | "paiement";
export const TYPES_MUTATION: readonly TypeMutation[] = ["upsert", "delete", "emettre", "paiement"];

export interface MutationWifi {
  op_uuid: string;
  type: TypeMutation;
  table: string;
  record?: Record<string, unknown>;
  id?: string;
  base_version?: number;
  version?: number;
  cree_le: string;
}

/** A queued write remembers who made it: it is sent again only under that person's session. */
export interface MutationEnFile extends MutationWifi {
  identifiant: string;
}

export type Tables = Record<string, Record<string, unknown>[]>;

/** The id a mutation acts on. */
export function idMutation(m: MutationWifi): string {
  return m.type === "delete" || m.type === "emettre" ? String(m.id ?? "") : String(m.record?.id ?? "");
}

/** The body sent to the server: the queue's own members left out, and members without a value. */
export function corpsMutation(m: MutationWifi, force: boolean): string {
  const { op_uuid, type, table, record, id, base_version, version, cree_le } = m;
  return JSON.stringify({ op_uuid, type, table, record, id, base_version, version, cree_le, force });
}

/**
 * Applies one write to tables in memory: an upsert or a payment replaces by id or goes
 * first, a delete removes, an issue request marks the draft as waiting for its number.
 */
export function appliquerAuxTables(tables: Tables, m: MutationWifi): void {
  const liste = tables[m.table] ?? (tables[m.table] = []);
  const id = idMutation(m);
  if (m.type === "emettre") {
    tables[m.table] = liste.map((f) =>
      f.id === id && f.etat === "brouillon" && f.version === m.version ? { ...f, emissionDemandee: m.version } : f,
    );
    return;
  }
  if (m.type === "delete") {
    tables[m.table] = liste.filter((f) => f.id !== id);
    return;
  }
  if (!m.record) return;
  const i = liste.findIndex((f) => f.id === id);
  if (i >= 0) liste[i] = m.record;
  else liste.unshift(m.record);
}

/** The relayed tables of a snapshot, records only (an absent table empty). */
export function tablesRecues(recues: unknown): Tables {
  const source = estObjet(recues) ? recues : {};
  const tables: Tables = {};
  for (const table of TABLES_RELAYEES) {
    const liste = source[table];
    tables[table] = Array.isArray(liste) ? liste.filter(estObjet) : [];
  }
  return tables;
}

/**
 * The tables read from the server with the queued writes laid over them. Only the
 * tables a queued write touches are copied: the others stay the server's own arrays,
 * so that what shows them is not worked out again.
 */
export function tablesAvecFile(recues: Tables, file: readonly MutationWifi[]): Tables {
  const tables: Tables = { ...recues };
  const copiees = new Set<string>();
  for (const m of file) {
    if (!copiees.has(m.table)) {
      tables[m.table] = [...(tables[m.table] ?? [])];
      copiees.add(m.table);
    }
    appliquerAuxTables(tables, m);
  }
  return tables;
}
