/** The CSV text of the rows a list shows, as a French-locale spreadsheet opens it. */
import type { DefinitionChamp, DefinitionModule } from "../../core/catalogue/types";
import { dateDuJour } from "../../core/dates";
import { texteValeur } from "../../core/texteValeur";
import { protegerFormule } from "./formule";

export const TYPE_CSV = "text/csv;charset=utf-8";
const BOM = "\uFEFF";
const SEPARATEUR = ";";
const FIN_LIGNE = "\r\n";

const NUMERIQUES = new Set(["entier", "montant", "calcule"]);

/** Quoted when it holds the separator, a double quote or a line break; a comma alone is not. */
function cellule(texte: string): string {
  return /[;"\r\n]/.test(texte) ? `"${texte.replaceAll('"', '""')}"` : texte;
}

function texteCellule(champ: DefinitionChamp, valeur: unknown): string {
  if (typeof valeur === "number") return String(valeur);
  const texte = texteValeur(valeur);
  return NUMERIQUES.has(champ.type) ? texte : protegerFormule(texte);
}

/** Labels as header, one line per row in the given order; field values only, no metadata. */
export function texteCsv(module: DefinitionModule, lignes: readonly Readonly<Record<string, unknown>>[]): string {
  const entete = module.champs.map((c) => cellule(c.libelle)).join(SEPARATEUR);
  const corps = lignes.map((ligne) =>
    module.champs.map((c) => cellule(texteCellule(c, ligne[c.cle]))).join(SEPARATEUR),
  );
  return BOM + [entete, ...corps].join(FIN_LIGNE);
}

/** module id + "-" + JJ-MM-AAAA + ".csv". */
export function nomFichierCsv(module: DefinitionModule, maintenant: Date = new Date()): string {
  return `${module.id}-${dateDuJour(maintenant).replaceAll("/", "-")}.csv`;
}
