/** A CSV text read into new records of a module, every row checked before anything is saved. */
import type { DefinitionChamp, DefinitionModule } from "../../core/catalogue/types";
import { erreurChamp } from "../../core/controle";
import { valeurInitiale } from "../../core/formules";
import { texteValeur } from "../../core/texteValeur";
import { verifierFiche } from "../../core/verificationFiche";
import { retirerProtection } from "./formule";
import { messageEnteteInconnu, messageLigneRefusee } from "./messages";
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
  return lignes.length < 2 ? null : fichesDeLignes(module, lignes, maintenant);
}

function fichesDeLignes(
  module: DefinitionModule,
  lignes: readonly string[],
  maintenant: Date,
): Record<string, unknown>[] {
  const separateur = separateurCsv(lignes[0]!);
  const colonnes = colonnesCsv(module, cellulesCsv(lignes[0]!, separateur));
  return lignes.slice(1).map((ligne, rang) => {
    // Each row draws its reference numbers a millisecond after the one before, so the rows of
    // one file do not all draw the same number.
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

const vide = (v: unknown) => texteValeur(v).trim() === "";

/**
 * A required field the file leaves empty: a choice takes the value a new record starts
 * with, a number the 0 of an empty numeric cell; a text is the row's fault, and the reason.
 * Then the row is held to the field catalogue (texts bounded).
 */
function completerObligatoires(module: DefinitionModule, fiche: Record<string, unknown>): string | undefined {
  for (const champ of module.champs) {
    if (!champ.obligatoire || !vide(fiche[champ.cle])) continue;
    if (champ.type === "select" || champ.type === "statut") fiche[champ.cle] = valeurInitiale(champ);
    else if (champ.type === "entier" || champ.type === "montant") fiche[champ.cle] = 0;
    else return erreurChamp(champ, fiche[champ.cle]);
  }
  const verification = verifierFiche(module, fiche);
  return verification.ok ? undefined : verification.raison;
}

/**
 * The records a CSV text would create, every row checked before anything is saved: null
 * without a data line; refused, with the reason, when no column names a field of the
 * register or a row leaves a required text empty or breaks the field catalogue.
 */
export function lireImportCsv(
  module: DefinitionModule,
  texte: string,
  maintenant: Date = new Date(),
): { fiches: Record<string, unknown>[] } | { refus: string } | null {
  const lignes = lignesCsv(texte);
  if (lignes.length < 2) return null;
  if (!colonnesCsv(module, cellulesCsv(lignes[0]!, separateurCsv(lignes[0]!))).some(Boolean)) {
    return { refus: messageEnteteInconnu(module.nomCourt) };
  }
  const fiches = fichesDeLignes(module, lignes, maintenant);
  for (const [rang, fiche] of fiches.entries()) {
    const erreur = completerObligatoires(module, fiche);
    // The header is line 1: the first data row is line 2.
    if (erreur) return { refus: messageLigneRefusee(rang + 2, erreur) };
  }
  return { fiches };
}
