/**
 * Commercial documents in the store. A draft is saved freely; issuing hands out the
 * next number of its series, freezes the piece and journals it in one transaction, so
 * that a number is never skipped nor given twice. Issued pieces are never rewritten:
 * only their quote answer changes, and payments are records of their own.
 */
import { figerPiece } from "../pieces/figer";
import { erreursContenu } from "../pieces/brouillon";
import { cleSerie, numeroSuivant, type Serie } from "../pieces/numerotation";
import type { ContenuPiece, OriginePiece, Piece, Vendeur } from "../pieces/piece";
import type { TypePiece } from "../pieces/types";
import { dansTransaction, ouvrirBase, type TransactionEcriture } from "./base";
import { horloge } from "./horloge";
import { nouvelUuid } from "./identifiants";
import { ajouterJournalDans } from "./journal";

export const MESSAGE_PIECE_INTROUVABLE = "Cette pièce n'existe plus.";
export const MESSAGE_PIECE_EMISE = "Une pièce émise ne se modifie plus : établissez un avoir pour la corriger.";
export const MESSAGE_PIECE_MODIFIEE = "Cette pièce a été modifiée entre-temps : rouvrez-la avant de continuer.";
export const MESSAGE_MACHINE_NON_EMETTRICE =
  "Cette machine n'émet pas les numéros : la pièce reste un brouillon jusqu'à ce qu'un paquet de synchronisation l'apporte à la machine qui les émet.";
export const MESSAGE_PIECE_FORMATION =
  "En mode formation, les pièces restent des brouillons d'entraînement : aucun numéro n'est attribué.";

export async function lirePieceDans(tx: TransactionEcriture, id: string): Promise<Piece> {
  const piece = (await tx.objectStore("pieces").get(id)) as Piece | undefined;
  if (!piece) throw new Error(MESSAGE_PIECE_INTROUVABLE);
  return piece;
}

export interface Brouillon {
  id?: string;
  contenu: ContenuPiece;
  pieceLiee?: string;
  origine?: OriginePiece | null;
}

/**
 * Creates or updates a draft. With a base version the save is refused when the draft
 * changed since it was read; an issued piece is never overwritten.
 */
export async function enregistrerBrouillon(
  brouillon: Brouillon,
  utilisateur: string,
  formation = false,
  versionBase: number | null = null,
): Promise<Piece> {
  const maintenant = horloge.maintenantIso();
  const id = brouillon.id || nouvelUuid();
  const tables = formation ? ["pieces"] : ["pieces", "journal"];
  return dansTransaction(tables, async (tx) => {
    const stockee = (await tx.objectStore("pieces").get(id)) as Piece | undefined;
    if (stockee && stockee.etat !== "brouillon") throw new Error(MESSAGE_PIECE_EMISE);
    if (versionBase !== null && (stockee?.version ?? 0) !== versionBase) throw new Error(MESSAGE_PIECE_MODIFIEE);
    const piece: Piece = {
      id,
      etat: "brouillon",
      numero: "",
      version: (stockee?.version ?? 0) + 1,
      cree_le: stockee?.cree_le ?? maintenant,
      modifie_le: maintenant,
      contenu: structuredClone(brouillon.contenu),
      figee: null,
      versionEmission: 0,
      pieceLiee: brouillon.pieceLiee ?? stockee?.pieceLiee ?? "",
      origine: brouillon.origine ?? stockee?.origine ?? null,
      est_formation: stockee?.est_formation ?? formation,
    };
    await tx.objectStore("pieces").put(piece);
    if (!piece.est_formation)
      await ajouterJournalDans(
        tx,
        utilisateur,
        stockee ? "MODIFICATION_PIECE" : "CREATION_PIECE",
        `pieces:${id}`,
        `type=${piece.contenu.type};version=${piece.version}`,
      );
    return piece;
  });
}

/** Removes a draft; an issued piece stays for good. */
export async function supprimerBrouillon(id: string, utilisateur: string): Promise<void> {
  await dansTransaction(["pieces", "journal"], async (tx) => {
    const piece = await lirePieceDans(tx, id);
    if (piece.etat !== "brouillon") throw new Error(MESSAGE_PIECE_EMISE);
    await tx.objectStore("pieces").delete(id);
    if (!piece.est_formation)
      await ajouterJournalDans(tx, utilisateur, "SUPPRESSION_PIECE", `pieces:${id}`, `type=${piece.contenu.type}`);
  });
}

/** Issued pieces linked to `id` (deposit invoices of a quote, credit notes of an invoice). */
export async function pieceLieesEmises(tx: TransactionEcriture, id: string, type: TypePiece): Promise<Piece[]> {
  const liees = (await tx.objectStore("pieces").index("pieceLiee").getAll(id)) as Piece[];
  return liees.filter((p) => p.etat !== "brouillon" && p.figee && p.contenu.type === type);
}

/** Tables an issue touches: a LAN write that issues runs in a transaction covering them. */
export const TABLES_EMISSION = ["pieces", "numerotation", "journal"];

export interface DemandeEmission {
  id: string;
  /** The draft's version the request was made on: a draft changed since is not issued. */
  version: number;
  vendeur: Vendeur;
  prefixes: Readonly<Record<TypePiece, string>>;
  /** AAAA-MM-JJ: the issue date printed, whose year picks the series. */
  aujourdhui: string;
}

