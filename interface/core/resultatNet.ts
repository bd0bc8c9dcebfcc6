/**
 * Receipts and expenses of the billing register, told apart by the movement's "Nature":
 * the home cards, the 12-month chart, the register's "Résultat net" card and its A4
 * list all add money up through this one rule.
 */
import { valeurNumerique } from "./nombres";

/** Status whose amounts no total counts (it can only come from outside, e.g. a CSV import). */
export const STATUT_ANNULE = "Annulée";

export const CLE_NATURE = "type_operation";

export const NATURES_ENTREE: readonly string[] = [
  "Acompte projet encaissé",
  "Solde livraison projet",
  "Maintenance / Hébergement",
];

export const NATURES_SORTIE: readonly string[] = [
  "Achat domaine / VPS / API",
  "Fibre / Outils / Matériel dev",
  "Frais pro / Déplacement client",
];

export type SensMouvement = "entree" | "sortie";

/** Which way a movement's money goes; a nature outside both lists counts neither way. */
export function sensMouvement(nature: unknown): SensMouvement | null {
  if (typeof nature !== "string") return null;
  if (NATURES_ENTREE.includes(nature)) return "entree";
  if (NATURES_SORTIE.includes(nature)) return "sortie";
  return null;
}

export interface Bilan {
  entrees: number;
  sorties: number;
  net: number;
}

const BILAN_VIDE: Bilan = { entrees: 0, sorties: 0, net: 0 };

/** What one movement adds: nothing when cancelled or of an unknown nature. */
export function apportMouvement(fiche: Readonly<Record<string, unknown>>): Bilan {
  if (fiche["statut"] === STATUT_ANNULE) return BILAN_VIDE;
  const sens = sensMouvement(fiche[CLE_NATURE]);
  if (sens === null) return BILAN_VIDE;
  const montant = valeurNumerique(fiche["montant"]);
  return sens === "entree"
    ? { entrees: montant, sorties: 0, net: montant }
    : { entrees: 0, sorties: montant, net: -montant };
}

export function ajouterBilan(a: Bilan, b: Bilan): Bilan {
  return { entrees: a.entrees + b.entrees, sorties: a.sorties + b.sorties, net: a.net + b.net };
}

/** Receipts, expenses and their difference over the given movements. */
export function bilanCaisse(fiches: readonly Readonly<Record<string, unknown>>[]): Bilan {
  let entrees = 0;
  let sorties = 0;
  for (const fiche of fiches) {
    const apport = apportMouvement(fiche);
    entrees += apport.entrees;
    sorties += apport.sorties;
  }
  return { entrees, sorties, net: entrees - sorties };
}
