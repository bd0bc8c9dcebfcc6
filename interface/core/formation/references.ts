/** References printed on titles: the edition code and the last four digits of the time. */

const EDITION = "ORB";

const quatreChiffres = (n: number): string => String(((Math.trunc(n) % 10000) + 10000) % 10000).padStart(4, "0");

/** A new diploma's reference; the diploma is not stored, so it is made anew each time. */
export function referenceDiplome(maintenantMs: number): string {
  return `DIPL-${EDITION}-${quatreChiffres(maintenantMs)}`;
}

/**
 * A new certificate reference for a module. Two learners passing the same module share
 * the prefix, so the four digits move on (wrapping after 9999) past references already
 * given; when all 10 000 are taken, the first candidate stands.
 */
export function referenceCertificat(moduleId: string, maintenantMs: number, existantes: ReadonlySet<string>): string {
  const debut = `CERT-${EDITION}-${moduleId.toUpperCase()}-`;
  for (let essai = 0; essai < 10000; essai++) {
    const candidate = debut + quatreChiffres(maintenantMs + essai);
    if (!existantes.has(candidate)) return candidate;
  }
  return debut + quatreChiffres(maintenantMs);
}
