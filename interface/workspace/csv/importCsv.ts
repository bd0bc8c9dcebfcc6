/** A CSV text read into new records of a module, every row checked before anything is saved. */
import type { DefinitionChamp, DefinitionModule } from "../../core/catalogue/types";
import { retirerProtection } from "./formule";
import { cellulesCsv, lignesCsv, separateurCsv } from "./lectureCsv";

/** For each column, the field it fills, or null; the first field whose key or label matches in any case. */
export function colonnesCsv(module: DefinitionModule, entete: readonly string[]): (DefinitionChamp | null)[] {
  return entete.map((cellule) => {
    const nom = cellule.toLowerCase();
    return module.champs.find((c) => c.cle.toLowerCase() === nom || c.libelle.toLowerCase() === nom) ?? null;
  });
}

/** A number from "25 000" or "12,5"; 0 for an empty cell or one that is not a number. */
export function nombreCsv(cellule: string): number {
  const n = Number(cellule.replace(/\s/g, "").replace(",", "."));
  return Number.isFinite(n) ? n : 0;
}

function valeurCellule(champ: DefinitionChamp, cellule: string): unknown {
  if (champ.type === "entier" || champ.type === "montant") return nombreCsv(cellule);
  return retirerProtection(cellule);
}

/**
 * One record's values per data line, in file order: mapped cells (a later column for the
 * same field wins), then in field order computed fields worked out and empty `auto` fields
 * drawn (dates on `maintenant`'s day). Null when the text has no data line.
 */
export function fichesCsv(
  module: DefinitionModule,
  texte: string,
  maintenant: Date = new Date(),
): Record<string, unknown>[] | null {
  const lignes = lignesCsv(texte);
  if (lignes.length < 2) return null;
  const separateur = separateurCsv(lignes[0]!);
  const colonnes = colonnesCsv(module, cellulesCsv(lignes[0]!, separateur));
  return lignes.slice(1).map((ligne, rang) => {
    // Each row draws its reference numbers a millisecond after the one before, so the rows of
    // one file do not all draw the same number and each save need not probe past the others.
    const tirage = new Date(maintenant.getTime() + rang);
    const valeurs: Record<string, unknown> = { est_exemple: false };
    cellulesCsv(ligne, separateur).forEach((cellule, i) => {
      const champ = colonnes[i];
      if (champ) valeurs[champ.cle] = valeurCellule(champ, cellule);
    });
    for (const champ of module.champs) {
      const v = valeurs[champ.cle];
      if (champ.type === "calcule" && champ.calcule) valeurs[champ.cle] = champ.calcule(valeurs);
      else if (champ.auto && (v === undefined || v === null || v === "")) {
        valeurs[champ.cle] = champ.auto(champ.type === "date" ? maintenant : tirage);
      }
    }
    return valeurs;
  });
}
