/** How a record is named and how a status is coloured. */
import type { Fiche } from "../../core/stockage";
import { texteValeur } from "../../core/texteValeur";

const CLES_AFFICHAGE = [
  "numero_evenement",
  "numero_contrat",
  "immatriculation",
  "nom_complet",
  "designation",
  "libelle",
  "numero_dossier",
  "code_client",
  "code_produit",
  "reference_article",
  "numero",
];

function texte(valeur: unknown): string {
  return texteValeur(valeur).trim();
}

/**
 * The words naming a record in dialogs and the action sheet. The id comes last: every record
 * has one, so listing it with the named keys would hide the `numero…`/`code…` fallback.
 */
export function cleAffichage(fiche: Fiche): string {
  for (const cle of CLES_AFFICHAGE) {
    const v = texte(fiche[cle]);
    if (v) return v;
  }
  for (const [cle, valeur] of Object.entries(fiche)) {
    if (!/^(numero|reference|code)/.test(cle)) continue;
    const v = texte(valeur);
    if (v) return v;
  }
  return texte(fiche.id);
}

export type CouleurStatut = "vert" | "orange" | "rouge" | "gris" | null;

const REGLES_COULEUR: readonly [CouleurStatut, readonly string[]][] = [
  ["vert", ["pay", "valid", "term", "actif", "service", "confirm"]],
  ["orange", ["attent", "cours", "bas", "planif", "garage", "suivi"]],
  ["rouge", ["annul", "rejet", "retard", "suspend"]],
  ["gris", ["archiv"]],
];

/** First matching rule; none gives the default blue badge. */
export function couleurStatut(statut: unknown): CouleurStatut {
  const t = texte(statut).toLowerCase();
  for (const [couleur, mots] of REGLES_COULEUR) if (mots.some((m) => t.includes(m))) return couleur;
  return null;
}
