/** The date field's calendar: its bounds, its month grid and the date a choice writes. */
import { analyserDate } from "../../core/dates";

export const ANNEE_MIN = 1920;
export const ANNEE_MAX = 2050;
export const NOMS_MOIS = [
  "Janvier",
  "Février",
  "Mars",
  "Avril",
  "Mai",
  "Juin",
  "Juillet",
  "Août",
  "Septembre",
  "Octobre",
  "Novembre",
  "Décembre",
] as const;
export const JOURS_SEMAINE = ["Lu", "Ma", "Me", "Je", "Ve", "Sa", "Di"] as const;

/** Month 1–12 and year shown. */
export interface MoisAffiche {
  readonly annee: number;
  readonly mois: number;
}

const borner = (annee: number): number => Math.min(ANNEE_MAX, Math.max(ANNEE_MIN, annee));

export const decalerAnnees = (annee: number, ecart: number): number => borner(annee + ecart);

/** The month of the field's date when it passes the strict check, else the current month. */
export function moisAOuvrir(texte: string, aujourdhui: Date): MoisAffiche {
  const iso = analyserDate(texte).iso;
  if (iso) return { annee: borner(Number(iso.slice(0, 4))), mois: Number(iso.slice(5, 7)) };
  return { annee: borner(aujourdhui.getFullYear()), mois: aujourdhui.getMonth() + 1 };
}

/** Empty cells before the 1st so that weeks start on Monday, and the number of days. */
export function grilleMois({ annee, mois }: MoisAffiche): { vides: number; jours: number } {
  const premier = new Date(Date.UTC(annee, mois - 1, 1)).getUTCDay();
  return { vides: (premier + 6) % 7, jours: new Date(Date.UTC(annee, mois, 0)).getUTCDate() };
}

const deuxChiffres = (n: number): string => String(n).padStart(2, "0");

export const dateChoisie = (jour: number, { annee, mois }: MoisAffiche): string =>
  deuxChiffres(jour) + "/" + deuxChiffres(mois) + "/" + String(annee);

/** The day marked active: the field's date when it lies in the shown month. */
export function jourActif(texte: string, affiche: MoisAffiche): number | null {
  const iso = analyserDate(texte).iso;
  if (!iso || Number(iso.slice(0, 4)) !== affiche.annee || Number(iso.slice(5, 7)) !== affiche.mois) return null;
  return Number(iso.slice(8, 10));
}
