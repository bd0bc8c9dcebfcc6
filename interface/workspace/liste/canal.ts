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
  valeursCommencantPar,
  type Fiche,
} from "../../core/stockage";
import type { ResultatEnregistrement } from "../contrat";
import { ReserveNumeros, prefixeNumero } from "./numeroLibre";
import { ordreChargement } from "./vueFiltree";

/** The ids actually removed and, when the request stopped part-way, the refusal. */
export interface ResultatSuppression {
  readonly supprimes: readonly string[];
  readonly refus?: string;
}

/** Rows saved by a bulk import and, when one failed, why; `annulee` when the user stopped it. */
export interface ResultatImport {
  /** Saved, or queued offline on a collaborator's device. */
  readonly enregistrees: number;
  readonly echec?: string;
  readonly annulee?: boolean;
}

export interface Canal {
  /** The module's rows for the current mode, newest first; raises on failure. */
  lire(module: DefinitionModule): Promise<Fiche[]>;
  enregistrer(module: DefinitionModule, fiche: Fiche, versionBase: number | null): Promise<ResultatEnregistrement>;
  /** Raises when nothing could be removed. */
  supprimer(module: DefinitionModule, ids: readonly string[]): Promise<ResultatSuppression>;
  /**
   * New records, in order; never raises. `progression` is told after each row; once
   * `arret` is aborted no further row is saved, and those saved stay.
   */
  importer(
    module: DefinitionModule,
    fiches: readonly Fiche[],
    progression?: Progression,
    arret?: AbortSignal,
  ): Promise<ResultatImport>;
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

/** The fields whose new value is a drawn reference number. */
const champsNumerotes = (module: DefinitionModule) => module.champs.filter((c) => c.auto);

/**
 * The numbers already taken in the table under the prefixes the rows drew, one read per
 * field and prefix, whatever the register's size.
 */
async function reserves(module: DefinitionModule, fiches: readonly Fiche[]): Promise<Map<string, ReserveNumeros>> {
  const parChamp = new Map<string, ReserveNumeros>();
  for (const champ of champsNumerotes(module)) {
    const prefixes = new Set(fiches.map((f) => prefixeNumero(String(f[champ.cle] ?? ""))).filter((p) => p !== null));
    const pris = await Promise.all([...prefixes].map((p) => valeursCommencantPar(module.table, champ.cle, p)));
    parChamp.set(champ.cle, new ReserveNumeros(pris.flat()));
  }
  return parChamp;
}

function numeroter(fiche: Fiche, parChamp: ReadonlyMap<string, ReserveNumeros>): Fiche {
  const resultat: Fiche = { ...fiche };
  for (const [cle, reserve] of parChamp) {
    if (typeof fiche[cle] === "string") resultat[cle] = reserve.prendre(fiche[cle]);
  }
  return resultat;
}

/**
 * A new record: each drawn reference number moves past those in the table. One look-up
 * when the number is free; the taken ones of its prefix read once when it is not.
 */
async function numerosLibres(module: DefinitionModule, fiche: Fiche): Promise<Fiche> {
  const pris = await Promise.all(
    champsNumerotes(module).map(async (c) => {
      const v = fiche[c.cle];
      return typeof v === "string" && prefixeNumero(v) !== null && (await valeurPrise(module.table, c.cle, v));
    }),
  );
  return pris.some(Boolean) ? numeroter(fiche, await reserves(module, [fiche])) : fiche;
}

export function canalPrincipal(identifiant: string, formation: boolean, lire: LecteurTable = lireTable): Canal {
  const sauver = (module: DefinitionModule, fiche: Fiche, versionBase: number | null) =>
    enregistrerFiche(module.table, { ...fiche, est_exemple: false }, identifiant, formation, versionBase);
  const canal: Canal = {
    async lire(module) {
      const fiches = await lire(module.table);
      return ordreChargement(fiches.filter((f) => Boolean(f.est_formation) === formation));
    },
    async enregistrer(module, fiche, versionBase) {
      try {
        return {
          ok: true,
          fiche: await sauver(module, versionBase === null ? await numerosLibres(module, fiche) : fiche, versionBase),
        };
      } catch (erreur) {
        return { ok: false, message: messageEchec("Enregistrement", erreur) };
      }
    },
    async supprimer(module, ids) {
      await supprimerFiches(module.table, ids, identifiant, formation);
      return { supprimes: ids };
    },
    // The numbers of the whole file are worked out first, in memory; the store refusing one
    // row would refuse the next: the first failure stops the import.
    async importer(module, fiches, progression, arret) {
      let enregistrees = 0;
      try {
        const parChamp = await reserves(module, fiches);
        for (const fiche of fiches) {
          if (arret?.aborted) return { enregistrees, annulee: true };
          await sauver(module, numeroter(fiche, parChamp), null);
          enregistrees++;
          progression?.(enregistrees, fiches.length);
        }
      } catch (erreur) {
        return { enregistrees, echec: messageEchec("Enregistrement", erreur) };
      }
      return { enregistrees };
    },
  };
  return canal;
}
