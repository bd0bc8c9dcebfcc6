/**
 * The whole integrity check: the journal's chain, then every issued piece against the
 * digest its issue line recorded. The line is chained, so a piece altered outside the
 * application — even with a digest recomputed beside it — no longer matches.
 */
import type { ResultatVerification } from "../chaineJournal";
import { empreintePiece } from "../pieces/empreintePiece";
import type { Piece } from "../pieces/piece";
import { ouvrirBase } from "./base";
import { verifierJournal, type ProgresVerification } from "./journal";

export type ResultatIntegrite = ResultatVerification & {
  /** Numbers of issued pieces whose content no longer matches their issue line. */
  piecesAlterees: string[];
};

const EMISSION = new Set(["EMISSION_PIECE", "EMISSION_AVOIR"]);
const EMPREINTE = /(?:^|;)empreinte=([0-9a-f]{64})(?:;|$)/;

export async function verifierIntegrite(auProgres?: ProgresVerification): Promise<ResultatIntegrite> {
  const scellees = new Map<string, string>();
  const chaine = await verifierJournal(undefined, auProgres, (entree) => {
    if (!EMISSION.has(entree.action)) return;
    const empreinte = EMPREINTE.exec(entree.details)?.[1];
    if (empreinte) scellees.set(entree.cible.slice("pieces:".length), empreinte);
  });
  const pieces = (await (await ouvrirBase()).getAll("pieces")) as Piece[];
  const piecesAlterees = pieces
    .filter((p) => p.etat !== "brouillon" || p.figee !== null)
    .filter((p) => !p.figee || scellees.get(p.numero) !== empreintePiece(p.figee) || p.figee.numero !== p.numero)
    .map((p) => p.numero || p.id)
    .sort();
  return { ...chaine, piecesAlterees };
}
