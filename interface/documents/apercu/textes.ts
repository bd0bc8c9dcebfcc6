/** The sheet's printed wording that depends on the orientation and the profile. */
import type { Orientation, StructureDocument } from "../description";
import { libelleOrientation } from "../orientations";

export function sensA4(orientation: Orientation): "Paysage" | "Portrait" {
  return orientation === "landscape" ? "Paysage" : "Portrait";
}

/** "A4 Paysage" / "A4 Portrait", as the header and the footer name the format. */
export function formatA4(orientation: Orientation): string {
  return `A4 ${sensA4(orientation)}`;
}

export function sousTitre(orientation: Orientation, nombreColonnes: number): string {
  const mesures = orientation === "landscape" ? "297 × 210 mm" : "210 × 297 mm";
  const colonnes = nombreColonnes > 0 ? ` · ${nombreColonnes} colonnes` : "";
  return `Format ${libelleOrientation(orientation)} (${mesures})${colonnes}`;
}

/** The images the signature block prints: each only when asked for and stored. */
export function imagesSignature(structure: StructureDocument): { signature?: string; cachet?: string } {
  return {
    signature: structure.apposerSignature && structure.signatureDataUrl ? structure.signatureDataUrl : undefined,
    cachet: structure.apposerCachet && structure.cachetDataUrl ? structure.cachetDataUrl : undefined,
  };
}
