/** The short label: a field's label cut down to fit a narrow column (form, date field, record sheet). */

// Word starts and ends are judged on unaccented Latin letters, digits and the underscore only.
const DEBUT = "(?<![A-Za-z0-9_])";
const FIN = "(?![A-Za-z0-9_])";
const APOS = "['’]";

const CROCHET_DEVISE = /\s*\(\s*(?:FCFA|XAF|XOF|CDF|USD|EUR|F CFA)\s*\)/gi;

/** A replacement: `suivis` takes the spaces that follow the words. */
function mots(motif: string, remplacement: string, suivis: boolean): readonly [RegExp, string] {
  return [new RegExp(DEBUT + motif + (suivis ? "\\s*" : ""), "giu"), remplacement];
}

/**
 * The replacements, applied in order. A bracketed part holding a currency is a bracketed part too,
 * so one rule removes both. Words ending in a letter must also end at a word end, so that "Numéro"
 * does not eat the start of "Numérotation" nor "Nombre de" that of "Nombre des".
 */
const REMPLACEMENTS: readonly (readonly [RegExp, string])[] = [
  [/\s*\([^)]*\)/g, ""],
  mots(`num[eé]ro d${APOS}`, "N° ", true),
  mots(`num[eé]ro de la${FIN}`, "N° ", true),
  mots(`num[eé]ro du${FIN}`, "N° ", true),
  mots(`num[eé]ro de${FIN}`, "N° ", true),
  mots(`num[eé]ro${FIN}`, "N° ", true),
  mots(`date d${APOS}expiration(?:\\s+(?:de l${APOS}|de la${FIN}|du${FIN})|${FIN})`, "Fin ", true),
  mots(`date de mise en${FIN}`, "Date ", true),
  mots(`date pr[eé]vue de${FIN}`, "Date ", true),
  mots(`montant total${FIN}`, "Total ", true),
  mots(`montant restant [aà]${FIN}`, "Reste à ", true),
  mots(`montant du${FIN}`, "", true),
  mots(`montant de la${FIN}`, "", true),
  mots(`montant des${FIN}`, "", true),
  mots(`quantit[eé] totale${FIN}`, "Qté ", true),
  mots(`nombre total de${FIN}`, "Nb ", true),
  mots(`nombre de${FIN}`, "Nb ", true),
  mots(`r[eé]f[eé]rence(?:\\s+(?:du${FIN}|de la${FIN}|d${APOS})|${FIN})`, "Réf. ", true),
  mots(`r[eé]capitulative${FIN}`, "", true),
  mots(`d[eé]ductibles admises${FIN}`, "déductibles", false),
  mots(`r[eé]elle du${FIN}`, "", true),
  mots(`calcul[eé]e?${FIN}`, "", false),
  mots(`actuellement${FIN}`, "", true),
  mots(`concern[eé]e?s?${FIN}`, "", false),
  mots(`officiel(?:le)?${FIN}`, "", false),
  mots(`constat[eé]e?s?${FIN}`, "", false),
  mots(`enregistr[eé]e?s?${FIN}`, "", false),
  [/\s{2,}/g, " "],
];

const MOTS_FINAUX_ECARTES = new Set(["de", "du", "des", "la", "le", "les", "d'", "l'", "et", "ou", "en", "à", "pour"]);

const majusculeInitiale = (texte: string): string => texte.charAt(0).toUpperCase() + texte.slice(1);

/** The label without its bracketed currency parts: where the rule starts, and its fallback. */
export function libelleSansDevise(libelle: string): string {
  return libelle.replace(CROCHET_DEVISE, "").trim();
}

/** A long text keeps the words that fit in 22 characters (at least 6), ending on no small word. */
function couperAuxMots(texte: string): string {
  const pris: string[] = [];
  for (const mot of texte.split(/\s+/)) {
    if ([...pris, mot].join(" ").length > 22 && pris.join(" ").length >= 6) break;
    pris.push(mot);
  }
  const motFinal = () => (pris[pris.length - 1] ?? "").toLowerCase().replace("’", "'");
  while (pris.length > 0 && MOTS_FINAUX_ECARTES.has(motFinal())) pris.pop();
  return pris.join(" ");
}

/** Short label of a field label (without the currency suffix of money fields). */
export function libelleCourt(libelle: string): string {
  const depart = libelleSansDevise(libelle);
  let texte = REMPLACEMENTS.reduce((t, [motif, remplacement]) => t.replace(motif, remplacement), depart);
  if (texte.length > 24) texte = texte.replace(/\s*[,;:][\s\S]*$/, "");
  texte = majusculeInitiale(texte.trim());
  if (texte.length > 22) texte = couperAuxMots(texte);
  return texte === "" ? depart : texte;
}
