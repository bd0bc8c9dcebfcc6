/** The sentences the settings screen reports in its message card. */
import type { Orientation, TypeDocument } from "../../../documents/description";

export const MESSAGE_RETOUR_MANUSCRIT =
  "Signature à la main : vos documents laissent un espace libre pour signer et tamponner.";

export const MESSAGE_ORIENTATIONS_RETABLIES =
  "Orientations recommandées rétablies (Portrait pour fiches, Paysage pour états et fiches vierges).";

/** The three document types the screen offers, with their row label and report. */
export const TYPES_ORIENTATION: readonly { type: TypeDocument; libelle: string; debutMessage: string }[] = [
  {
    type: "fiche",
    libelle: "Fiches individuelles",
    debutMessage: "Orientation des fiches individuelles enregistrée : ",
  },
  {
    type: "liste",
    libelle: "États récapitulatifs & tableaux",
    debutMessage: "Orientation des états récapitulatifs enregistrée : ",
  },
  {
    type: "vierge",
    libelle: "Fiches vierges terrain (PDF)",
    debutMessage: "Orientation des fiches vierges enregistrée : ",
  },
];

export function messageOrientation(debutMessage: string, orientation: Orientation): string {
  return debutMessage + (orientation === "landscape" ? "Paysage" : "Portrait") + ".";
}

export function messageExemplesCrees(n: number): string {
  return `${n} exemples créés.`;
}

export function messageExemplesSupprimes(n: number): string {
  return `${n} exemples supprimés (vos fiches réelles sont préservées).`;
}
