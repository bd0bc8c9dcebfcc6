/** What a draft must hold before it can be issued, in French sentences. */
import { totauxContenu } from "./figer";
import type { ContenuPiece } from "./piece";

const DATE_ISO = /^\d{4}-\d{2}-\d{2}$/;

function dateValide(texte: string): boolean {
  if (!DATE_ISO.test(texte)) return false;
  const d = new Date(texte + "T00:00:00Z");
  return !Number.isNaN(d.getTime()) && d.toISOString().startsWith(texte);
}

const fini = (n: unknown): n is number => typeof n === "number" && Number.isFinite(n);

/** Every reason why the content cannot be issued; empty when it can. */
export function erreursContenu(contenu: ContenuPiece): string[] {
  const erreurs: string[] = [];
  if (contenu.client.nom.trim() === "") erreurs.push("Indiquez le client.");
  if (contenu.lignes.length === 0) erreurs.push("Ajoutez au moins une ligne.");
  contenu.lignes.forEach((l, i) => {
    const n = i + 1;
    if (l.designation.trim() === "") erreurs.push(`Ligne ${n} : indiquez la désignation.`);
    if (!fini(l.quantite) || l.quantite <= 0) erreurs.push(`Ligne ${n} : la quantité doit être positive.`);
    if (!fini(l.prixUnitaire) || l.prixUnitaire < 0)
      erreurs.push(`Ligne ${n} : le prix unitaire doit être positif ou nul.`);
    if (!fini(l.remise) || l.remise < 0 || l.remise > 100) erreurs.push(`Ligne ${n} : la remise va de 0 à 100 %.`);
    if (contenu.avecTva && (!fini(l.tauxTva) || l.tauxTva < 0 || l.tauxTva > 100))
      erreurs.push(`Ligne ${n} : le taux de TVA va de 0 à 100 %.`);
  });
  if (contenu.echeance !== "" && !dateValide(contenu.echeance)) erreurs.push("La date d'échéance n'est pas valide.");
  if (contenu.type === "devis" && contenu.echeance === "") erreurs.push("Indiquez la date de validité du devis.");
  if (erreurs.length === 0 && totauxContenu(contenu).netAPayer < 0)
    erreurs.push("Les acomptes déduits dépassent le total de la facture.");
  return erreurs;
}
