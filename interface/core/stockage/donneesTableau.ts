/** What the home dashboard reads, in one transaction so that its figures describe one state of the store. */
import { caisse } from "../catalogue/caisse";
import { hebergements } from "../catalogue/hebergements";
import { projets } from "../catalogue/projets";
import type { Piece } from "../pieces/piece";
import type { DonneesTableau } from "../tableau/tableauDeBord";
import { ouvrirBase } from "./base";
import type { Reglement } from "./paiementsPieces";
import type { Fiche } from "./types";

export const TABLES_TABLEAU = [projets.table, hebergements.table, caisse.table, "pieces", "reglements"];

export async function lireDonneesTableau(): Promise<DonneesTableau> {
  const base = await ouvrirBase();
  const tx = base.transaction(TABLES_TABLEAU, "readonly");
  const [lesProjets, lesHebergements, laCaisse, pieces, reglements] = await Promise.all(
    TABLES_TABLEAU.map((t) => tx.objectStore(t).getAll()),
  );
  await tx.done;
  return {
    projets: lesProjets as Fiche[],
    hebergements: lesHebergements as Fiche[],
    caisse: laCaisse as Fiche[],
    pieces: pieces as Piece[],
    reglements: reglements as Reglement[],
  };
}
