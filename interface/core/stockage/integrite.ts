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

/** Lines that seal a piece: its issue here, or its arrival from the machine that issued it. */
const SCELLEMENT = new Set(["EMISSION_PIECE", "EMISSION_AVOIR", "RECEPTION_PIECE"]);
const EMPREINTE = /(?:^|;)empreinte=([0-9a-f]{64})(?:;|$)/;

export async function verifierIntegrite(auProgres?: ProgresVerification): Promise<ResultatIntegrite> {
  // By number, every digest sealed under it: two machines may have issued the same number.
  const scellees = new Map<string, Set<string>>();
  const chaine = await verifierJournal(undefined, auProgres, (entree) => {
    if (!SCELLEMENT.has(entree.action)) return;
    const empreinte = EMPREINTE.exec(entree.details)?.[1];
    const numero = entree.cible.slice("pieces:".length);
    if (empreinte) scellees.set(numero, (scellees.get(numero) ?? new Set()).add(empreinte));
  });
  const pieces = (await (await ouvrirBase()).getAll("pieces")) as Piece[];
  const piecesAlterees = pieces
    .filter((p) => p.etat !== "brouillon" || p.figee !== null)
    .filter((p) => !p.figee || !scellees.get(p.numero)?.has(empreintePiece(p.figee)) || p.figee.numero !== p.numero)
    .map((p) => p.numero || p.id)
    .sort();
  return { ...chaine, piecesAlterees };
}
