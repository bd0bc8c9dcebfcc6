/** A4 orientation: the recommended one per document type, the user's remembered choices and the page geometry. */
import type { Orientation, TypeDocument } from "./description";

export type CleOrientation = TypeDocument | "derniere";
export type OrientationsMemorisees = Record<CleOrientation, Orientation>;

/** `localStorage` in the page, a stand-in in tests. */
export interface MagasinOrientations {
  getItem(cle: string): string | null;
  setItem(cle: string, valeur: string): void;
  removeItem(cle: string): void;
}

export const CLE_ORIENTATIONS = "zivaro-doc-orientation-v1";

const CLES: readonly CleOrientation[] = ["fiche", "liste", "vierge", "contrat", "derniere"];

/** Measures in points unless the name says otherwise. */
export interface GeometrieA4 {
  largeurPage: number;
  hauteurPage: number;
  /** Page width less the side margins, rounded. */
  largeurUtile: number;
  /** Left, top and right. */
  margePage: number;
  /** Room for the footer. */
  margeBas: number;
  margeImpressionMm: number;
  colonnesListeMax: number;
  champsViergeMax: number;
  taillePolice: number;
}

const GEOMETRIES: Readonly<Record<Orientation, GeometrieA4>> = {
  portrait: {
    largeurPage: 595.28,
    hauteurPage: 841.89,
    largeurUtile: 539,
    margePage: 28,
    margeBas: 42,
    margeImpressionMm: 12,
    colonnesListeMax: 6,
    champsViergeMax: 5,
    taillePolice: 9,
  },
  landscape: {
    largeurPage: 841.89,
    hauteurPage: 595.28,
    largeurUtile: 786,
    margePage: 28,
    margeBas: 42,
    margeImpressionMm: 10,
    colonnesListeMax: 9,
    champsViergeMax: 8,
    taillePolice: 8.5,
  },
};

export function geometrieA4(orientation: Orientation): GeometrieA4 {
  return GEOMETRIES[orientation];
}

/** Wide tables read better across the sheet; a single record reads down it. */
export function orientationRecommandee(type: CleOrientation): Orientation {
  return type === "liste" || type === "vierge" ? "landscape" : "portrait";
}

export function libelleOrientation(orientation: Orientation): string {
  return orientation === "landscape" ? "Paysage (A4 horizontal)" : "Portrait (A4 vertical)";
}

function recommandees(): OrientationsMemorisees {
  return Object.fromEntries(CLES.map((cle) => [cle, orientationRecommandee(cle)])) as OrientationsMemorisees;
}

function magasinParDefaut(): MagasinOrientations | undefined {
  try {
    return globalThis.localStorage ?? undefined;
  } catch {
    // Storage access can itself be refused (privacy settings).
    return undefined;
  }
}

export function lireOrientations(
  magasin: MagasinOrientations | undefined = magasinParDefaut(),
): OrientationsMemorisees {
  const orientations = recommandees();
  let stockees: unknown;
  try {
    const texte = magasin?.getItem(CLE_ORIENTATIONS);
    stockees = texte ? JSON.parse(texte) : null;
  } catch {
    return orientations;
  }
  if (typeof stockees !== "object" || stockees === null) return orientations;
  for (const cle of CLES) {
    const valeur = (stockees as Record<string, unknown>)[cle];
    if (valeur === "portrait" || valeur === "landscape") orientations[cle] = valeur;
  }
  return orientations;
}

export function orientationDe(
  type: CleOrientation,
  magasin: MagasinOrientations | undefined = magasinParDefaut(),
): Orientation {
  return lireOrientations(magasin)[type];
}

export function memoriserOrientation(
  type: TypeDocument,
  orientation: Orientation,
  magasin: MagasinOrientations | undefined = magasinParDefaut(),
): OrientationsMemorisees {
  const orientations = { ...lireOrientations(magasin), [type]: orientation, derniere: orientation };
  try {
    magasin?.setItem(CLE_ORIENTATIONS, JSON.stringify(orientations));
  } catch {
    // The choice then lasts only for the screen that made it.
  }
  return orientations;
}

export function retablirOrientations(
  magasin: MagasinOrientations | undefined = magasinParDefaut(),
): OrientationsMemorisees {
  try {
    magasin?.removeItem(CLE_ORIENTATIONS);
  } catch {
    // A refused store keeps the old record; the screen still shows the defaults.
  }
  return recommandees();
}
