// The devices' writes to the pieces, applied on the principal: drafts and payments
// through the store like the owner's, and issue requests through the one numbering
// function, in its transaction. A draft edited on a device from a version this store has
// moved past (changed or issued here meanwhile) is kept as a new draft beside it. A
// request for a draft version that is no longer the draft's is refused and the reason
// noted on the draft, so that the device stops waiting; a request already answered (sent
// twice) returns the piece issued the first time. A refused payment is noted likewise on
// its piece, so that the device says why the payment it entered is gone.
import { aujourdhuiIso } from "../../core/pieces/format";
import type { Vendeur } from "../../core/pieces/piece";
import { TYPES_PIECE, type TypePiece } from "../../core/pieces/types";
import { texteErreur } from "../../core/erreurs";
import { ajouterJournal } from "../../core/journal";
import { enregistrerPaiement, noterRefusPaiement } from "../../core/stockage/paiementsPieces";
import {
  emettrePiece,
  enregistrerBrouillon,
  MESSAGE_MACHINE_NON_EMETTRICE,
  MESSAGE_PIECE_EMISE,
  MESSAGE_PIECE_INTROUVABLE,
  MESSAGE_PIECE_MODIFIEE,
  noterRefusEmission,
  supprimerBrouillon,
} from "../../core/stockage/pieces";
import { estObjet } from "../../core/stockage/types";
import type { Structure } from "../../profil/structure";
import { vendeurDepuisProfil } from "../../profil/vendeur";

/** Journalled when a device's draft met a newer one here and was kept as a copy. */
export const ACTION_CONFLIT_PIECE = "CONFLIT_WIFI_DETECTE";

/** What issuing takes from the principal at the time of the request's arrival. */
export interface Emetteur {
  vendeur: Vendeur;
  prefixes: Readonly<Record<TypePiece, string>>;
  aujourdhui: string;
}

/** What issuing takes from the profile; refused on a machine the settings say does not issue. */
export function emetteurDepuisProfil(structure: Structure, maintenant = new Date()): Emetteur {
  if (!structure.identiteLegale.emetNumeros) throw new Error(MESSAGE_MACHINE_NON_EMETTRICE);
  return {
    vendeur: vendeurDepuisProfil(structure),
    prefixes: structure.identiteLegale.prefixes,
    aujourdhui: aujourdhuiIso(maintenant),
  };
}

const texte = (v: unknown) => (typeof v === "string" ? v : "");
const entier = (v: unknown) => (typeof v === "number" && Number.isInteger(v) && v >= 0 ? v : null);

/** Applies one pulled write to `pieces` or `reglements`; raises with the reason when refused. */
export async function appliquerMutationPiece(
  mutation: Record<string, unknown>,
  utilisateur: string,
  emetteur: () => Promise<Emetteur>,
): Promise<void> {
  const record = estObjet(mutation.record) ? mutation.record : {};
  if (mutation.table === "reglements" && mutation.type === "paiement") {
    const paiement = {
      id: texte(record.id),
      date: texte(record.date),
      montant: Number(record.montant),
      moyen: texte(record.moyen),
      reference: texte(record.reference),
    };
    try {
      await enregistrerPaiement(texte(record.pieceId), paiement, utilisateur);
    } catch (e) {
      const montant = Number.isFinite(paiement.montant) ? paiement.montant : null;
      await noterRefusPaiement(texte(record.pieceId), { id: paiement.id, montant, raison: texteErreur(e) });
      throw e;
    }
    return;
  }
  if (mutation.table !== "pieces") throw new Error("mutation incomplète");
  if (mutation.type === "upsert") {
    const contenu = record.contenu;
    if (!estObjet(contenu) || !TYPES_PIECE.includes(contenu.type as TypePiece))
      throw new Error("contenu de pièce invalide");
    const brouillon = {
      contenu: contenu as never,
      pieceLiee: texte(record.pieceLiee),
      origine: estObjet(record.origine) ? (record.origine as never) : null,
    };
    const id = texte(record.id);
    try {
      await enregistrerBrouillon({ ...brouillon, id }, utilisateur, false, entier(mutation.base_version));
    } catch (e) {
      if (!(e instanceof Error) || (e.message !== MESSAGE_PIECE_MODIFIEE && e.message !== MESSAGE_PIECE_EMISE)) throw e;
      // Changed or issued here since the device read it: the device's version is kept
      // beside it as a draft of its own, so that neither is lost.
      const copie = await enregistrerBrouillon(brouillon, utilisateur);
      await ajouterJournal(utilisateur, ACTION_CONFLIT_PIECE, `pieces:${id}`, `copie=${copie.id}`);
    }
  } else if (mutation.type === "delete") {
    await supprimerBrouillon(texte(mutation.id), utilisateur).catch((e: unknown) => {
      // Already gone here: the delete has nothing left to do.
      if (!(e instanceof Error && e.message === MESSAGE_PIECE_INTROUVABLE)) throw e;
    });
  } else if (mutation.type === "emettre") {
    const id = texte(mutation.id);
    const version = entier(mutation.version);
    if (id === "" || version === null) throw new Error("demande d'émission incomplète");
    try {
      await emettrePiece({ id, version, ...(await emetteur()) }, utilisateur);
    } catch (e) {
      await noterRefusEmission(id, version, texteErreur(e));
      throw e;
    }
  } else {
    throw new Error("mutation incomplète");
  }
}
