// Writes made while the principal could not be reached, kept in the preference store
// (they survive a reload and a closed tab) and sent again in order. The store is read at
// every operation and only the writes named are removed, so that writes queued meanwhile,
// by this tab or another, are never lost.
import { estObjet } from "../../core/stockage/types";
import { magasinParDefaut } from "../../ui/affichage/preferences";
import { TYPES_MUTATION, type MutationEnFile } from "./mutation";

export const CLE_FILE_HORS_LIGNE = "zivaro-wifi-offline-queue";

export interface MagasinFile {
  getItem(cle: string): string | null;
  setItem(cle: string, valeur: string): void;
}

function estMutation(v: unknown): v is MutationEnFile {
  return (
    estObjet(v) &&
    typeof v.op_uuid === "string" &&
    TYPES_MUTATION.includes(v.type as MutationEnFile["type"]) &&
    typeof v.table === "string" &&
    typeof v.identifiant === "string"
  );
}

export class FileHorsLigne {
  constructor(private readonly magasin: MagasinFile | null = magasinParDefaut()) {}

  /** The whole queue, oldest first; unreadable content counts as empty. */
  toutes(): MutationEnFile[] {
    try {
      const lu: unknown = JSON.parse(this.magasin?.getItem(CLE_FILE_HORS_LIGNE) ?? "[]");
      return Array.isArray(lu) ? lu.filter(estMutation) : [];
    } catch {
      return [];
    }
  }

  /** The writes of one person, the only ones their session may send. */
  de(identifiant: string): MutationEnFile[] {
    return this.toutes().filter((m) => m.identifiant === identifiant);
  }

  /** Queues a write at the end; an earlier copy of the same operation leaves its place. */
  ajouter(mutation: MutationEnFile): void {
    this.ecrire([...this.toutes().filter((m) => m.op_uuid !== mutation.op_uuid), mutation]);
  }

  /** Puts a write back before every other, as when it was first in line. */
  remettreEnTete(mutation: MutationEnFile): void {
    this.ecrire([mutation, ...this.toutes().filter((m) => m.op_uuid !== mutation.op_uuid)]);
  }

  /** Removes the operations named, as the store holds them now. */
  retirer(opUuids: Iterable<string>): void {
    const retires = new Set(opUuids);
    if (retires.size === 0) return;
    this.ecrire(this.toutes().filter((m) => !retires.has(m.op_uuid)));
  }

  private ecrire(file: MutationEnFile[]): void {
    try {
      this.magasin?.setItem(CLE_FILE_HORS_LIGNE, JSON.stringify(file));
    } catch {
      // A full or refused store keeps the queue it had.
    }
  }
}
