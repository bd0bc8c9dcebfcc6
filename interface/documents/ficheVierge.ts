/** The blank entry form of a module: numbered empty rows to fill in by hand and key in later. */
import type { DefinitionModule } from "../core/catalogue/types";
import { dateDuJour } from "../core/dates";
import type { DescriptionDocument, Orientation, StructureDocument } from "./description";
import { geometrieA4, orientationDe } from "./orientations";
import { exporterPdf, type ResultatPdf } from "./pdf";

const LIGNES: Readonly<Record<Orientation, number>> = { portrait: 12, landscape: 10 };

export function descriptionFicheVierge(
  module: DefinitionModule,
  structure: StructureDocument,
  orientation: Orientation,
  dateDocument: string = dateDuJour(),
): DescriptionDocument {
  // Computed fields are worked out when the form is keyed in, never written by hand.
  const champs = module.champs
    .filter((champ) => champ.type !== "calcule")
    .slice(0, geometrieA4(orientation).champsViergeMax);
  return {
    titre: `Fiche de saisie vierge — ${module.nom}`,
    dateDocument,
    structure,
    entetes: ["Repère", ...champs.map((champ) => champ.libelle), "Reporté", "Réf. app"],
    lignes: Array.from({ length: LIGNES[orientation] }, (_, i) => [String(i + 1), ...champs.map(() => ""), "[ ]", ""]),
    signable: false,
    orientation,
    typeDocument: "vierge",
  };
}

export function ficheVierge(
  module: DefinitionModule,
  structure: StructureDocument,
  orientation: Orientation = orientationDe("vierge"),
): Promise<ResultatPdf> {
  return exporterPdf(
    descriptionFicheVierge(module, structure, orientation),
    `fiche-vierge-${module.id}-${orientation}.pdf`,
  );
}
