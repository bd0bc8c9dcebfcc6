/** The catalogue's rules: computed-field formulas, KPI formulas and the initial values of a new record. */

import type { DefinitionChamp, FormuleChamp, FormuleIndicateur, RegleAuto, ValeursFiche } from "./catalogue/types";
import { dateDuJour } from "./dates";
import { valeurNumerique } from "./nombres";
import { STATUT_ANNULE, bilanCaisse } from "./resultatNet";

/** `montant_total` = max(0, `quantite` × `prix_unitaire`). */
export const formuleTotal: FormuleChamp = (valeurs) =>
  Math.max(0, valeurNumerique(valeurs["quantite"]) * valeurNumerique(valeurs["prix_unitaire"]));

/** `reste_a_payer` = max(0, total − `montant_verse`). */
export const formuleReste: FormuleChamp = (valeurs) =>
  Math.max(0, formuleTotal(valeurs) - valeurNumerique(valeurs["montant_verse"]));

/** Sum of one field over the records that are not cancelled. */
export function sommeMontants(cle: string): FormuleIndicateur {
  return (fiches) =>
    fiches.reduce(
      (somme, fiche) => (fiche["statut"] === STATUT_ANNULE ? somme : somme + valeurNumerique(fiche[cle])),
      0,
    );
}

/** Receipts less expenses of the billing register's movements. */
export const resultatNet: FormuleIndicateur = (fiches) => bilanCaisse(fiches).net;

/** Number of records whose status is exactly the given option. */
export function compterStatut(statut: string): FormuleIndicateur {
  return (fiches) => fiches.filter((fiche) => fiche["statut"] === statut).length;
}

/** Number of records. */
export const compterFiches: FormuleIndicateur = (fiches) => fiches.length;

/** Reference number: prefix, local year, and the last four digits of the epoch milliseconds (e.g. PRO-2026-0417). */
export function numerotation(prefixe: string): RegleAuto {
  return (maintenant = new Date()) =>
    prefixe +
    "-" +
    String(maintenant.getFullYear()).padStart(4, "0") +
    "-" +
    String(maintenant.getTime() % 10000).padStart(4, "0");
}

/** Today's local date, JJ/MM/AAAA. */
export const dateAujourdhui: RegleAuto = (maintenant = new Date()) => dateDuJour(maintenant);

/**
 * The values with every computed field worked out, in field order: each formula sees the fields
 * computed before it. Returns a new object.
 */
export function calculerChamps(champs: readonly DefinitionChamp[], valeurs: ValeursFiche): Record<string, unknown> {
  const resultat: Record<string, unknown> = { ...valeurs };
  for (const champ of champs) {
    if (champ.type === "calcule" && champ.calcule) resultat[champ.cle] = champ.calcule(resultat);
  }
  return resultat;
}

/** Value of a field in a new record: its `auto` rule, else today for a date, else its first option, else ''. */
export function valeurInitiale(champ: DefinitionChamp, maintenant: Date = new Date()): string {
  if (champ.auto) return champ.auto(maintenant);
  if (champ.type === "date") return dateDuJour(maintenant);
  if ((champ.type === "select" || champ.type === "statut") && champ.options && champ.options.length > 0) {
    return champ.options[0] as string;
  }
  return "";
}

/** Initial values of a new record, every field drawn at the same instant. */
export function valeursInitiales(
  champs: readonly DefinitionChamp[],
  maintenant: Date = new Date(),
): Record<string, string> {
  const valeurs: Record<string, string> = {};
  for (const champ of champs) valeurs[champ.cle] = valeurInitiale(champ, maintenant);
  return valeurs;
}
