/** Reference numbers PREFIX-AAAA-NNNN made unique within their table. */

const FORME = /^(.*-\d{4}-)(\d{4})$/;

/**
 * The number itself when free; on a clash, NNNN plus 1 (wrapping after 9999 to keep four
 * digits) until free. A number of another shape, or a table with all 10 000 taken, is
 * returned unchanged.
 */
export function numeroLibre(numero: string, existants: ReadonlySet<string>): string {
  const m = FORME.exec(numero);
  if (!m || !existants.has(numero)) return numero;
  const debut = m[1]!;
  let n = Number(m[2]);
  for (let essai = 0; essai < 10000; essai++) {
    n = (n + 1) % 10000;
    const candidat = debut + String(n).padStart(4, "0");
    if (!existants.has(candidat)) return candidat;
  }
  return numero;
}
