/** What a save requires of one field's value: the first failing check gives the message. */

import type { DefinitionChamp } from "./catalogue/types";
import { analyserDate } from "./dates";
import { valeurNumerique } from "./nombres";
import { texteValeur } from "./texteValeur";

const estVide = (valeur: unknown): boolean => texteValeur(valeur).trim() === "";

/** The field's error message, or undefined when the value may be saved. Optional empty fields pass. */
export function erreurChamp(champ: DefinitionChamp, valeur: unknown): string | undefined {
  if (estVide(valeur)) {
    return champ.obligatoire ? "Le champ « " + champ.libelle + " » est obligatoire." : undefined;
  }
  if (champ.type === "date") return analyserDate(texteValeur(valeur)).erreur;
  if ((champ.type === "entier" || champ.type === "montant") && valeurNumerique(valeur) < 0) {
    return "Le champ « " + champ.libelle + " » ne peut pas être négatif.";
  }
  return undefined;
}
