/** Zoom of the A4 preview: fitted to the stage's width or to the whole page, or stepped by hand. */
import type { Orientation } from "../description";

export type ModeZoom = "largeur" | "page" | "manuel";

export interface Dimensions {
  largeur: number;
  hauteur: number;
}

/** A4 at 96 px per inch, rounded. */
export const TAILLES_FEUILLE: Readonly<Record<Orientation, Dimensions>> = {
  portrait: { largeur: 794, hauteur: 1123 },
  landscape: { largeur: 1123, hauteur: 794 },
};

export const ZOOM_MIN = 0.2;
export const ZOOM_MAX = 2;
export const PAS_ZOOM = 0.12;
/** Room kept around the sheet inside the stage, and the least room counted. */
const MARGE_SCENE = 20;
const SCENE_MIN = 240;
/** Below this, a refit would only make the sheet shiver while the stage settles. */
const SEUIL_AJUSTEMENT = 0.004;

const arrondi = (valeur: number, decimales: number): number => {
  const facteur = 10 ** decimales;
  return Math.round(valeur * facteur) / facteur;
};

export function bornerZoom(zoom: number): number {
  return Math.min(ZOOM_MAX, Math.max(ZOOM_MIN, zoom));
}

const place = (cote: number): number => Math.max(SCENE_MIN, cote - MARGE_SCENE);

export function zoomLargeur(largeurScene: number, largeurFeuille: number): number {
  return bornerZoom(arrondi(Math.min(1, place(largeurScene) / largeurFeuille), 4));
}

/** The whole sheet in view: the tighter of the width and the height fits. */
export function zoomPage(scene: Dimensions, largeurFeuille: number, hauteurContenu: number): number {
  const parLargeur = arrondi(Math.min(1, place(scene.largeur) / largeurFeuille), 4);
  return bornerZoom(Math.min(parLargeur, place(scene.hauteur) / hauteurContenu));
}

export function zoomAjuste(
  mode: Exclude<ModeZoom, "manuel">,
  scene: Dimensions,
  largeurFeuille: number,
  hauteurContenu: number,
): number {
  return mode === "largeur"
    ? zoomLargeur(scene.largeur, largeurFeuille)
    : zoomPage(scene, largeurFeuille, hauteurContenu);
}

export function zoomPas(zoom: number, sens: 1 | -1): number {
  return bornerZoom(arrondi(zoom + sens * PAS_ZOOM, 3));
}

/** Whether a refitted zoom differs enough from the shown one to replace it. */
export function ajustementRetenu(actuel: number, calcule: number): boolean {
  return Math.abs(calcule - actuel) >= SEUIL_AJUSTEMENT;
}

export function texteZoom(zoom: number): string {
  return `${Math.round(zoom * 100)} %`;
}

/** The box the scaled sheet takes on the stage. */
export function tailleCadre(largeurFeuille: number, hauteurContenu: number, zoom: number): Dimensions {
  return { largeur: Math.ceil(largeurFeuille * zoom), hauteur: Math.ceil(hauteurContenu * zoom) };
}

/** A drawn sheet is never shorter than A4; it grows when its content runs longer. */
export function hauteurDessinee(hauteurMesuree: number, hauteurFeuille: number): number {
  return Math.max(hauteurMesuree, hauteurFeuille);
}

/** A page image shown at the sheet's width keeps its own proportions. */
export function hauteurImage(feuille: Dimensions, image: Dimensions): number {
  return image.largeur > 0 && image.hauteur > 0 ? (feuille.largeur * image.hauteur) / image.largeur : feuille.hauteur;
}
