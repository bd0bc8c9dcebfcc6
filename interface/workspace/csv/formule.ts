/**
 * Guard against spreadsheet formula injection. A text cell a spreadsheet would read as a
 * formula gets a leading "'"; cells already made of "'" before such a character get one
 * more, so that removing exactly one "'" on import gives back every value.
 */

const A_PROTEGER = /^'*[=+\-@\t\r]/;
const PROTEGE = /^'+[=+\-@\t\r]/;

export function protegerFormule(texte: string): string {
  return A_PROTEGER.test(texte) ? `'${texte}` : texte;
}

export function retirerProtection(texte: string): string {
  return PROTEGE.test(texte) ? texte.slice(1) : texte;
}
