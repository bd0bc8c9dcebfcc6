/**
 * The commercial documents in a backup: issued pieces and drafts (practice drafts stay
 * out), their payments and the numbering series. A restore replaces the three tables
 * together, so that the series never fall behind the numbers the pieces carry.
 */
import type { Serie } from "../pieces/numerotation";
import type { Piece } from "../pieces/piece";
import type { EntreeJournal } from "../chaineJournal";
import { pieceIntacte } from "../pieces/empreintePiece";
import { ouvrirBase, type TransactionEcriture } from "./base";
import { scellementDe, scellerReceptionDans } from "./scellement";
import { ecrireTous } from "./lot";
import { estObjet } from "./types";

export const TABLES_PIECES_SAUVEGARDE = ["pieces", "reglements", "numerotation"] as const;

export async function lirePiecesSauvegarde(): Promise<Record<string, unknown[]>> {
  const tx = (await ouvrirBase()).transaction([...TABLES_PIECES_SAUVEGARDE], "readonly");
  const [pieces, reglements, numerotation] = await Promise.all(
    TABLES_PIECES_SAUVEGARDE.map((t) => tx.objectStore(t).getAll()),
  );
  return {
    pieces: (pieces as Piece[]).filter((p) => !p.est_formation),
    reglements: reglements ?? [],
    numerotation: numerotation ?? [],
  };
}

const texte = (v: unknown): v is string => typeof v === "string" && v !== "";

/** Rows of each table that have the keys the store needs; null when the backup holds none of them. */
export function piecesDeSauvegarde(source: Record<string, unknown>): Record<string, unknown[]> | null {
  if (!TABLES_PIECES_SAUVEGARDE.some((t) => Array.isArray(source[t]))) return null;
  const liste = (t: string) => (Array.isArray(source[t]) ? (source[t] as unknown[]) : []).filter(estObjet);
  return {
    pieces: liste("pieces").filter((p) => texte(p.id) && estObjet(p.contenu) && p.est_formation !== true),
    reglements: liste("reglements").filter((r) => texte(r.id) && texte(r.pieceId)),
    numerotation: liste("numerotation").filter(
      (s) => texte(s.cle) && Number.isSafeInteger((s as Partial<Serie>).dernier),
    ),
  };
}

/**
 * Inside the restore's transaction, which must cover the three tables and the journal.
 * An issued piece whose number this journal has never sealed (a backup of another
 * machine) is sealed as restored, when it still matches its own digest: the integrity
 * check then holds it to it here as on the machine it came from. A number sealed here
 * under another digest is left alone, so that a piece altered before the backup still shows.
 */
export async function restaurerPiecesDans(
  tx: TransactionEcriture,
  tables: Record<string, unknown[]>,
  utilisateur: string,
): Promise<void> {
  for (const table of TABLES_PIECES_SAUVEGARDE as readonly string[]) {
    const magasin = tx.objectStore(table);
    await magasin.clear();
    await ecrireTous(magasin, tables[table] ?? []);
  }
  const scellees = new Set<string>();
  for (const entree of (await tx.objectStore("journal").getAll()) as EntreeJournal[]) {
    const sceau = scellementDe(entree);
    if (sceau) scellees.add(sceau.numero);
  }
  for (const piece of (tables.pieces ?? []) as Piece[]) {
    const { figee } = piece;
    if (!figee || piece.etat === "brouillon" || scellees.has(piece.numero)) continue;
    if (figee.numero !== piece.numero || !pieceIntacte(figee)) continue;
    await scellerReceptionDans(tx, utilisateur, { ...piece, figee }, "sauvegarde");
  }
}
