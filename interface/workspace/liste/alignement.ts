/** The alignment toolbar's rules: what a pressed value changes and what the toolbar shows. */
import {
  LIGNE_ENTETE,
  reglageCellule,
  reglerCellule,
  reglerColonne,
  reglerDensite,
  type Densite,
  type PreferencesTableau,
  type ReglageCellule,
} from "../../documents/preferencesTableau";

export type Portee = "cellule" | "colonne";

export interface CibleAlignement {
  /** Record id, or "__header__" for a header cell. */
  readonly ligne: string;
  readonly cle: string;
  readonly entete: boolean;
  readonly libelle: string;
  /** Position in the shown list, from 1 (0 for a header). */
  readonly position: number;
}

export type GroupeAlignement = "h" | "v" | "pad";

export function cibleEntete(cle: string, libelle: string): CibleAlignement {
  return { ligne: LIGNE_ENTETE, cle, entete: true, libelle, position: 0 };
}

export function libelleCible(cible: CibleAlignement | null): string {
  if (!cible) return "Cliquez sur une cellule du tableau";
  return cible.entete ? `En-tête · ${cible.libelle}` : `Ligne ${cible.position} · ${cible.libelle}`;
}

/** The highlighted values: the target's effective settings, or left, middle and the table's density. */
export function reglageAffiche(
  preferences: PreferencesTableau,
  cible: CibleAlignement | null,
  type: string,
): Required<ReglageCellule> {
  if (!cible) return { h: "left", v: "middle", pad: preferences.densiteGlobale };
  return reglageCellule(preferences, cible.ligne, cible.cle, type);
}

/** A pressed value; without a target only a margin does something (the whole table's density). */
export function appliquerReglage<G extends GroupeAlignement>(
  preferences: PreferencesTableau,
  cible: CibleAlignement | null,
  portee: Portee,
  groupe: G,
  valeur: Required<ReglageCellule>[G],
): PreferencesTableau {
  if (!cible) return groupe === "pad" ? reglerDensite(preferences, valeur as Densite) : preferences;
  const reglage = { [groupe]: valeur } as ReglageCellule;
  return portee === "colonne"
    ? reglerColonne(preferences, cible.cle, reglage)
    : reglerCellule(preferences, cible.ligne, cible.cle, reglage);
}
