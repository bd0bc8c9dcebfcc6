/** Indicator cards and the module header line. */
import type { DefinitionModule } from "../../core/catalogue/types";
import { formaterMontant } from "../../core/nombres";
import type { Fiche } from "../../core/stockage";

function estExemple(fiche: Fiche): boolean {
  return fiche.est_exemple === true;
}

/** The rows the indicators see: the real ones, or the samples when nothing else is shown. */
export function lignesIndicateurs(filtrees: readonly Fiche[]): readonly Fiche[] {
  const reelles = filtrees.filter((f) => !estExemple(f));
  return reelles.length > 0 ? reelles : filtrees;
}

export interface Indicateur {
  readonly libelle: string;
  readonly valeur: string;
}

export function indicateurs(module: DefinitionModule, filtrees: readonly Fiche[], devise: string): Indicateur[] {
  const vues = lignesIndicateurs(filtrees);
  return module.indicateurs.map((i) => {
    const valeur = i.formule(vues);
    return { libelle: i.libelle, valeur: i.estMontant ? formaterMontant(valeur, devise) : String(valeur) };
  });
}

/** "12 éléments (exemples) · Lecture seule" under the module's name. */
export function ligneEnTete(filtrees: readonly Fiche[], peutEcrire: boolean): string {
  const n = filtrees.length;
  let texte = `${n} ${n > 1 ? "éléments" : "élément"}`;
  if (n > 0 && filtrees.every(estExemple)) texte += " (exemples)";
  if (!peutEcrire) texte += " · Lecture seule";
  return texte;
}
