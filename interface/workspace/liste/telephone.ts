/** The phone table: its three columns, their short titles, alignment and the totals row. */
import { champParCle } from "../../core/catalogue";
import type { DefinitionChamp, DefinitionModule } from "../../core/catalogue/types";
import { formaterMontant } from "../../core/nombres";
import type { Fiche } from "../../core/stockage";

const MOTS_ARGENT = /montant|solde|total|verse|attendu|arriere|avance|cout|prix|part_/i;
const MOTS_NON_ARGENT = /moyenne|pct/i;

export function estColonneArgent(champ: DefinitionChamp | undefined): boolean {
  if (!champ) return false;
  if (champ.type === "montant") return true;
  return champ.type === "calcule" && MOTS_ARGENT.test(champ.cle) && !MOTS_NON_ARGENT.test(champ.cle);
}

/** At most three columns: the first, the first money column after it, the status last. */
export function colonnesTelephone(module: DefinitionModule): string[] {
  const liste = module.colonnes.length > 0 ? [...module.colonnes] : module.champs.slice(0, 3).map((c) => c.cle);
  if (liste.length === 0) return [];
  const [premiere, ...suite] = liste as [string, ...string[]];
  const statut = suite.find((cle) => champParCle(module, cle)?.type === "statut");
  const argent = suite.find((cle) => cle !== statut && estColonneArgent(champParCle(module, cle)));
  const places = statut ? 2 : 3;
  const choisies = [premiere];
  for (const cle of suite) {
    if (cle === statut || cle === argent) continue;
    if (choisies.length < places) choisies.push(cle);
  }
  if (argent) {
    if (choisies.length < places) choisies.push(argent);
    else if (choisies.length >= 2) choisies[choisies.length - 1] = argent;
  }
  if (statut) choisies.push(statut);
  return choisies;
}

/**
 * What a phone row shows under its reference so that rows can be told apart: the first
 * text column of the list that the phone table leaves out (the client, the offer's title…).
 */
export function colonneLibelle(module: DefinitionModule): string | undefined {
  const montrees = new Set(colonnesTelephone(module));
  return module.colonnes.find((cle) => !montrees.has(cle) && champParCle(module, cle)?.type === "texte");
}

/** Lower case with é, û, à written plainly, for the title rules. */
function plier(texte: string): string {
  return texte.toLowerCase().replace(/[éè]/g, "e").replace(/û/g, "u").replace(/à/g, "a");
}

const REGLES_TITRE: readonly [RegExp, string][] = [
  [/^immatriculation/, "Véhicule"],
  [/^numero|n°/, "Réf."],
  [/^categorie/, "Cat."],
  [/^conducteur/, "Conducteur"],
  [/^statut/, "Statut"],
  [/^date/, "Date"],
  [/^montant reellement verse/, "Versé"],
  [/^montant attendu/, "Attendu"],
  [/^reste a verser|arrier/, "Arriéré"],
  [/^solde/, "Solde"],
  [/^cout total/, "Coût"],
  [/^montant/, "Montant"],
  [/^prix/, "Prix"],
];

export function titreCourt(libelle: string): string {
  const sansParentheses = libelle.replace(/\s*[([][^)\]]*[)\]]/g, "").trim();
  const plie = plier(sansParentheses);
  for (const [motif, titre] of REGLES_TITRE) if (motif.test(plie)) return titre;
  if (sansParentheses.length <= 13) return sansParentheses;
  const premierMot = sansParentheses.split(/\s+/)[0] ?? "";
  if (premierMot.length >= 4 && premierMot.length <= 13) return premierMot;
  return sansParentheses.slice(0, 12);
}

export type Alignement = "left" | "center" | "right";

export function alignementTelephone(champ: DefinitionChamp | undefined): Alignement {
  if (!champ) return "left";
  if (estColonneArgent(champ) || champ.type === "entier") return "right";
  if (champ.type === "statut" || champ.type === "date") return "center";
  return "left";
}

/** Sum of the numeric values of a column over every filtered row, to two decimals. */
export function totalColonne(fiches: readonly Fiche[], cle: string): number {
  let somme = 0;
  for (const fiche of fiches) {
    const v = fiche[cle];
    const n = typeof v === "number" ? v : typeof v === "string" && v.trim() !== "" ? Number(v) : NaN;
    if (Number.isFinite(n)) somme += n;
  }
  return Math.round(somme * 100) / 100;
}

export function texteTotal(fiches: readonly Fiche[], cle: string, devise: string): string {
  return formaterMontant(totalColonne(fiches, cle), devise);
}
