/** What the collaborator's client gives and takes: its state, the writes it is asked for and their outcome, the conflicts it reports. */
import type { Conflit } from "../../sync/types";
import type { MutationEnFile, Tables } from "./mutation";

/** A version conflict met by a write: settled in the conflict dialog. */
export interface ConflitWifi extends Conflit {
  readonly source: "wifi";
  /** The write as it was sent, put back in the queue when the conflict is postponed. */
  readonly mutation: MutationEnFile;
}

export function estConflitWifi(c: Conflit): c is ConflitWifi {
  return c.source === "wifi" && "mutation" in c;
}

/** Where LAN conflicts go: the conflict queue shown above every screen. */
export interface FileConflits {
  ajouter(conflit: ConflitWifi): void;
  /** Whether a conflict on this record waits for the user's choice. */
  enAttente(table: string, id: string): boolean;
}

/** A write asked by the module workspace. */
export interface Changement {
  type: "upsert" | "delete";
  table: string;
  record: Record<string, unknown> & { base_version?: number; id?: string };
}

export interface ResultatEnvoi {
  ok: boolean;
  horsLigne?: boolean;
  conflit?: boolean;
  record?: Record<string, unknown>;
  message?: string;
}

export interface EtatClient {
  token: string | null;
  compte: Record<string, unknown> | null;
  structure: unknown;
  tables: Tables;
  enLigne: boolean;
  enAttente: number;
  message: string;
  /** Goes up each time the tables change, so that open lists reload. */
  revision: number;
}
