/** The module grid as an SVG image with a four-module quiet zone. */
import type { Matrice } from "./matrice";

const MARGE = 4;

export function svgMatrice(matrice: Matrice, taillePixels: number): string {
  const cote = matrice.taille + 2 * MARGE;
  let chemin = "";
  matrice.sombres.forEach((ligne, y) =>
    ligne.forEach((sombre, x) => {
      if (sombre) chemin += `M${x + MARGE},${y + MARGE}h1v1h-1z`;
    }),
  );
  return (
    `<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 ${cote} ${cote}" width="${taillePixels}" height="${taillePixels}" shape-rendering="crispEdges">` +
    `<rect x="0" y="0" width="${cote}" height="${cote}" fill="#FFFFFF"/>` +
    `<path d="${chemin}" fill="#111318"/></svg>`
  );
}
