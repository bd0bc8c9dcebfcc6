/**
 * Pieces received from another machine (a synchronisation packet), applied inside the
 * import's transaction. Only one machine should issue numbers; drafts travel until they
 * reach it, and what it issued comes back. A draft received replaces an older draft;
 * an issued piece received replaces the draft it was issued from and is sealed here by
 * a journal line with its digest. Two pieces issued under the same number with different
 * content are both kept, unchanged, and named to the user. The series of this machine
 * move past every number received.
 */
import { seriePasseeA, type Serie, cleSerie, lireNumero } from "../pieces/numerotation";
import { pieceIntacte } from "../pieces/empreintePiece";
import type { Piece } from "../pieces/piece";
import { TYPES_PIECE, type TypePiece } from "../pieces/types";
import type { TransactionEcriture } from "./base";
import { scellerReceptionDans } from "./scellement";
import type { Reglement } from "./paiementsPieces";
import { estObjet } from "./types";

export const TABLES_PIECES_RECUES = ["pieces", "reglements", "numerotation", "journal"];

const ETATS = new Set(["brouillon", "emise", "acceptee", "refusee"]);
const texte = (v: unknown): v is string => typeof v === "string";

/** Whether a received value is a piece this store can hold: an issued one must match its seal. */
export function estPieceRecue(v: unknown): v is Piece {
  if (!estObjet(v) || !texte(v.id) || v.id === "" || !ETATS.has(String(v.etat)) || !texte(v.numero)) return false;
  if (!Number.isSafeInteger(v.version) || (v.version as number) < 1) return false;
  const contenu = v.contenu;
  if (!estObjet(contenu) || !TYPES_PIECE.includes(contenu.type as TypePiece) || !Array.isArray(contenu.lignes))
    return false;
  if (v.etat === "brouillon") return v.figee === null || v.figee === undefined;
  const figee = v.figee;
  return (
    estObjet(figee) &&
    figee.numero === v.numero &&
    lireNumero(v.numero) !== null &&
    texte(figee.empreinte) &&
    pieceIntacte(figee as unknown as Piece["figee"] & object)
  );
}

export function estReglementRecu(v: unknown): v is Reglement {
  return (
    estObjet(v) &&
    texte(v.id) &&
    v.id !== "" &&
    texte(v.pieceId) &&
    typeof v.montant === "number" &&
    Number.isFinite(v.montant)
  );
}

export interface BilanPieces {
  ajoutees: number;
  remplacees: number;
  /** Numbers issued on both machines with different content, in order. */
  numerosEnDouble: string[];
}

export async function recevoirPiecesDans(
  tx: TransactionEcriture,
  pieces: readonly Piece[],
  reglements: readonly Reglement[],
  utilisateur: string,
): Promise<BilanPieces> {
  const bilan: BilanPieces = { ajoutees: 0, remplacees: 0, numerosEnDouble: [] };
  const magasin = tx.objectStore("pieces");
  const series = tx.objectStore("numerotation");
  const locales = (await magasin.getAll()) as Piece[];
  const parId = new Map(locales.map((p) => [p.id, p]));
  const parNumero = new Map<string, Piece[]>();
  for (const p of locales) if (p.figee) parNumero.set(p.numero, [...(parNumero.get(p.numero) ?? []), p]);
  const doubles = new Set<string>();

  for (const recue of pieces) {
    if (recue.est_formation) continue;
    const locale = parId.get(recue.id);
    const { figee } = recue;
    if (!figee) {
      // A draft: the newer draft stays; an issued piece is never taken back to a draft.
      if (locale && (locale.figee || locale.version >= recue.version)) continue;
      await magasin.put(recue);
      parId.set(recue.id, recue);
      if (locale) bilan.remplacees++;
      else bilan.ajoutees++;
      continue;
    }
    const memeNumero = parNumero.get(recue.numero) ?? [];
    if (memeNumero.some((p) => p.id !== recue.id && p.figee!.empreinte !== figee.empreinte)) doubles.add(recue.numero);
    if (locale?.figee) {
      // Known already: only its answer (a quote accepted or refused) can be newer.
      if (locale.figee.empreinte === figee.empreinte && recue.version > locale.version) {
        await magasin.put(recue);
        bilan.remplacees++;
      }
      continue;
    }
    await magasin.put(recue);
    parId.set(recue.id, recue);
    parNumero.set(recue.numero, [...memeNumero, recue]);
    if (locale) bilan.remplacees++;
    else bilan.ajoutees++;
    // Sealed here as received: the integrity check holds it to this digest from now on.
    await scellerReceptionDans(tx, utilisateur, { ...recue, figee }, "paquet");
    const type = recue.contenu.type;
    const annee = lireNumero(recue.numero)!.annee;
    const suivante = seriePasseeA((await series.get(cleSerie(type, annee))) as Serie | undefined, type, recue.numero);
    if (suivante) await series.put(suivante);
  }

  const payes = tx.objectStore("reglements");
  for (const r of reglements) {
    if (!parId.get(r.pieceId)?.figee || (await payes.get(r.id))) continue;
    await payes.put(r);
    bilan.ajoutees++;
  }
  bilan.numerosEnDouble = [...doubles].sort();
  return bilan;
}
