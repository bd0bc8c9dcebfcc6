/** Dates written JJ/MM/AAAA: strict parser, check and mask while typing, caret segments. */

export interface ResultatDate {
  valide: boolean;
  erreur?: string;
  /** AAAA-MM-JJ, strict parser only, when valid. */
  iso?: string;
}

export interface SegmentDate {
  debut: number;
  fin: number;
}

const MESSAGE_FORMAT = "Format attendu : JJ/MM/AAAA (ex. 20/11/2026).";
const MESSAGE_MOIS = "Le mois doit être compris entre 01 et 12.";
const MESSAGE_ANNEE = "L'année doit être comprise entre 1900 et 2100.";
const MESSAGE_JOUR = "Le jour doit être compris entre 01 et 31.";
const MESSAGE_OBLIGATOIRE = "La date est obligatoire (format JJ/MM/AAAA).";

const FORME_DATE = /^(\d{2})\/(\d{2})\/(\d{4})$/;
const DEBUT_ISO = /^(\d{4})-(\d{2})-(\d{2})/;

function joursDansMois(annee: number, mois: number): number {
  // Day 0 of the next month is the last day of this one (UTC avoids any time-zone shift).
  return new Date(Date.UTC(annee, mois, 0)).getUTCDate();
}

export function analyserDate(texte: string): ResultatDate {
  const saisie = texte.trim();
  const parties = FORME_DATE.exec(saisie);
  if (!parties) return { valide: false, erreur: MESSAGE_FORMAT };
  const [, jj, mm, aaaa] = parties as unknown as [string, string, string, string];
  const jour = Number(jj);
  const mois = Number(mm);
  const annee = Number(aaaa);
  if (mois < 1 || mois > 12) return { valide: false, erreur: MESSAGE_MOIS };
  if (annee < 1900 || annee > 2100) return { valide: false, erreur: MESSAGE_ANNEE };
  if (jour < 1 || jour > joursDansMois(annee, mois)) {
    return { valide: false, erreur: "La date " + saisie + " n'existe pas dans le calendrier." };
  }
  return { valide: true, iso: `${aaaa}-${mm}-${jj}` };
}

/** Check of a date being typed: an incomplete date is not an error, an impossible day or month is. */
export function verifierSaisieDate(texte: string, obligatoire = false): ResultatDate {
  const saisie = texte.trim();
  if (saisie === "") return obligatoire ? { valide: false, erreur: MESSAGE_OBLIGATOIRE } : { valide: true };
  const chiffres = saisie.replace(/\D/g, "");
  if (chiffres.length >= 2) {
    const jour = Number(chiffres.slice(0, 2));
    if (jour < 1 || jour > 31) return { valide: false, erreur: MESSAGE_JOUR };
  }
  if (chiffres.length >= 4) {
    const mois = Number(chiffres.slice(2, 4));
    if (mois < 1 || mois > 12) return { valide: false, erreur: MESSAGE_MOIS };
  }
  if (saisie.length === 10) return analyserDate(saisie);
  return { valide: true };
}

/** Reshapes typed text as JJ/MM/AAAA; a pasted ISO date is turned round. */
export function masquerSaisieDate(texte: string): string {
  const saisie = texte.trim();
  if (DEBUT_ISO.test(saisie)) return isoVersDate(saisie);
  const chiffres = saisie.replace(/\D/g, "").slice(0, 8);
  if (chiffres.length <= 2) return chiffres;
  if (chiffres.length <= 4) return chiffres.slice(0, 2) + "/" + chiffres.slice(2);
  return chiffres.slice(0, 2) + "/" + chiffres.slice(2, 4) + "/" + chiffres.slice(4);
}

/** The day, month or year part under the caret of a JJ/MM/AAAA input. */
export function segmentDate(position: number): SegmentDate {
  if (position <= 2) return { debut: 0, fin: 2 };
  if (position <= 5) return { debut: 3, fin: 5 };
  return { debut: 6, fin: 10 };
}

/** JJ/MM/AAAA from a text that begins with AAAA-MM-JJ; any other text unchanged. */
export function isoVersDate(texte: string): string {
  const parties = DEBUT_ISO.exec(texte);
  if (!parties) return texte;
  return `${parties[3]}/${parties[2]}/${parties[1]}`;
}

const deuxChiffres = (n: number): string => String(n).padStart(2, "0");

/** The local date of the day as JJ/MM/AAAA. */
export function dateDuJour(maintenant: Date = new Date()): string {
  return (
    deuxChiffres(maintenant.getDate()) +
    "/" +
    deuxChiffres(maintenant.getMonth() + 1) +
    "/" +
    String(maintenant.getFullYear()).padStart(4, "0")
  );
}
