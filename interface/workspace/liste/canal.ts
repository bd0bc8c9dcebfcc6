/**
 * Where the list reads and writes its records. On the principal: the record store. A
 * secondary device supplies its own channel (snapshot rows and LAN mutations).
 */
import type { DefinitionModule } from "../../core/catalogue/types";
import { texteErreur } from "../../core/erreurs";
import {
  ConflitEcriture,
  enregistrerFiche,
  lireTable,
  supprimerFiches,
  valeurPrise,
  type Fiche,
} from "../../core/stockage";
import type { ResultatEnregistrement } from "../contrat";
import { numeroLibreDans } from "./numeroLibre";
import { ordreChargement } from "./vueFiltree";

/** The ids actually removed and, when the request stopped part-way, the refusal. */
export interface ResultatSuppression {
  readonly supprimes: readonly string[];
  readonly refus?: string;
}

/** Rows saved by a bulk import and, when one failed, why. */
export interface ResultatImport {
  /** Saved, or queued offline on a collaborator's device. */
  readonly enregistrees: number;
  readonly echec?: string;
}

export interface Canal {
  /** The module's rows for the current mode, newest first; raises on failure. */
  lire(module: DefinitionModule): Promise<Fiche[]>;
  enregistrer(module: DefinitionModule, fiche: Fiche, versionBase: number | null): Promise<ResultatEnregistrement>;
  /** Raises when nothing could be removed. */
  supprimer(module: DefinitionModule, ids: readonly string[]): Promise<ResultatSuppression>;
  /** New records, in order; never raises. `progression` is told after each row. */
  importer(module: DefinitionModule, fiches: readonly Fiche[], progression?: Progression): Promise<ResultatImport>;
}

/**
 * The sentence for a failed action, not merely the error's text: our own errors (plain
 * `Error`) already carry a French sentence; a platform error is named by the failed action.
 */
export function messageEchec(action: string, erreur: unknown): string {
  const propre = erreur instanceof ConflitEcriture || (erreur instanceof Error && erreur.constructor === Error);
  if (propre && erreur.message) return erreur.message;
  return `${action} impossible : ${texteErreur(erreur)}`;
}

/** Rows handled so far, out of the whole file. */
export type Progression = (traitees: number, total: number) => void;

type LecteurTable = (table: string) => Promise<Fiche[]>;

/** New records only: each `auto` reference number moves past the numbers already in the table. */
async function numerosLibres(module: DefinitionModule, fiche: Fiche): Promise<Fiche> {
  const resultat: Fiche = { ...fiche };
  for (const champ of module.champs) {
    if (!champ.auto || typeof fiche[champ.cle] !== "string") continue;
    resultat[champ.cle] = await numeroLibreDans(String(fiche[champ.cle]), (candidat) =>
      valeurPrise(module.table, champ.cle, candidat),
    );
  }
  return resultat;
}

export function canalPrincipal(identifiant: string, formation: boolean, lire: LecteurTable = lireTable): Canal {
  const canal: Canal = {
    async lire(module) {
      const fiches = await lire(module.table);
      return ordreChargement(fiches.filter((f) => Boolean(f.est_formation) === formation));
    },
    async enregistrer(module, fiche, versionBase) {
      try {
        const numerotee = versionBase === null ? await numerosLibres(module, fiche) : fiche;
        const stockee = await enregistrerFiche(
          module.table,
          { ...numerotee, est_exemple: false },
          identifiant,
          formation,
          versionBase,
        );
        return { ok: true, fiche: stockee };
      } catch (erreur) {
        return { ok: false, message: messageEchec("Enregistrement", erreur) };
      }
    },
    async supprimer(module, ids) {
      await supprimerFiches(module.table, ids, identifiant, formation);
      return { supprimes: ids };
    },
    // The store refusing one row would refuse the next: the first failure stops the import.
    async importer(module, fiches, progression) {
      let enregistrees = 0;
      for (const fiche of fiches) {
        const r = await canal.enregistrer(module, fiche, null);
        if (!r.ok) return { enregistrees, echec: r.message };
        enregistrees++;
        progression?.(enregistrees, fiches.length);
      }
      return { enregistrees };
    },
  };
  return canal;
}
