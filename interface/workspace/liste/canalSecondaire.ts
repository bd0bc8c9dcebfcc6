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
import { numeroLibre } from "./numeroLibre";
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

/** New records only: each `auto` reference number moves past those the device sees. */
function numerosLibres(module: DefinitionModule, fiche: Fiche, lignes: readonly Record<string, unknown>[]): Fiche {
  const resultat: Fiche = { ...fiche };
  for (const champ of module.champs) {
    if (!champ.auto || typeof fiche[champ.cle] !== "string") continue;
    const pris = new Set(lignes.map((l) => texteValeur(l[champ.cle])));
    resultat[champ.cle] = numeroLibre(String(fiche[champ.cle]), pris);
  }
  return resultat;
}

export function canalSecondaire(envoi: EnvoiLan): Canal {
  /**
   * `lot`: in a bulk import, the rows already sent; the snapshot is not read after each
   * one, so their numbers count as taken here.
   */
  const envoyer = async (
    module: DefinitionModule,
    fiche: Fiche,
    versionBase: number | null,
    lot?: readonly Record<string, unknown>[],
  ): Promise<ResultatEnregistrement> => {
    const maintenant = horloge.maintenantIso();
    const numerotee =
      versionBase === null ? numerosLibres(module, fiche, [...envoi.lire(module.table), ...(lot ?? [])]) : fiche;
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
    if (r.ok) return { ok: true, fiche: (r.record ?? record) as Fiche, message: r.horsLigne ? r.message : undefined };
    return { ok: false, message: r.message ?? "Action refusée par l'appareil maître.", conflit: r.conflit };
  };

  return {
    async lire(module) {
      return ordreChargement(envoi.lire(module.table).filter((f) => f.est_formation !== true) as Fiche[]);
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
    async importer(module, fiches, progression) {
      const envoyees: Fiche[] = [];
      let echec: string | undefined;
      try {
        for (const [rang, fiche] of fiches.entries()) {
          const r = await envoyer(module, fiche, null, envoyees);
          if (r.ok) envoyees.push(r.fiche);
          else echec = r.message;
          progression?.(rang + 1, fiches.length);
        }
      } catch (erreur) {
        echec = messageEchec("Import", erreur);
      }
      await envoi.rafraichir().catch(() => undefined);
      return echec === undefined ? { enregistrees: envoyees.length } : { enregistrees: envoyees.length, echec };
    },
  };
}
