/**
 * The training screen's state: what persists is in the `formation` table; the open
 * evaluation, its answers, the message and the open title last while the screen shows.
 */
import { SEUIL_REUSSITE } from "../../../core/formation/notation";
import type { FicheFormation, ResultatModule } from "../../../core/formation/resultats";
import type { DemandeTitre } from "../../../core/formation/titres";

export interface EtatFormation {
  readonly resultats: Readonly<Record<string, ResultatModule>>;
  /** Practice records created so far, by module id. */
  readonly pratiques: Readonly<Record<string, number>>;
  /** The module under evaluation. */
  readonly enEvaluation: string | null;
  /** Question id → chosen option. */
  readonly reponses: Readonly<Record<string, number>>;
  readonly message: string;
  readonly titre: DemandeTitre | null;
}

export type ActionFormation =
  | { type: "charge"; resultats: Record<string, ResultatModule>; pratiques: Record<string, number> }
  | { type: "ouvrirEvaluation"; moduleId: string }
  | { type: "repondre"; questionId: string; index: number }
  | { type: "annuler" }
  | { type: "annoncer"; message: string }
  | { type: "noter"; fiche: FicheFormation; message: string }
  | { type: "fermerMessage" }
  | { type: "ouvrirTitre"; titre: DemandeTitre }
  | { type: "fermerTitre" };

export const ETAT_INITIAL: EtatFormation = {
  resultats: {},
  pratiques: {},
  enEvaluation: null,
  reponses: {},
  message: "",
  titre: null,
};

export function reduireFormation(etat: EtatFormation, action: ActionFormation): EtatFormation {
  switch (action.type) {
    case "charge":
      return { ...etat, resultats: action.resultats, pratiques: action.pratiques };
    case "ouvrirEvaluation":
      return { ...etat, enEvaluation: action.moduleId, reponses: {}, message: "" };
    case "repondre":
      if (etat.enEvaluation === null) return etat;
      return { ...etat, reponses: { ...etat.reponses, [action.questionId]: action.index } };
    case "annuler":
      return { ...etat, enEvaluation: null, reponses: {} };
    case "annoncer":
      return { ...etat, message: action.message };
    case "noter": {
      const { fiche } = action;
      const resultat: ResultatModule = {
        note: fiche.note,
        dateReussite: fiche.date_reussite,
        dateDelivrance: fiche.date_delivrance,
        reference: fiche.reference,
      };
      return {
        ...etat,
        resultats: { ...etat.resultats, [fiche.module_id]: resultat },
        enEvaluation: null,
        reponses: {},
        message: action.message,
      };
    }
    case "fermerMessage":
      return { ...etat, message: "" };
    case "ouvrirTitre":
      return { ...etat, titre: action.titre };
    case "fermerTitre":
      return { ...etat, titre: null };
  }
}

export interface Badge {
  readonly texte: "À commencer" | "À reprendre" | "Réussi";
  readonly ton: "orange" | "vert";
}

/** A module card's badge from its kept note. */
export function badgeModule(note: number | undefined): Badge {
  if (note === undefined) return { texte: "À commencer", ton: "orange" };
  return note >= SEUIL_REUSSITE ? { texte: "Réussi", ton: "vert" } : { texte: "À reprendre", ton: "orange" };
}
