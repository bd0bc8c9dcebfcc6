/**
 * Payments on issued invoices. Each one writes, in its own transaction, the cash movement
 * of the billing register that records the money, so the registers see it at once.
 */
import { caisse } from "../catalogue/caisse";
import type { Piece } from "../pieces/piece";
import { ajouterRefusPaiement, type RefusPaiement } from "../pieces/refusPaiement";
import type { Paiement } from "../pieces/types";
import { dansTransaction, ouvrirBase, type TransactionEcriture } from "./base";
import { enregistrerFicheDans } from "./fiches";
import { horloge } from "./horloge";
import { nouvelUuid } from "./identifiants";
import { ajouterJournalDans } from "./journal";
import { lirePieceDans, pieceLieesEmises } from "./pieces";
import type { Fiche } from "./types";

/** A payment as stored, tied to its invoice and to the cash movement it wrote. */
export interface Reglement extends Paiement {
  pieceId: string;
  numeroPiece: string;
  ficheCaisseId: string;
  cree_le: string;
  utilisateur: string;
}

const TABLE_CAISSE = caisse.table;

/** The means a payment can name: those of the cash movement it writes. */
export const MOYENS_PAIEMENT: readonly string[] = caisse.champs.find((c) => c.cle === "mode_paiement")?.options ?? [];

/** Money received on an issued invoice so far, and credited by issued credit notes. */
async function encoursDans(tx: TransactionEcriture, piece: Piece): Promise<{ paye: number; credite: number }> {
  const reglements = (await tx.objectStore("reglements").index("pieceId").getAll(piece.id)) as Reglement[];
  const avoirs = await pieceLieesEmises(tx, piece.id, "avoir");
  return {
    paye: reglements.reduce((s, r) => s + r.montant, 0),
    credite: avoirs.reduce((s, a) => s + a.figee!.netAPayer, 0),
  };
}

const DATE_ISO = /^\d{4}-\d{2}-\d{2}$/;
const jjmmaaaa = (iso: string) => `${iso.slice(8, 10)}/${iso.slice(5, 7)}/${iso.slice(0, 4)}`;

/**
 * Records a payment on an issued invoice and, in the same transaction, its cash movement
 * in the billing register ("Encaissée", under the invoice's number), so that the
 * registers' figures and the journal see the money as soon as it is recorded.
 */
export async function enregistrerPaiement(
  pieceId: string,
  paiement: Omit<Paiement, "id"> & { id?: string },
  utilisateur: string,
): Promise<{ reglement: Reglement; fiche: Fiche | undefined }> {
  if (!DATE_ISO.test(paiement.date)) throw new Error("Indiquez la date du paiement.");
  if (!Number.isFinite(paiement.montant) || paiement.montant <= 0)
    throw new Error("Le montant du paiement doit être positif.");
  if (!MOYENS_PAIEMENT.includes(paiement.moyen)) throw new Error("Choisissez le moyen de paiement dans la liste.");
  return dansTransaction(["pieces", "reglements", TABLE_CAISSE, "journal", "meta"], async (tx) => {
    // A payment that names its id (a device's) and is already here was sent twice: once is kept.
    const deja = paiement.id
      ? ((await tx.objectStore("reglements").get(paiement.id)) as Reglement | undefined)
      : undefined;
    if (deja) return { reglement: deja, fiche: (await tx.objectStore(TABLE_CAISSE).get(deja.ficheCaisseId)) as Fiche };
    const piece = await lirePieceDans(tx, pieceId);
    const { figee } = piece;
    if (!figee || (figee.contenu.type !== "facture" && figee.contenu.type !== "facture_acompte"))
      throw new Error("Un paiement s'enregistre sur une facture émise.");
    const encours = await encoursDans(tx, piece);
    const reste = figee.netAPayer - encours.paye - encours.credite;
    if (paiement.montant > reste) throw new Error(`Le paiement dépasse le reste dû sur ${piece.numero} (${reste}).`);
    const solde = paiement.montant === reste && figee.contenu.type === "facture";
    const fiche = await enregistrerFicheDans(
      tx,
      TABLE_CAISSE,
      {
        numero_piece: piece.numero,
        date_operation: jjmmaaaa(paiement.date),
        type_operation:
          piece.origine?.table === "hebergements_domaines"
            ? "Maintenance / Hébergement"
            : solde
              ? "Solde livraison projet"
              : "Acompte projet encaissé",
        libelle_operation: `Paiement ${piece.numero} — ${figee.contenu.client.nom}`,
        montant: paiement.montant,
        mode_paiement: paiement.moyen,
        reference_projet: piece.origine?.reference ?? "",
        statut: "Encaissée",
        observations: paiement.reference,
      },
      utilisateur,
    );
    const reglement: Reglement = {
      ...paiement,
      id: paiement.id || nouvelUuid(),
      pieceId,
      numeroPiece: piece.numero,
      ficheCaisseId: fiche.id,
      cree_le: horloge.maintenantIso(),
      utilisateur,
    };
    await tx.objectStore("reglements").add(reglement);
    await ajouterJournalDans(
      tx,
      utilisateur,
      "PAIEMENT_PIECE",
      `pieces:${piece.numero}`,
      `montant=${paiement.montant};moyen=${paiement.moyen};reference=${paiement.reference}`,
    );
    return { reglement, fiche };
  });
}

/**
 * Notes on the piece a device's payment the principal refused, so that the device shows
 * why; a piece that no longer exists has nowhere to show it (the journal keeps it).
 */
export async function noterRefusPaiement(pieceId: string, refus: RefusPaiement): Promise<void> {
  await dansTransaction(["pieces"], async (tx) => {
    const piece = (await tx.objectStore("pieces").get(pieceId)) as Piece | undefined;
    if (!piece) return;
    await tx.objectStore("pieces").put({ ...piece, refusPaiements: ajouterRefusPaiement(piece.refusPaiements, refus) });
  });
}

export async function lireReglements(): Promise<Reglement[]> {
  return (await (await ouvrirBase()).getAll("reglements")) as Reglement[];
}
