// What changed in the store since the last publication to the LAN server, as the commits
// tell it: the records by table and id, and which of the small members (accounts,
// invitations, tombstones, profile) must go again. A register or piece table written
// whole (a restore, an import, unknown keys) calls for the whole copy.
import { CLE_TOMBSTONES } from "../../core/stockage";
import { clesDe, type ClesEcrites } from "../../core/stockage/ecritures";
import { TABLES_RELAYEES } from "../../core/stockage/tables";
import { CLE_STRUCTURE } from "../../profil/structure";
import { CLE_INVITATIONS } from "../../security/equipe/listeInvitations";

/** One publication's worth of changes. */
export interface LotChangements {
  /** A relayed table changed in a way only the whole copy carries. */
  entier: boolean;
  fiches: ReadonlyMap<string, ReadonlySet<string>>;
  comptes: boolean;
  invitations: boolean;
  tombstones: boolean;
  structure: boolean;
}

const lotVide = (): LotChangements => ({
  entier: false,
  fiches: new Map(),
  comptes: false,
  invitations: false,
  tombstones: false,
  structure: false,
});

export class ChangementsEnAttente {
  private lot = lotVide();

  get entier(): boolean {
    return this.lot.entier;
  }

  get vide(): boolean {
    const l = this.lot;
    return !l.entier && l.fiches.size === 0 && !l.comptes && !l.invitations && !l.tombstones && !l.structure;
  }

  /** A commit's stores and keys; answers whether it changed anything the server holds. */
  noter(tables: readonly string[], cles: ClesEcrites): boolean {
    const l = this.lot;
    let utile = false;
    for (const table of tables) {
      const ecrites = clesDe(cles, table);
      const touchee = (cle: string) => ecrites === null || ecrites.has(cle);
      if (ecrites !== null && ecrites.size === 0) continue;
      if (TABLES_RELAYEES.includes(table)) {
        if (ecrites === null) l.entier = true;
        else for (const id of ecrites) this.noterFiche(table, id);
        utile = true;
      } else if (table === "comptes") {
        l.comptes = utile = true;
      } else if (table === "meta" && (touchee(CLE_INVITATIONS) || touchee(CLE_TOMBSTONES))) {
        l.invitations ||= touchee(CLE_INVITATIONS);
        l.tombstones ||= touchee(CLE_TOMBSTONES);
        utile = true;
      } else if (table === "parametres" && touchee(CLE_STRUCTURE)) {
        l.structure = utile = true;
      }
    }
    return utile;
  }

  /**
   * A record the server's copy may hold otherwise than this store: one a device wrote
   * there, which this store may have refused or set aside as a conflict.
   */
  noterFiche(table: string, id: string): void {
    if (!TABLES_RELAYEES.includes(table) || id === "") return;
    const fiches = this.lot.fiches as Map<string, Set<string>>;
    (fiches.get(table) ?? fiches.set(table, new Set()).get(table)!).add(id);
  }

  /** Hands over what waits and starts afresh. */
  prendre(): LotChangements {
    const lot = this.lot;
    this.lot = lotVide();
    return lot;
  }
}
