/** How records become documents: one record as a sheet, several as a list. */
import type { DefinitionChamp, DefinitionModule } from "../../core/catalogue/types";
import { estChampMontant, formaterMontant, valeurNumerique } from "../../core/nombres";
import type { Fiche } from "../../core/stockage";
import type { DescriptionDocument, Orientation, StructureDocument } from "../../documents/description";
import { LIGNE_ENTETE, reglageCellule, type PreferencesTableau } from "../../documents/preferencesTableau";
import { texteValeur } from "../../core/texteValeur";
import { CLE_NATURE, bilanCaisse } from "../../core/resultatNet";

const COLONNES_MAX: Readonly<Record<Orientation, number>> = { portrait: 6, landscape: 9 };

/** What every document of the screen shares. */
export interface ContexteDocument {
  readonly module: DefinitionModule;
  readonly structure: StructureDocument;
  readonly devise: string;
  /** JJ/MM/AAAA. */
  readonly dateDocument: string;
}

function estMontant(champ: DefinitionChamp): boolean {
  return estChampMontant(champ.cle, champ.type);
}

/** A cell of a list: the amount format for amounts, else the text. */
export function valeurListe(champ: DefinitionChamp | undefined, valeur: unknown, devise: string): string {
  return champ && estMontant(champ) ? formaterMontant(valeur, devise) : texteValeur(valeur);
}

/** A value of a sheet: the amount format for amounts, else the trimmed text, "—" when empty. */
export function valeurFiche(champ: DefinitionChamp, valeur: unknown, devise: string): string {
  if (estMontant(champ)) return formaterMontant(valeur, devise);
  return texteValeur(valeur).trim() || "—";
}

/** The first listed column's value; the id's first 8 characters when the record has no such key. */
export function referenceFiche(module: DefinitionModule, fiche: Fiche): string {
  const cle = module.colonnes[0];
  if (cle !== undefined && cle in fiche) return texteValeur(fiche[cle]);
  return fiche.id.slice(0, 8);
}

function commun(c: ContexteDocument, titre: string, orientation: Orientation) {
  return { titre, dateDocument: c.dateDocument, structure: c.structure, signable: true, orientation };
}

/** One record as a sheet: label and value per field; in landscape two halves side by side. */
export function descriptionFiche(c: ContexteDocument, fiche: Fiche, orientation: Orientation): DescriptionDocument {
  const paires = c.module.champs.map((champ) => [champ.libelle, valeurFiche(champ, fiche[champ.cle], c.devise)]);
  const base = {
    ...commun(c, c.module.objetCentral, orientation),
    reference: referenceFiche(c.module, fiche),
    typeDocument: "fiche" as const,
  };
  if (orientation === "portrait") {
    return {
      ...base,
      entetes: ["Rubrique", "Information enregistrée"],
      lignes: paires,
      largeursColonnes: ["34%", "66%"],
      alignements: ["left", "left"],
    };
  }
  const moitie = Math.ceil(paires.length / 2);
  const lignes = paires.slice(0, moitie).map((gauche, i) => [...gauche, ...(paires[moitie + i] ?? ["", ""])]);
  return {
    ...base,
    entetes: ["Rubrique", "Information", "Rubrique", "Information"],
    lignes,
    largeursColonnes: ["19%", "31%", "19%", "31%"],
    alignements: ["left", "left", "left", "left"],
  };
}

/** The list's columns: the listed ones, extended in landscape by the other fields but long texts. */
export function colonnesListe(module: DefinitionModule, orientation: Orientation): DefinitionChamp[] {
  const parCle = new Map(module.champs.map((champ) => [champ.cle, champ]));
  const cles = [...module.colonnes];
  if (orientation === "landscape") {
    for (const champ of module.champs) {
      if (champ.type !== "textarea" && !cles.includes(champ.cle)) cles.push(champ.cle);
    }
  }
  return cles
    .slice(0, COLONNES_MAX[orientation])
    .map((cle) => parCle.get(cle) ?? { cle, libelle: cle, type: "texte" as const });
}

/** Records as a list, with the table's alignment preferences and, for several records, the totals. */
export function descriptionListe(
  c: ContexteDocument,
  fiches: readonly Fiche[],
  orientation: Orientation,
  titre: string,
  preferences: PreferencesTableau,
): DescriptionDocument {
  const colonnes = colonnesListe(c.module, orientation);
  const alignementsEntetes = colonnes.map((champ) => reglageCellule(preferences, LIGNE_ENTETE, champ.cle, champ.type));
  const description: DescriptionDocument = {
    ...commun(c, titre, orientation),
    typeDocument: "liste",
    entetes: colonnes.map((champ) => champ.libelle),
    lignes: fiches.map((fiche) => colonnes.map((champ) => valeurListe(champ, fiche[champ.cle], c.devise))),
    alignementsEntetes,
    alignements: alignementsEntetes.map((reglage) => reglage.h),
    alignementsCellules: fiches.map((fiche) =>
      colonnes.map((champ) => reglageCellule(preferences, fiche.id, champ.cle, champ.type)),
    ),
    densiteTableau: preferences.densiteGlobale,
  };
  const montants = colonnes.map(estMontant);
  if (fiches.length > 1 && montants.some(Boolean)) {
    // Movements of money in and out: their total is the net result, not the sum of both ways.
    const bilan = c.module.champs.some((champ) => champ.cle === CLE_NATURE) ? bilanCaisse(fiches) : null;
    description.ligneTotaux = colonnes.map((champ, i) => {
      if (i === 0) return bilan ? `RÉSULTAT NET (${fiches.length})` : `TOTAL (${fiches.length})`;
      if (bilan && champ.cle === CLE_NATURE)
        return `Entrées ${formaterMontant(bilan.entrees, c.devise)} − Sorties ${formaterMontant(bilan.sorties, c.devise)}`;
      if (!montants[i]) return "";
      if (bilan && champ.cle === "montant") return formaterMontant(bilan.net, c.devise);
      return formaterMontant(
        fiches.reduce((somme, fiche) => somme + valeurNumerique(fiche[champ.cle]), 0),
        c.devise,
      );
    });
  }
  if (fiches.length === 1) description.reference = referenceFiche(c.module, fiches[0]!);
  return description;
}

/** The WhatsApp summary: a bold first line, then one line per filled field. */
export function resumeWhatsApp(c: ContexteDocument, fiche: Fiche): string {
  const lignes = [`*${c.structure.nomOrganisme} — ${c.module.objetCentral}*`];
  for (const champ of c.module.champs) {
    if (texteValeur(fiche[champ.cle]).trim() === "") continue;
    lignes.push(
      `- ${champ.libelle} : ${estMontant(champ) ? formaterMontant(fiche[champ.cle], c.devise) : texteValeur(fiche[champ.cle])}`,
    );
  }
  return lignes.join("\n");
}
