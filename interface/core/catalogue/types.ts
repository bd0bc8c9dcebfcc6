/** What a register and its fields are made of: the shapes every catalogue entry follows. */

export type TypeChamp = "texte" | "date" | "select" | "entier" | "montant" | "calcule" | "statut" | "textarea";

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
  readonly format: "A4";
  readonly signable: true;
}

export type SensTri = "asc" | "desc";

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
