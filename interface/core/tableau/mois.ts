/** Months of the home chart: keys AAAA-MM, read from the registers' JJ/MM/AAAA dates. */
import { analyserDate } from "../dates";

/** The day as AAAA-MM-JJ, or null when the text is not a real date. */
export function jourDe(date: unknown): string | null {
  if (typeof date !== "string") return null;
  const lue = analyserDate(date);
  return lue.valide ? lue.iso! : null;
}

/** The twelve months that end with the month of `aujourdhui` (AAAA-MM-JJ), oldest first. */
export function douzeMois(aujourdhui: string): string[] {
  const annee = Number(aujourdhui.slice(0, 4));
  const mois = Number(aujourdhui.slice(5, 7)) - 1;
  return Array.from({ length: 12 }, (_, i) => {
    const n = annee * 12 + mois - 11 + i;
    return `${Math.floor(n / 12)}-${String((n % 12) + 1).padStart(2, "0")}`;
  });
}

const NOMS = ["janv.", "févr.", "mars", "avr.", "mai", "juin", "juil.", "août", "sept.", "oct.", "nov.", "déc."];
const NOMS_LONGS = [
  "janvier",
  "février",
  "mars",
  "avril",
  "mai",
  "juin",
  "juillet",
  "août",
  "septembre",
  "octobre",
  "novembre",
  "décembre",
];

/** "déc. 2026", or "déc." alone when the year goes without saying. */
export function libelleMois(cle: string, avecAnnee = true): string {
  const nom = NOMS[Number(cle.slice(5, 7)) - 1] ?? cle;
  return avecAnnee ? `${nom} ${cle.slice(0, 4)}` : nom;
}

/** "décembre 2026". */
export function libelleMoisLong(cle: string): string {
  return `${NOMS_LONGS[Number(cle.slice(5, 7)) - 1] ?? cle} ${cle.slice(0, 4)}`;
}
