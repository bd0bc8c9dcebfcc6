/**
 * What the home dashboard reads: on the principal in one transaction, so that its figures
 * describe one state of the store; on a collaborator's device from the snapshot's tables.
 * Both give the same tables to the same figures.
 */
import { caisse } from "../catalogue/caisse";
import { hebergements } from "../catalogue/hebergements";
import { projets } from "../catalogue/projets";
import type { Piece } from "../pieces/piece";
import type { DonneesTableau } from "../tableau/tableauDeBord";
import { ouvrirBase } from "./base";
import type { Reglement } from "./paiementsPieces";
import type { Fiche, LecteurTable } from "./types";

export const TABLES_TABLEAU = [projets.table, hebergements.table, caisse.table, "pieces", "reglements"];

async function lireBase(): Promise<unknown[][]> {
  const base = await ouvrirBase();
  const tx = base.transaction(TABLES_TABLEAU, "readonly");
  const tables = await Promise.all(TABLES_TABLEAU.map((t) => tx.objectStore(t).getAll()));
  await tx.done;
  return tables;
}

/** Without `lire`, from the store. */
export async function lireDonneesTableau(lire?: LecteurTable): Promise<DonneesTableau> {
  const [lesProjets, lesHebergements, laCaisse, pieces, reglements] = lire
    ? await Promise.all(TABLES_TABLEAU.map(lire))
    : await lireBase();
  return {
    projets: lesProjets as Fiche[],
    hebergements: lesHebergements as Fiche[],
    caisse: laCaisse as Fiche[],
    pieces: pieces as Piece[],
    reglements: reglements as Reglement[],
  };
}
