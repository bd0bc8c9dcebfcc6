/** Reference numbers PREFIX-AAAA-NNNN made unique within their table. */

const FORME = /^(.*-\d{4}-)(\d{4})$/;

/**
 * The numbers to try, in order: the number itself, then NNNN plus 1 (wrapping after
 * 9999 to keep four digits) until every other number was offered. A number of another
 * shape is offered alone.
 */
function* candidats(numero: string): Generator<string> {
  yield numero;
  const m = FORME.exec(numero);
  if (!m) return;
  const debut = m[1]!;
  let n = Number(m[2]);
  for (let essai = 1; essai < 10000; essai++) {
    n = (n + 1) % 10000;
    yield debut + String(n).padStart(4, "0");
  }
}

/** The first free candidate; when all 10 000 are taken, the number unchanged. */
export function numeroLibre(numero: string, existants: ReadonlySet<string>): string {
  for (const candidat of candidats(numero)) if (!existants.has(candidat)) return candidat;
  return numero;
}

/**
 * The same rule, asking the store about each candidate in turn. A value of another shape
 * (a date drawn by its own rule) stands whatever the answer: the store is not asked.
 */
export async function numeroLibreDans(
  numero: string,
  estPris: (candidat: string) => Promise<boolean>,
): Promise<string> {
  if (!FORME.test(numero)) return numero;
  for (const candidat of candidats(numero)) if (!(await estPris(candidat))) return candidat;
  return numero;
}
