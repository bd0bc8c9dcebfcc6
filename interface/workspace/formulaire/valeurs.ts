/** The form's values: opening a new or edited record, the displayed values, the checks and the record saved. */
import type { DefinitionChamp } from "../../core/catalogue/types";
import { erreurChamp } from "../../core/controle";
import { calculerChamps, valeursInitiales } from "../../core/formules";
import { valeurNumerique } from "../../core/nombres";
import type { Fiche } from "../../core/stockage";

export type ValeursFormulaire = Record<string, unknown>;
export type ErreursChamps = Readonly<Record<string, string>>;

const estVide = (valeur: unknown): boolean => valeur === undefined || valeur === null || valeur === "";

/** Defaults under the draft: a non-empty draft value wins, even an old reference number. */
export function valeursNouvelleFiche(
  champs: readonly DefinitionChamp[],
  brouillon: Readonly<Record<string, unknown>> | null,
  maintenant: Date = new Date(),
): ValeursFormulaire {
  const defauts = valeursInitiales(champs, maintenant);
  const valeurs: ValeursFormulaire = {};
  for (const champ of champs) {
    const brouille = brouillon?.[champ.cle];
    valeurs[champ.cle] = estVide(brouille) ? defauts[champ.cle] : brouille;
  }
  return valeurs;
}

/** The record's field values ('' when missing) and its id; metadata stays out of the form. */
export function valeursEdition(
  champs: readonly DefinitionChamp[],
  fiche: Readonly<Record<string, unknown>>,
): ValeursFormulaire {
  const valeurs: ValeursFormulaire = { id: fiche.id };
  for (const champ of champs) valeurs[champ.cle] = fiche[champ.cle] ?? "";
  return valeurs;
}

/** Computed fields worked out in field order: this is what is shown and saved. */
export const valeursAffichees = (champs: readonly DefinitionChamp[], valeurs: ValeursFormulaire): ValeursFormulaire =>
  calculerChamps(champs, valeurs);

/** Every field's first failing check, all at once. */
export function erreursFormulaire(champs: readonly DefinitionChamp[], affichees: ValeursFormulaire): ErreursChamps {
  const erreurs: Record<string, string> = {};
  for (const champ of champs) {
    const message = erreurChamp(champ, affichees[champ.cle]);
    if (message !== undefined) erreurs[champ.cle] = message;
  }
  return erreurs;
}

/**
 * The record handed to the save path: the displayed field values over the edited record's metadata.
 * A new record's id is drawn once when the form opens, and every attempt gets its own `op_uuid`, so a
 * repeated save writes the same record again rather than a second one. The store stamps the rest.
 */
export function ficheAEnregistrer(
  champs: readonly DefinitionChamp[],
  affichees: ValeursFormulaire,
  base: { id: string; fiche: Fiche | null; formation: boolean; opUuid: string },
): Fiche {
  const champsSeuls: Record<string, unknown> = {};
  for (const champ of champs) champsSeuls[champ.cle] = affichees[champ.cle];
  return {
    version_enregistrement: 0,
    cree_le: "",
    modifie_le: "",
    ...base.fiche,
    ...champsSeuls,
    id: base.id,
    op_uuid: base.opUuid,
    est_formation: base.formation,
    est_exemple: false,
  };
}

/** The base version of an edit: the record's version, 1 when missing. */
export function versionDeBase(fiche: Fiche | null): number | null {
  if (!fiche) return null;
  const version = valeurNumerique(fiche.version_enregistrement);
  return Number.isFinite(version) && version >= 1 ? version : 1;
}
