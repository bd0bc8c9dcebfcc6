/** The text of a failure, whatever was thrown: an error's message (its name when it has none), anything else as text. */
export function texteErreur(erreur: unknown): string {
  if (erreur instanceof Error) return erreur.message || erreur.name;
  return String(erreur);
}
