/** The CSV text of the rows a list shows, as a French-locale spreadsheet opens it. */
import type { DefinitionModule } from "../../core/catalogue/types";
import { dateDuJour } from "../../core/dates";
import { texteValeur } from "../../core/texteValeur";
import { protegerFormule } from "./formule";

export const TYPE_CSV = "text/csv;charset=utf-8";
const BOM = "\uFEFF";
const SEPARATEUR = ";";
const FIN_LIGNE = "\r\n";

/** Quoted when it holds the separator, a double quote or a line break; a comma alone is not. */
function cellule(texte: string): string {
  return /[;"\r\n]/.test(texte) ? `"${texte.replaceAll('"', '""')}"` : texte;
}

/** A number is written plain; anything else, whatever its field's type, gets the formula guard. */
function texteCellule(valeur: unknown): string {
  return typeof valeur === "number" ? String(valeur) : protegerFormule(texteValeur(valeur));
}

/** A header and rows of values as CSV text: numbers plain, texts guarded against formulas. */
export function texteTableauCsv(entete: readonly string[], lignes: readonly (readonly unknown[])[]): string {
  const corps = lignes.map((ligne) => ligne.map((v) => cellule(texteCellule(v))).join(SEPARATEUR));
  return BOM + [entete.map(cellule).join(SEPARATEUR), ...corps].join(FIN_LIGNE);
}

/** Labels as header, one line per row in the given order; field values only, no metadata. */
export function texteCsv(module: DefinitionModule, lignes: readonly Readonly<Record<string, unknown>>[]): string {
  return texteTableauCsv(
    module.champs.map((c) => c.libelle),
    lignes.map((ligne) => module.champs.map((c) => ligne[c.cle])),
  );
}

/** module id + "-" + JJ-MM-AAAA + ".csv". */
export function nomFichierCsv(module: DefinitionModule, maintenant: Date = new Date()): string {
  return `${module.id}-${dateDuJour(maintenant).replaceAll("/", "-")}.csv`;
}
