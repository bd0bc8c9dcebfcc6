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
import { scellementDe } from "./scellement";

export type ResultatIntegrite = ResultatVerification & {
  /** Numbers of issued pieces whose content no longer matches their issue line. */
  piecesAlterees: string[];
};

export async function verifierIntegrite(auProgres?: ProgresVerification): Promise<ResultatIntegrite> {
  // By number, every digest sealed under it: two machines may have issued the same number.
  const scellees = new Map<string, Set<string>>();
  const chaine = await verifierJournal(undefined, auProgres, (entree) => {
    const sceau = scellementDe(entree);
    if (sceau) scellees.set(sceau.numero, (scellees.get(sceau.numero) ?? new Set()).add(sceau.empreinte));
  });
  const pieces = (await (await ouvrirBase()).getAll("pieces")) as Piece[];
  const piecesAlterees = pieces
    .filter((p) => p.etat !== "brouillon" || p.figee !== null)
    .filter((p) => !p.figee || !scellees.get(p.numero)?.has(empreintePiece(p.figee)) || p.figee.numero !== p.numero)
    .map((p) => p.numero || p.id)
    .sort();
  return { ...chaine, piecesAlterees };
}
