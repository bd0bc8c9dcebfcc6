/** A draft being edited: its content and whether it changed since it was last saved. */
import { ligneVide, type ReglagesPiece } from "../../../core/pieces/derivees";
import type { ContenuPiece } from "../../../core/pieces/piece";
import type { ClientPiece, LignePiece } from "../../../core/pieces/types";

export interface EtatEditeur {
  contenu: ContenuPiece;
  modifie: boolean;
}

export type ActionEditeur =
  | { type: "client"; client: Partial<ClientPiece> }
  | { type: "champ"; champ: Partial<Pick<ContenuPiece, "objet" | "echeance" | "avecTva">> }
  | { type: "ligne"; index: number; ligne: Partial<LignePiece> }
  | { type: "ajouterLigne"; reglages: ReglagesPiece }
  | { type: "retirerLigne"; index: number }
  | { type: "enregistre" };

export function etatInitialEditeur(contenu: ContenuPiece): EtatEditeur {
  return { contenu, modifie: false };
}

export function reduireEditeur(etat: EtatEditeur, action: ActionEditeur): EtatEditeur {
  const c = etat.contenu;
  const changer = (contenu: ContenuPiece): EtatEditeur => ({ contenu, modifie: true });
  switch (action.type) {
    case "client":
      return changer({ ...c, client: { ...c.client, ...action.client } });
    case "champ":
      return changer({ ...c, ...action.champ });
    case "ligne":
      return changer({ ...c, lignes: c.lignes.map((l, i) => (i === action.index ? { ...l, ...action.ligne } : l)) });
    case "ajouterLigne":
      return changer({ ...c, lignes: [...c.lignes, ligneVide(action.reglages)] });
    case "retirerLigne":
      return changer({ ...c, lignes: c.lignes.filter((_, i) => i !== action.index) });
    case "enregistre":
      return { ...etat, modifie: false };
  }
}
