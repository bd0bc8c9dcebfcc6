// Descriptions and look-ups shared by the *.test.ts files beside it only.
import { readFileSync } from "node:fs";
import type { DescriptionDocument, Orientation, StructureDocument } from "../description";
import STRUCTURE_EXEMPLE from "./structureExemple.json";
import type { DefinitionPdf, NoeudPdf } from "../typesPdf";

/** A real PNG, so that the writer accepts it. */
export const PNG = `data:image/png;base64,${readFileSync(new URL("../../assets/icon-192.png", import.meta.url)).toString("base64")}`;

/** The sample company; its data file is shared with the end-to-end tests and the benches. */
export function structureExemple(modifs: Partial<StructureDocument> = {}): StructureDocument {
  return { ...STRUCTURE_EXEMPLE, niveaux: [...STRUCTURE_EXEMPLE.niveaux], ...modifs };
}

/** A list of `lignes` rows over `colonnes` columns: "Col i" headers, "L<row>C<col>" cells. */
export function listeExemple(
  lignes: number,
  colonnes: number,
  orientation: Orientation = "portrait",
  modifs: Partial<DescriptionDocument> = {},
): DescriptionDocument {
  return {
    titre: "Liste des projets",
    reference: "LST-004",
    dateDocument: "14/12/2026",
    structure: structureExemple(),
    entetes: Array.from({ length: colonnes }, (_, c) => `Col ${c + 1}`),
    lignes: Array.from({ length: lignes }, (_, r) => Array.from({ length: colonnes }, (_, c) => `L${r + 1}C${c + 1}`)),
    signable: true,
    orientation,
    typeDocument: "liste",
    ...modifs,
  };
}

/** Every node of the page, depth first. */
export function noeuds(definition: DefinitionPdf): NoeudPdf[] {
  const tous: NoeudPdf[] = [];
  const parcourir = (n: NoeudPdf) => {
    tous.push(n);
    for (const enfant of [...(n.stack ?? []), ...(n.columns ?? []), ...(n.table?.body.flat() ?? [])]) parcourir(enfant);
  };
  definition.content.forEach(parcourir);
  return tous;
}

export function tableDe(definition: DefinitionPdf): NoeudPdf & Required<Pick<NoeudPdf, "table" | "layout">> {
  const tableau = definition.content.find((n) => n.table);
  if (!tableau?.table || !tableau.layout) throw new Error("pas de tableau");
  return tableau as NoeudPdf & Required<Pick<NoeudPdf, "table" | "layout">>;
}

export function textes(noeudsPdf: NoeudPdf[]): string[] {
  return noeudsPdf.flatMap((n) => (n.text ? [n.text] : []));
}
