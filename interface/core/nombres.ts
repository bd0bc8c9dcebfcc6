/** Number entry, number display and the amount format shared by the whole interface. */

import type { TypeChamp } from "./catalogue/types";
import { texteValeur } from "./texteValeur";

const ESPACE_INSECABLE = "\u00A0";
const ESPACE_FINE_INSECABLE = "\u202F";
const ESPACES_SAISIE = /[ \u00A0\u202F]/g;

/** Numeric value of a stored field: 0 when it is empty, missing or not a number. */
export function valeurNumerique(valeur: unknown): number {
  if (typeof valeur === "number") return Number.isFinite(valeur) ? valeur : 0;
  if (typeof valeur === "string" && valeur.trim() !== "") {
    const n = Number(valeur);
    return Number.isFinite(n) ? n : 0;
  }
  return 0;
}

/** Digits of a non-negative integer grouped by three from the right. */
function grouperChiffres(entierPositif: number, separateur: string): string {
  // BigInt keeps plain digits where String() would switch to exponent notation (>= 1e21).
  const chiffres = BigInt(entierPositif).toString();
  return chiffres.replace(/\B(?=(\d{3})+$)/g, separateur);
}

/** Reads what was typed in a number input: the number, or '' when nothing usable was typed. */
export function lireNombreSaisi(texte: string, decimales: boolean): number | "" {
  const garde = decimales ? /[^0-9.-]/g : /[^0-9-]/g;
  const nettoye = texte.replace(ESPACES_SAISIE, "").replace(",", ".").replace(garde, "");
  if (nettoye === "" || nettoye === "-" || nettoye === "." || nettoye === "-.") return "";
  const n = Number(nettoye);
  return Number.isFinite(n) ? n : "";
}

/** Text to put in a number input: as typed while focused, grouped by narrow no-break spaces otherwise. */
export function afficherNombreSaisi(valeur: unknown, focus: boolean): string {
  const texte = texteValeur(valeur);
  if (texte === "") return "";
  if (focus) return texte;
  const lu = texte.replace(ESPACES_SAISIE, "").replace(",", ".");
  const n = lu === "" ? NaN : Number(lu);
  if (!Number.isFinite(n)) return texte;
  const entier = Math.trunc(n);
  const signe = entier < 0 ? "-" : "";
  return signe + grouperChiffres(Math.abs(entier), ESPACE_FINE_INSECABLE);
}

/** Amount rounded to the unit (halves upwards), thousands grouped by no-break spaces, then the currency label. */
export function formaterMontant(valeur: unknown, devise = "FCFA"): string {
  const arrondi = Math.round(valeurNumerique(valeur));
  const signe = arrondi < 0 ? "-" : "";
  return signe + grouperChiffres(Math.abs(arrondi), ESPACE_INSECABLE) + " " + devise;
}

const MOTS_MONTANT = ["total", "reste", "valeur", "montant", "cout", "recette"];

/** Whether a field holds an amount: every `montant`, and the computed fields whose key names money. */
export function estChampMontant(cle: string, type: TypeChamp): boolean {
  if (type === "montant") return true;
  if (type !== "calcule") return false;
  const minuscule = cle.toLowerCase();
  return MOTS_MONTANT.some((mot) => minuscule.includes(mot));
}
