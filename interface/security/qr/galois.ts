/** GF(256) over the primitive polynomial 0x11D, generator 2, as lookup tables. */
const POLYNOME_PRIMITIF = 0x11d;

/** 2^i; entries 255–511 repeat 0–254 so that a sum of two logarithms needs no reduction. */
export const EXPOSANTS = new Uint8Array(512);
export const LOGARITHMES = new Uint8Array(256);

let x = 1;
for (let i = 0; i < 255; i++) {
  EXPOSANTS[i] = x;
  LOGARITHMES[x] = i;
  x <<= 1;
  if (x & 0x100) x ^= POLYNOME_PRIMITIF;
}
for (let i = 255; i < 512; i++) EXPOSANTS[i] = EXPOSANTS[i - 255]!;

export function multiplier(a: number, b: number): number {
  return a === 0 || b === 0 ? 0 : EXPOSANTS[LOGARITHMES[a]! + LOGARITHMES[b]!]!;
}
