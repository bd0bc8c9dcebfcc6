/**
 * What an imported image becomes before it is stored in the profile. The profile
 * travels in every LAN snapshot and backup, and the PDF writer reads only PNG and
 * JPEG: a phone photo is scaled down and every image is re-encoded in one of those two.
 */

/** Longer side, in pixels, above which an image is scaled down. */
export const COTE_MAX_IMAGE = 1200;

export type FormatStocke = "image/png" | "image/jpeg";

/** JPEG quality: text and strokes stay sharp on an A4 page at a fraction of PNG's size. */
export const QUALITE_JPEG = 0.9;

export interface Dimensions {
  readonly largeur: number;
  readonly hauteur: number;
}

/** The stored size: unchanged up to the limit, else the longer side brought to it, proportions kept. */
export function dimensionsStockees({ largeur, hauteur }: Dimensions, coteMax = COTE_MAX_IMAGE): Dimensions {
  const cote = Math.max(largeur, hauteur);
  if (cote <= coteMax) return { largeur, hauteur };
  const echelle = coteMax / cote;
  return {
    largeur: Math.max(1, Math.round(largeur * echelle)),
    hauteur: Math.max(1, Math.round(hauteur * echelle)),
  };
}

/** Whether any pixel of RGBA data is less than fully opaque. */
export function contientTransparence(pixels: Uint8ClampedArray): boolean {
  for (let i = 3; i < pixels.length; i += 4) {
    if (pixels[i]! < 255) return true;
  }
  return false;
}

/**
 * Encodings worth trying: transparency needs PNG; an opaque image may also be a
 * photo, for which JPEG is far smaller, while a flat logo stays smaller and sharper in PNG.
 */
export function formatsCandidats(transparente: boolean): readonly FormatStocke[] {
  return transparente ? ["image/png"] : ["image/png", "image/jpeg"];
}

/** The shortest of the encoded data URLs (the first on a tie). */
export function plusCourte(dataUrls: readonly string[]): string {
  return dataUrls.reduce((retenue, url) => (url.length < retenue.length ? url : retenue));
}

const DATA_URL_IMAGE = /^data:image\/(png|jpeg);base64,([A-Za-z0-9+/]+={0,2})$/;
const SIGNATURE_PNG = [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0, 0, 0, 13, 0x49, 0x48, 0x44, 0x52];
const SIGNATURE_JPEG = [0xff, 0xd8, 0xff];

/**
 * Whether a profile image may reach the documents: a PNG or JPEG data URL whose base64
 * decodes to that format's opening (the PNG signature and its header chunk, the JPEG
 * start marker). A link, another format or a forged text would make every PDF fail.
 */
export function imageDocumentLisible(dataUrl: string): boolean {
  const m = DATA_URL_IMAGE.exec(dataUrl);
  if (!m || m[2]!.length % 4 === 1) return false;
  const signature = m[1] === "png" ? SIGNATURE_PNG : SIGNATURE_JPEG;
  let debut: string;
  try {
    debut = atob(m[2]!.slice(0, 24).replace(/=+$/, ""));
  } catch {
    return false;
  }
  return signature.every((octet, i) => debut.charCodeAt(i) === octet);
}
