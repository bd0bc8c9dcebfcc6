/** Decodes an image file in the page and re-encodes it as the profile stores it. */
import {
  QUALITE_JPEG,
  contientTransparence,
  dimensionsStockees,
  formatsCandidats,
  plusCourte,
  type Dimensions,
} from "./regleImage";

/** An image file turned into the data URL to store; rejects when the file is not an image. */
export type PreparateurImage = (fichier: Blob) => Promise<string>;

/** Decoded by the page's own image element, which also applies a photo's orientation tag. */
async function decoder(fichier: Blob): Promise<HTMLImageElement> {
  const url = URL.createObjectURL(fichier);
  try {
    const image = new Image();
    image.src = url;
    await image.decode();
    return image;
  } finally {
    URL.revokeObjectURL(url);
  }
}

function dessiner(image: HTMLImageElement, { largeur, hauteur }: Dimensions): CanvasRenderingContext2D {
  const toile = document.createElement("canvas");
  toile.width = largeur;
  toile.height = hauteur;
  const contexte = toile.getContext("2d", { willReadFrequently: true });
  if (!contexte) throw new Error("Dessin de l'image impossible.");
  contexte.imageSmoothingEnabled = true;
  contexte.imageSmoothingQuality = "high";
  contexte.drawImage(image, 0, 0, largeur, hauteur);
  return contexte;
}

/**
 * PNG when the decoded pixels hold any transparency, else the shorter of PNG and
 * JPEG; scaled down to the size limit first. An SVG without a size of its own, or
 * anything the page cannot decode, is refused.
 */
export const preparerImage: PreparateurImage = async (fichier) => {
  const image = await decoder(fichier);
  if (image.naturalWidth === 0 || image.naturalHeight === 0) throw new Error("Image sans dimensions.");
  const taille = dimensionsStockees({ largeur: image.naturalWidth, hauteur: image.naturalHeight });
  const contexte = dessiner(image, taille);
  const transparente = contientTransparence(contexte.getImageData(0, 0, taille.largeur, taille.hauteur).data);
  const encodees = formatsCandidats(transparente)
    .map((format) => ({ format, url: contexte.canvas.toDataURL(format, QUALITE_JPEG) }))
    // A page that cannot write a format falls back to another one: keep only what was asked.
    .filter(({ format, url }) => url.startsWith(`data:${format};base64,`))
    .map(({ url }) => url);
  if (encodees.length === 0) throw new Error("Encodage de l'image impossible.");
  return plusCourte(encodees);
};