/**
 * Issues a draft inside the caller's transaction (see `TABLES_EMISSION`): number, frozen
 * copy and journal line stand or fall together. The only place numbers are handed out.
 */
export async function emettrePieceDans(
  tx: TransactionEcriture,
  demande: DemandeEmission,
  utilisateur: string,
): Promise<Piece> {
  const piece = await lirePieceDans(tx, demande.id);
  if (piece.etat !== "brouillon") {
    // Asked twice for the same version: the first answer stands.
    if (piece.versionEmission === demande.version) return piece;
    throw new Error(MESSAGE_PIECE_EMISE);
  }
  if (piece.version !== demande.version) throw new Error(MESSAGE_PIECE_MODIFIEE);
  if (piece.est_formation) throw new Error(MESSAGE_PIECE_FORMATION);

  const contenu: ContenuPiece = { ...piece.contenu };
  if (contenu.type === "facture" && piece.pieceLiee) {
    // Deposits are counted when the final invoice is issued, so one issued meanwhile is not forgotten.
    contenu.acomptesDeduits = (await pieceLieesEmises(tx, piece.pieceLiee, "facture_acompte")).map((a) => ({
      numero: a.numero,
      montant: a.figee!.netAPayer,
    }));
  }
  const erreurs = erreursContenu(contenu);
  if (erreurs.length > 0) throw new Error(erreurs.join(" "));

  const annee = Number(demande.aujourdhui.slice(0, 4));
  const series = tx.objectStore("numerotation");
  const serie = (await series.get(cleSerie(contenu.type, annee))) as Serie | undefined;
  const { serie: suivante, numero } = numeroSuivant(serie, contenu.type, annee, demande.prefixes[contenu.type]);
  const figee = figerPiece(contenu, numero, demande.vendeur, demande.aujourdhui);

  if (contenu.type === "avoir") await verifierAvoir(tx, piece, figee.netAPayer);

  const emise: Piece = {
    ...piece,
    etat: "emise",
    numero,
    version: piece.version + 1,
    versionEmission: piece.version,
    modifie_le: horloge.maintenantIso(),
    contenu: figee.contenu,
    figee,
  };
  await series.put(suivante);
  await tx.objectStore("pieces").put(emise);
  await ajouterJournalDans(
    tx,
    utilisateur,
    contenu.type === "avoir" ? "EMISSION_AVOIR" : "EMISSION_PIECE",
    `pieces:${numero}`,
    `type=${contenu.type};ttc=${figee.totaux.totalTtc};empreinte=${figee.empreinte}`,
  );
  return emise;
}

/** A credit note names an issued invoice and never credits more than is left of it. */
async function verifierAvoir(tx: TransactionEcriture, avoir: Piece, montant: number): Promise<void> {
  const facture = avoir.pieceLiee
    ? ((await tx.objectStore("pieces").get(avoir.pieceLiee)) as Piece | undefined)
    : undefined;
  if (!facture?.figee || facture.contenu.type === "devis" || facture.contenu.type === "avoir")
    throw new Error("Un avoir doit corriger une facture émise.");
  const dejaCredite = (await pieceLieesEmises(tx, facture.id, "avoir")).reduce((s, a) => s + a.figee!.netAPayer, 0);
  if (dejaCredite + montant > facture.figee.netAPayer)
    throw new Error(`L'avoir dépasse ce qui reste à créditer sur la facture ${facture.numero}.`);
}

export function emettrePiece(demande: DemandeEmission, utilisateur: string): Promise<Piece> {
  return dansTransaction(TABLES_EMISSION, (tx) => emettrePieceDans(tx, demande, utilisateur));
}

/**
 * Notes on a draft why the principal did not issue it at the version a device asked for,
 * so that the device shows the reason instead of waiting; a draft changed since or
 * issued meanwhile is left alone.
 */
export async function noterRefusEmission(id: string, version: number, raison: string): Promise<void> {
  await dansTransaction(["pieces"], async (tx) => {
    const piece = (await tx.objectStore("pieces").get(id)) as Piece | undefined;
    if (!piece || piece.etat !== "brouillon" || piece.version !== version) return;
    await tx.objectStore("pieces").put({ ...piece, refusEmission: { version, raison } });
  });
}

/** A client's answer to an issued quote. */
export async function repondreDevis(id: string, reponse: "acceptee" | "refusee", utilisateur: string): Promise<Piece> {
  return dansTransaction(["pieces", "journal"], async (tx) => {
    const piece = await lirePieceDans(tx, id);
    if (piece.contenu.type !== "devis" || !piece.figee) throw new Error("Seul un devis émis reçoit une réponse.");
    const repondu: Piece = { ...piece, etat: reponse, version: piece.version + 1, modifie_le: horloge.maintenantIso() };
    await tx.objectStore("pieces").put(repondu);
    await ajouterJournalDans(
      tx,
      utilisateur,
      reponse === "acceptee" ? "DEVIS_ACCEPTE" : "DEVIS_REFUSE",
      `pieces:${piece.numero}`,
      `ttc=${piece.figee.totaux.totalTtc}`,
    );
    return repondu;
  });
}

export async function lirePieces(): Promise<Piece[]> {
  return (await (await ouvrirBase()).getAll("pieces")) as Piece[];
}

export async function lireSeries(): Promise<Serie[]> {
  return (await (await ouvrirBase()).getAll("numerotation")) as Serie[];
}
