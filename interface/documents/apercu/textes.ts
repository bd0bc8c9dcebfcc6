/** The sheet's printed wording that depends on the orientation and the profile. */
import type { Orientation } from "../description";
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
