/** Versions 1 to 8 at error-correction level L (ISO/IEC 18004). */
export interface VersionQr {
  readonly numero: number;
  readonly taille: number;
  readonly motsDonnees: number;
  readonly correctionParBloc: number;
  readonly blocs: number;
  readonly centresAlignement: readonly number[];
}

function version(
  numero: number,
  motsDonnees: number,
  correctionParBloc: number,
  blocs: number,
  centresAlignement: readonly number[],
): VersionQr {
  return { numero, taille: 17 + 4 * numero, motsDonnees, correctionParBloc, blocs, centresAlignement };
}

export const VERSIONS: readonly VersionQr[] = [
  version(1, 19, 7, 1, []),
  version(2, 34, 10, 1, [6, 18]),
  version(3, 55, 15, 1, [6, 22]),
  version(4, 80, 20, 1, [6, 26]),
  version(5, 108, 26, 1, [6, 30]),
  version(6, 136, 18, 2, [6, 34]),
  version(7, 156, 20, 2, [6, 22, 38]),
  version(8, 194, 24, 2, [6, 24, 42]),
];

/** Level L with mask 0, BCH-protected and masked. */
export const FORMAT_L_MASQUE_0 = 30660;

/** The 18-bit version information of the versions that carry it. */
export const INFORMATION_VERSION: Readonly<Record<number, number>> = { 7: 31892, 8: 34236 };

/** The smallest version whose data codewords hold the bytes, mode and count; version 8 beyond. */
export function choisirVersion(octets: number): VersionQr {
  return VERSIONS.find((v) => v.motsDonnees >= octets + 2) ?? VERSIONS[VERSIONS.length - 1]!;
}
