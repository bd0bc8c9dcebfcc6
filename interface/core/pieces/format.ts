/** How amounts and dates of pieces read: the currency's decimals, French separators. */
import { decimalesDevise } from "./arrondi";

const ESPACE_INSECABLE = "\u00A0";

/** "1 250 000 FCFA", "12,50 CDF": grouped by no-break spaces, a decimal comma where the currency has decimals. */
export function formaterMontantPiece(montant: number, devise: string): string {
  const d = decimalesDevise(devise);
  const valeur = Number.isFinite(montant) ? montant : 0;
  const [entier = "0", fraction] = Math.abs(valeur).toFixed(d).split(".");
  const groupe = entier.replace(/\B(?=(\d{3})+$)/g, ESPACE_INSECABLE);
  const signe = valeur < 0 && Number(Math.abs(valeur).toFixed(d)) !== 0 ? "-" : "";
  return signe + groupe + (fraction ? "," + fraction : "") + " " + devise;
}

/** JJ/MM/AAAA from AAAA-MM-JJ; an empty or malformed date reads as empty. */
export function dateLisible(iso: string): string {
  const m = /^(\d{4})-(\d{2})-(\d{2})$/.exec(iso);
  return m ? `${m[3]}/${m[2]}/${m[1]}` : "";
}

/** Quantities keep up to three decimals, with a decimal comma. */
export function formaterQuantite(quantite: number): string {
  return (Math.round(quantite * 1000) / 1000).toString().replace(".", ",");
}

/** Today as AAAA-MM-JJ, in local time like the dates people type. */
export function aujourdhuiIso(maintenant = new Date()): string {
  const d = (n: number) => String(n).padStart(2, "0");
  return `${maintenant.getFullYear()}-${d(maintenant.getMonth() + 1)}-${d(maintenant.getDate())}`;
}
