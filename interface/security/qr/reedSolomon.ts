/** Reed–Solomon error-correction codewords over GF(256). */
import { EXPOSANTS, multiplier } from "./galois";

/** Coefficients, highest degree first, of the product of (x − 2^i) for i < degre. */
export function polynomeGenerateur(degre: number): number[] {
  let poly = [1];
  for (let i = 0; i < degre; i++) {
    const suivant = new Array<number>(poly.length + 1).fill(0);
    for (let j = 0; j < poly.length; j++) {
      suivant[j]! ^= poly[j]!;
      suivant[j + 1]! ^= multiplier(poly[j]!, EXPOSANTS[i]!);
    }
    poly = suivant;
  }
  return poly;
}

/** The remainder of bloc·x^degre divided by the generator: the block's correction codewords. */
export function codesCorrection(bloc: readonly number[], degre: number): number[] {
  const generateur = polynomeGenerateur(degre);
  const reste = new Array<number>(degre).fill(0);
  for (const octet of bloc) {
    const facteur = octet ^ reste.shift()!;
    reste.push(0);
    for (let j = 0; j < degre; j++) reste[j]! ^= multiplier(generateur[j + 1]!, facteur);
  }
  return reste;
}
