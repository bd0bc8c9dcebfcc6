/** What both renderings of a document (PDF and print page) take from the company profile. */
import type { DescriptionDocument, StructureDocument } from "./description";
import { FONCTION_SIGNATAIRE_PAR_DEFAUT } from "../profil/structure";
import { VILLE_A_REMPLIR } from "./styleMaison";

/**
 * Stored images are PNG or JPEG data URLs, the two kinds the PDF writer reads (imports
 * convert to them). Anything else — a remote address, a WebP or SVG stored by an older
 * version or carried in by a backup — would break the PDF or be fetched: it is left out.
 */
function imageStockee(url: string | undefined): string | undefined {
  return /^data:image\/(png|jpe?g)[;,]/i.test(url ?? "") ? url : undefined;
}

export function logoImprime(structure: StructureDocument): string | undefined {
  return structure.afficherLogo ? imageStockee(structure.logoDataUrl) : undefined;
}

/** The signature and stamp images to print, each only when asked for and stored. */
export function imagesApposees(structure: StructureDocument): { signature?: string; cachet?: string } {
  const signature = structure.apposerSignature ? imageStockee(structure.signatureDataUrl) : undefined;
  const cachet = structure.apposerCachet ? imageStockee(structure.cachetDataUrl) : undefined;
  return { ...(signature && { signature }), ...(cachet && { cachet }) };
}

/** Business name, then each non-empty level line. */
export function lignesOrganisme(structure: StructureDocument): string[] {
  return [structure.nomOrganisme, ...structure.niveaux.filter((ligne) => ligne.trim() !== "")];
}

/** The header's right column: mentions, reference, date. */
export function lignesMentions(description: DescriptionDocument): string[] {
  const lignes: string[] = [];
  if (description.structure.mentionsDroite.trim() !== "") lignes.push(description.structure.mentionsDroite);
  if (description.reference) lignes.push(`Réf. : ${description.reference}`);
  lignes.push(`Date : ${description.dateDocument}`);
  return lignes;
}

export function lieuEtDate(description: DescriptionDocument): string {
  const ville = description.structure.villeSignature.trim() || VILLE_A_REMPLIR;
  return `Fait à ${ville}, le ${description.dateDocument}`;
}

export function fonctionSignataire(structure: StructureDocument): string {
  return structure.signataireFonction.trim() || FONCTION_SIGNATAIRE_PAR_DEFAUT;
}

/** Title and name of the signatory, or nothing when both are empty. */
export function identiteSignataire(structure: StructureDocument): string | undefined {
  const identite = [structure.signataireTitre, structure.signataireNom]
    .map((partie) => partie.trim())
    .filter((partie) => partie !== "")
    .join(" ");
  return identite || undefined;
}

export function titreImprime(description: DescriptionDocument): string {
  return description.titre.toLocaleUpperCase("fr");
}
