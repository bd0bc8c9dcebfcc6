/**
 * A stored value as the screens, documents and exports write it. Never throws: a value
 * that is neither text, number nor boolean (an object from a damaged or forged record,
 * whose `toString` may be anything) shows as empty rather than breaking a whole list.
 */
export function texteValeur(valeur: unknown): string {
  switch (typeof valeur) {
    case "string":
      return valeur;
    case "number":
    case "boolean":
    case "bigint":
      return String(valeur);
    default:
      return "";
  }
}
