/**
 * Amounts written out in French, as the closing sentence of a piece requires
 * ("Arrêtée la présente facture à la somme de deux cent mille francs CFA").
 * Traditional spelling: hyphens below one hundred, "et" in 21…71, "vingts" and "cents"
 * plural only when they end the number or stand before million(s) / milliard(s).
 */
import { decimalesDevise } from "./arrondi";

const UNITES = [
  "zéro",
  "un",
  "deux",
  "trois",
  "quatre",
  "cinq",
  "six",
  "sept",
  "huit",
  "neuf",
  "dix",
  "onze",
  "douze",
  "treize",
  "quatorze",
  "quinze",
  "seize",
];
const DIZAINES = ["", "dix", "vingt", "trente", "quarante", "cinquante", "soixante"];

function moinsDeCent(n: number, pluriel: boolean): string {
  if (n < 17) return UNITES[n] as string;
  if (n < 20) return "dix-" + UNITES[n - 10];
  if (n < 70) {
    const d = Math.floor(n / 10);
    const u = n % 10;
    if (u === 0) return DIZAINES[d] as string;
    return DIZAINES[d] + (u === 1 ? " et un" : "-" + UNITES[u]);
  }
  if (n < 80) return n === 71 ? "soixante et onze" : "soixante-" + moinsDeCent(n - 60, false);
  if (n === 80) return pluriel ? "quatre-vingts" : "quatre-vingt";
  return "quatre-vingt-" + moinsDeCent(n - 80, false);
}

/** 1…999; `pluriel` when nothing but a noun (or nothing) follows the group. */
function moinsDeMille(n: number, pluriel: boolean): string {
  const c = Math.floor(n / 100);
  const reste = n % 100;
  if (c === 0) return moinsDeCent(reste, pluriel);
  const centaines = c === 1 ? "cent" : UNITES[c] + (reste === 0 && pluriel ? " cents" : " cent");
  return reste === 0 ? centaines : centaines + " " + moinsDeCent(reste, pluriel);
}

/** A non-negative whole number in words. */
export function entierEnLettres(n: number): string {
  if (!Number.isSafeInteger(n) || n < 0) throw new RangeError("Nombre hors des limites : " + n);
  if (n === 0) return UNITES[0] as string;
  const parties: string[] = [];
  const milliards = Math.floor(n / 1e9);
  const millions = Math.floor(n / 1e6) % 1000;
  const milliers = Math.floor(n / 1e3) % 1000;
  const unites = n % 1000;
  if (milliards) {
    const mot = milliards > 1 ? "milliards" : "milliard";
    parties.push((milliards < 1000 ? moinsDeMille(milliards, true) : entierEnLettres(milliards)) + " " + mot);
  }
  if (millions) parties.push(moinsDeMille(millions, true) + (millions > 1 ? " millions" : " million"));
  if (milliers) parties.push(milliers === 1 ? "mille" : moinsDeMille(milliers, false) + " mille");
  if (unites) parties.push(moinsDeMille(unites, true));
  return parties.join(" ");
}

interface NomsDevise {
  unite: [string, string];
  centieme: [string, string];
}

const NOMS: Readonly<Record<string, NomsDevise>> = {
  XAF: { unite: ["franc CFA", "francs CFA"], centieme: ["centime", "centimes"] },
  XOF: { unite: ["franc CFA", "francs CFA"], centieme: ["centime", "centimes"] },
  FCFA: { unite: ["franc CFA", "francs CFA"], centieme: ["centime", "centimes"] },
  CDF: { unite: ["franc congolais", "francs congolais"], centieme: ["centime", "centimes"] },
};

function nommer(n: number, [un, plusieurs]: [string, string]): string {
  const lettres = entierEnLettres(n);
  // "un million de francs", but "un million deux cents francs".
  const de = /(?:million|milliard)s?$/.test(lettres) ? "de " : "";
  return lettres + " " + de + (n > 1 ? plusieurs : un);
}

/** An amount with its currency in words; a currency not in the list keeps its code. */
export function montantEnLettres(montant: number, devise: string): string {
  const code = devise.trim().toUpperCase();
  const noms = NOMS[code] ?? { unite: [code, code], centieme: ["centième", "centièmes"] };
  const d = decimalesDevise(code);
  const absolu = Math.abs(montant);
  const entier = Math.floor(absolu);
  const fraction = d > 0 ? Math.round((absolu - entier) * 10 ** d) : 0;
  const signe = montant < 0 ? "moins " : "";
  const principal = nommer(entier, noms.unite);
  return signe + (fraction > 0 ? principal + " et " + nommer(fraction, noms.centieme) : principal);
}
