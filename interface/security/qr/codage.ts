/** From text to the interleaved codewords of a byte-mode, level-L symbol. */
import { codesCorrection } from "./reedSolomon";
import { choisirVersion, type VersionQr } from "./versions";

const MODE_OCTETS = 4;
const BOURRAGES = [236, 17];

export interface Codage {
  readonly version: VersionQr;
  /** Bytes of the text actually held; a longer text is cut, a multi-byte character possibly halved. */
  readonly octetsRetenus: number;
  readonly mots: readonly number[];
}

/** The data codewords: mode, count, bytes, terminator, padding bits and pad codewords. */
export function motsDonnees(octets: Uint8Array, version: VersionQr): number[] {
  const retenus = octets.subarray(0, version.motsDonnees - 2);
  const capacite = version.motsDonnees * 8;
  const bits: number[] = [];
  const ajouter = (valeur: number, longueur: number) => {
    for (let i = longueur - 1; i >= 0; i--) bits.push((valeur >>> i) & 1);
  };
  ajouter(MODE_OCTETS, 4);
  ajouter(retenus.length, 8);
  for (const octet of retenus) ajouter(octet, 8);
  for (let i = 0; i < 4 && bits.length < capacite; i++) bits.push(0);
  while (bits.length % 8 !== 0) bits.push(0);
  const mots: number[] = [];
  for (let i = 0; i < bits.length; i += 8) mots.push(bits.slice(i, i + 8).reduce((a, b) => (a << 1) | b, 0));
  for (let i = 0; mots.length < version.motsDonnees; i++) mots.push(BOURRAGES[i % 2]!);
  return mots;
}

/** Each block's data then correction codewords, interleaved column by column. */
export function entrelacer(donnees: readonly number[], version: VersionQr): number[] {
  const longueur = donnees.length / version.blocs;
  const blocs = Array.from({ length: version.blocs }, (_, b) => donnees.slice(b * longueur, (b + 1) * longueur));
  const corrections = blocs.map((bloc) => codesCorrection(bloc, version.correctionParBloc));
  const sortie: number[] = [];
  for (const groupe of [blocs, corrections]) {
    for (let i = 0; i < groupe[0]!.length; i++) for (const bloc of groupe) sortie.push(bloc[i]!);
  }
  return sortie;
}

export function coder(texte: string): Codage {
  const octets = new TextEncoder().encode(texte);
  const version = choisirVersion(octets.length);
  return {
    version,
    octetsRetenus: Math.min(octets.length, version.motsDonnees - 2),
    mots: entrelacer(motsDonnees(octets, version), version),
  };
}
