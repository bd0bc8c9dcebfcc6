/** Marking an evaluation and what the learner keeps of it. */
import type { QuestionEvaluation } from "./questions";
import { idFormation, type FicheFormation, type ResultatModule } from "./resultats";

export const SEUIL_REUSSITE = 14;
export const POINTS_PAR_BONNE_REPONSE = 4;
export const NOMBRE_QUESTIONS = 5;

export const MESSAGE_EVALUATION_INCOMPLETE = `Répondez à l'ensemble des ${NOMBRE_QUESTIONS} questions avant de valider votre évaluation.`;

export interface Correction {
  readonly bonnes: number;
  /** Out of 20. */
  readonly note: number;
}

/** The mark of a complete evaluation; null while a question has no answer. */
export function corriger(
  questions: readonly QuestionEvaluation[],
  reponses: Readonly<Record<string, number>>,
): Correction | null {
  const repondues = questions.filter((q) => reponses[q.id] !== undefined);
  if (repondues.length < NOMBRE_QUESTIONS) return null;
  const bonnes = questions.filter((q) => reponses[q.id] === q.bonneIndex).length;
  return { bonnes, note: bonnes * POINTS_PAR_BONNE_REPONSE };
}

export interface Evaluation {
  readonly apprenant: string;
  readonly moduleId: string;
  readonly garde: ResultatModule | undefined;
  readonly note: number;
  /** JJ/MM/AAAA. */
  readonly aujourdhui: string;
  /** Drawn only when the module has no reference yet. */
  readonly nouvelleReference: () => string;
}

/**
 * The record after an evaluation: the best mark, the reference fixed at the first
 * attempt, and the dates of the first pass; a lower mark never lowers what is kept.
 */
export function ficheApresEvaluation(e: Evaluation): FicheFormation {
  const meilleure = Math.max(e.garde?.note ?? 0, e.note);
  const reussi = meilleure >= SEUIL_REUSSITE;
  const dateReussite = reussi ? (e.garde?.dateReussite ?? e.aujourdhui) : e.garde?.dateReussite;
  const dateDelivrance = reussi ? (e.garde?.dateDelivrance ?? e.aujourdhui) : e.garde?.dateDelivrance;
  return {
    id: idFormation(e.apprenant, e.moduleId),
    apprenant_id: e.apprenant,
    module_id: e.moduleId,
    etat: reussi ? "reussi" : "en_cours",
    note: meilleure,
    ...(dateReussite === undefined ? {} : { date_reussite: dateReussite }),
    ...(dateDelivrance === undefined ? {} : { date_delivrance: dateDelivrance }),
    reference: e.garde?.reference ?? e.nouvelleReference(),
  };
}

/** The message of this attempt's mark, not of the best one. */
export function messageEvaluation(nomModule: string, { bonnes, note }: Correction): string {
  if (note >= SEUIL_REUSSITE)
    return `Évaluation réussie pour « ${nomModule} » : ${note}/20 (${bonnes}/${NOMBRE_QUESTIONS} bonnes réponses). Certificat officiel débloqué !`;
  return `Note obtenue : ${note}/20 (${bonnes}/${NOMBRE_QUESTIONS}). Le seuil requis est de ${SEUIL_REUSSITE}/20 — relisez le guide et réessayez.`;
}

/** Modules whose kept note reaches the pass mark. */
export function modulesReussis(
  moduleIds: readonly string[],
  resultats: Readonly<Record<string, ResultatModule>>,
): string[] {
  return moduleIds.filter((id) => (resultats[id]?.note ?? 0) >= SEUIL_REUSSITE);
}
