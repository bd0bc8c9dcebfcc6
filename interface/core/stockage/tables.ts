import { TABLES_MODULES } from "../catalogue";

/** Refuses a table that is not one of the five module tables. */
export function verifierTableModule(table: string): void {
  if (!TABLES_MODULES.includes(table)) throw new Error(`La table « ${table} » n'est pas un registre connu.`);
}

/** The pieces and their payments: published to collaborators' devices beside the registers. */
export const TABLES_PIECES = ["pieces", "reglements"] as const;

/** The tables a collaborator's device reads and writes through the LAN server. */
export const TABLES_RELAYEES: readonly string[] = [...TABLES_MODULES, ...TABLES_PIECES];
