/** The five business registers: fixed definitions, in catalogue order, and their look-ups. */

import { module1 } from './catalogue/module1';
import { module2 } from './catalogue/module2';
import { module3 } from './catalogue/module3';
import { module4 } from './catalogue/module4';
import { module5 } from './catalogue/module5';

export type TypeChamp = 'texte' | 'date' | 'select' | 'entier' | 'montant' | 'calcule' | 'statut' | 'textarea';

/** Field values of one record, by field key (the store adds its metadata beside them). */
export type ValeursFiche = Readonly<Record<string, unknown>>;

/** Initial value of a field in a new record; reads the clock only. */
export type RegleAuto = (maintenant?: Date) => string;

/** Value of a computed field from the record's other values. */
export type FormuleChamp = (valeurs: ValeursFiche) => number;

/** A KPI card's value from the records the list shows. */
export type FormuleIndicateur = (fiches: readonly ValeursFiche[]) => number;

export interface DefinitionChamp {
  readonly cle: string;
  readonly libelle: string;
  readonly type: TypeChamp;
  readonly obligatoire?: boolean;
  readonly court?: boolean;
  readonly auto?: RegleAuto;
  /** `select` and `statut` only; the first one is a new record's value. */
  readonly options?: readonly string[];
  /** `calcule` only. */
  readonly calcule?: FormuleChamp;
}

export interface DefinitionIndicateur {
  readonly libelle: string;
  readonly estMontant?: boolean;
  readonly formule: FormuleIndicateur;
}

export interface DefinitionDocument {
  readonly id: string;
  readonly nom: string;
  readonly format: 'A4';
  readonly signable: true;
}

export type SensTri = 'asc' | 'desc';

/** Sample values by field key; computed fields are absent and worked out when samples are generated. */
export type ExempleFiche = Readonly<Record<string, string | number>>;

export interface DefinitionModule {
  readonly id: string;
  readonly nom: string;
  readonly nomCourt: string;
  readonly icone: string;
  readonly table: string;
  readonly objetCentral: string;
  readonly champs: readonly DefinitionChamp[];
  /** List columns; the store indexes the first four. */
  readonly colonnes: readonly string[];
  readonly triDefaut: { readonly colonne: string; readonly sens: SensTri };
  readonly indicateurs: readonly DefinitionIndicateur[];
  readonly documents: readonly DefinitionDocument[];
  readonly parametres: readonly never[];
  readonly exemples: readonly ExempleFiche[];
}

/** The catalogue, in catalogue order: menus, sample generation, backups, packets and snapshots follow it. */
export const MODULES: readonly DefinitionModule[] = [module1, module2, module3, module4, module5];

/** Module by identifier; an unknown identifier gives the first module. */
export function moduleParId(id: string | null | undefined): DefinitionModule {
  return MODULES.find((m) => m.id === id) ?? (MODULES[0] as DefinitionModule);
}

/** Module whose records live in the given table, if any. */
export function moduleParTable(table: string): DefinitionModule | undefined {
  return MODULES.find((m) => m.table === table);
}

/** Field of a module by key, if any. */
export function champParCle(module: DefinitionModule, cle: string): DefinitionChamp | undefined {
  return module.champs.find((c) => c.cle === cle);
}

/** Names of the five module tables, in catalogue order. */
export const TABLES_MODULES: readonly string[] = MODULES.map((m) => m.table);
