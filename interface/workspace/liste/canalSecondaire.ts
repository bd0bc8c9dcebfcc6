/**
 * The channel of a collaborator's device: rows from the last LAN snapshot (queued writes
 * laid over them), writes sent to the principal as mutations. The device has no store
 * of its own; the sender is the LAN client's.
 */
import type { DefinitionModule } from "../../core/catalogue/types";
import { nouvelUuid, type Fiche } from "../../core/stockage";
import { horloge } from "../../core/stockage/horloge";
import type { ResultatEnregistrement } from "../contrat";
import { messageEchec, type Canal } from "./canal";
import { ReserveNumeros } from "./numeroLibre";
import { ordreChargement } from "./vueFiltree";
import { texteValeur } from "../../core/texteValeur";

export interface ResultatEnvoiLan {
  ok: boolean;
  horsLigne?: boolean;
  conflit?: boolean;
  record?: Record<string, unknown>;
  message?: string;
}

export interface EnvoiLan {
  /** The rows of a register as the device sees them now. */
  lire(table: string): readonly Record<string, unknown>[];
  envoyer(
    changement: { type: "upsert" | "delete"; table: string; record: Record<string, unknown> },
    options?: { rafraichir?: boolean },
  ): Promise<ResultatEnvoiLan>;
  /** One read of the snapshot after a bulk action. */
  rafraichir(): Promise<void>;
}

/** For each field drawn by a rule, the values the device sees taken, read once. */
function reservesVues(
  module: DefinitionModule,
  lignes: readonly Record<string, unknown>[],
): Map<string, ReserveNumeros> {
  return new Map(
    module.champs
      .filter((c) => c.auto)
      .map((c) => [c.cle, new ReserveNumeros(lignes.map((l) => texteValeur(l[c.cle])))]),
  );
}

/** New records only: each `auto` reference number moves past those taken. */
function numerosLibres(fiche: Fiche, reserves: ReadonlyMap<string, ReserveNumeros>): Fiche {
  const resultat: Fiche = { ...fiche };
  for (const [cle, reserve] of reserves) {
    if (typeof fiche[cle] === "string") resultat[cle] = reserve.prendre(fiche[cle]);
  }
  return resultat;
}

export function canalSecondaire(envoi: EnvoiLan): Canal {
  /** Rows worked out per table as read: the client keeps a table's array while nothing in it changes. */
  const deja = new WeakMap<readonly Record<string, unknown>[], Fiche[]>();
  /**
   * `lot`: in a bulk import, the numbers taken, worked out once from the snapshot: it is not
   * read after each row, and each row's number is taken as it is handed out.
   */
  const envoyer = async (
    module: DefinitionModule,
    fiche: Fiche,
    versionBase: number | null,
    lot?: ReadonlyMap<string, ReserveNumeros>,
  ): Promise<ResultatEnregistrement> => {
    const maintenant = horloge.maintenantIso();
    const numerotee =
      versionBase === null ? numerosLibres(fiche, lot ?? reservesVues(module, envoi.lire(module.table))) : fiche;
    // A record saved from the form carries no operation id: each save is a new operation.
    const record = {
      ...numerotee,
      id: numerotee.id || nouvelUuid(),
      op_uuid: nouvelUuid(),
      version_enregistrement: (versionBase ?? 0) + 1,
      cree_le: numerotee.cree_le || maintenant,
      modifie_le: maintenant,
      est_formation: false,
      est_exemple: false,
    };
    const r = await envoi.envoyer(
      {
        type: "upsert",
        table: module.table,
        record: versionBase === null ? record : { ...record, base_version: versionBase },
      },
      lot ? { rafraichir: false } : undefined,
    );
    if (r.ok) {
      const fiche = (r.record ?? record) as Fiche;
      return r.horsLigne ? { ok: true, fiche, message: r.message, enAttente: true } : { ok: true, fiche };
    }
    // A refused row's numbers stay free for the next one.
    for (const [cle, reserve] of lot ?? []) reserve.rendre(texteValeur(numerotee[cle]));
    return { ok: false, message: r.message ?? "Action refusée par l'appareil maître.", conflit: r.conflit };
  };

  return {
    async lire(module) {
      const lues = envoi.lire(module.table);
      // A table the last read left unchanged (a change elsewhere) gives the same rows: nothing to redraw.
      let fiches = deja.get(lues);
      if (!fiches) deja.set(lues, (fiches = ordreChargement(lues.filter((f) => f.est_formation !== true) as Fiche[])));
      return fiches;
    },
    enregistrer: (module, fiche, versionBase) => envoyer(module, fiche, versionBase),
    async supprimer(module, ids) {
      const supprimes: string[] = [];
      let refus: string | undefined;
      for (const id of ids) {
        const r = await envoi.envoyer({ type: "delete", table: module.table, record: { id } }, { rafraichir: false });
        if (!r.ok) {
          refus = r.message ?? "Action refusée par l'appareil maître.";
          break;
        }
        supprimes.push(id);
      }
      await envoi.rafraichir();
      if (supprimes.length === 0 && refus) throw new Error(refus);
      return { supprimes, refus };
    },
    // A row the principal refuses is not counted and the next is sent; one snapshot read at the end.
    async importer(module, fiches, progression, arret) {
      let envoyees = 0;
      let echec: string | undefined;
      let annulee = false;
      try {
        const lot = reservesVues(module, envoi.lire(module.table));
        for (const [rang, fiche] of fiches.entries()) {
          if (arret?.aborted) {
            annulee = true;
            break;
          }
          const r = await envoyer(module, fiche, null, lot);
          if (r.ok) envoyees++;
          else echec = r.message;
          progression?.(rang + 1, fiches.length);
        }
      } catch (erreur) {
        echec = messageEchec("Import", erreur);
      }
      await envoi.rafraichir().catch(() => undefined);
      return { enregistrees: envoyees, ...(echec === undefined ? {} : { echec }), ...(annulee ? { annulee } : {}) };
    },
  };
}
