// The devices' writes to the pieces, applied on the principal: drafts and payments
// through the store like the owner's, and issue requests through the one numbering
// function, in its transaction. A request for a draft version that is no longer the
// draft's is refused and the reason noted on the draft, so that the device stops waiting;
// a request already answered (sent twice) returns the piece issued the first time.
import { aujourdhuiIso } from "../../core/pieces/format";
import type { Vendeur } from "../../core/pieces/piece";
import { TYPES_PIECE, type TypePiece } from "../../core/pieces/types";
import { texteErreur } from "../../core/erreurs";
import { enregistrerPaiement } from "../../core/stockage/paiementsPieces";
import {
  emettrePiece,
  enregistrerBrouillon,
  MESSAGE_MACHINE_NON_EMETTRICE,
  MESSAGE_PIECE_INTROUVABLE,
  noterRefusEmission,
  supprimerBrouillon,
} from "../../core/stockage/pieces";
import { estObjet } from "../../core/stockage/types";
import type { Structure } from "../../profil/structure";
import { vendeurDepuisProfil } from "../../profil/vendeur";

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
    await enregistrerPaiement(
      texte(record.pieceId),
      {
        id: texte(record.id),
        date: texte(record.date),
        montant: Number(record.montant),
        moyen: texte(record.moyen),
        reference: texte(record.reference),
      },
      utilisateur,
    );
    return;
  }
  if (mutation.table !== "pieces") throw new Error("mutation incomplète");
  if (mutation.type === "upsert") {
    const contenu = record.contenu;
    if (!estObjet(contenu) || !TYPES_PIECE.includes(contenu.type as TypePiece))
      throw new Error("contenu de pièce invalide");
    await enregistrerBrouillon(
      {
        id: texte(record.id),
        contenu: contenu as never,
        pieceLiee: texte(record.pieceLiee),
        origine: estObjet(record.origine) ? (record.origine as never) : null,
      },
      utilisateur,
      false,
      entier(mutation.base_version),
    );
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
