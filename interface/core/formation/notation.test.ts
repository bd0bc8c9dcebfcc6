import { describe, expect, it } from "vitest";
import { moduleParId } from "../catalogue";
import {
  corriger,
  ficheApresEvaluation,
  MESSAGE_EVALUATION_INCOMPLETE,
  messageEvaluation,
  modulesReussis,
} from "./notation";
import { questionsEvaluation } from "./questions";
import type { ResultatModule } from "./resultats";

const questions = questionsEvaluation(moduleParId("module3"));

/** Answers with the first `bonnes` questions right and the others wrong. */
function reponses(bonnes: number): Record<string, number> {
  return Object.fromEntries(questions.map((q, i) => [q.id, i < bonnes ? q.bonneIndex : (q.bonneIndex + 1) % 3]));
}

describe("corriger", () => {
  it.each([
    { bonnes: 5, note: 20, message: /^Évaluation réussie pour « Séjours » : 20\/20 \(5\/5 bonnes réponses\)\./ },
    {
      bonnes: 4,
      note: 16,
      message: /^Évaluation réussie .* 16\/20 \(4\/5 bonnes réponses\)\. Certificat officiel débloqué !$/,
    },
    { bonnes: 3, note: 12, message: /^Note obtenue : 12\/20 \(3\/5\)\. Le seuil requis est de 14\/20 — relisez/ },
    { bonnes: 0, note: 0, message: /^Note obtenue : 0\/20 \(0\/5\)\./ },
  ])("$bonnes right answers give $note/20", ({ bonnes, note, message }) => {
    const correction = corriger(questions, reponses(bonnes));
    expect(correction).toEqual({ bonnes, note });
    expect(messageEvaluation("Séjours", correction!)).toMatch(message);
  });

  it.each<{ cas: string; valeurs: Record<string, number> }>([
    { cas: "no answer", valeurs: {} },
    { cas: "four answers", valeurs: { q1: 0, q2: 1, q3: 1, q4: 0 } },
    { cas: "an answer to an unknown question", valeurs: { q1: 0, q2: 1, q3: 1, q4: 0, q9: 1 } },
  ])("an incomplete evaluation ($cas) is not marked", ({ valeurs }) => {
    expect(corriger(questions, valeurs)).toBeNull();
  });

  it("the refusal names the five questions", () => {
    expect(MESSAGE_EVALUATION_INCOMPLETE).toBe(
      "Répondez à l'ensemble des 5 questions avant de valider votre évaluation.",
    );
  });
});

describe("ficheApresEvaluation", () => {
  const base = { apprenant: "Awa Diop", moduleId: "module3", aujourdhui: "14/12/2026" };
  const nouvelle = () => "CERT-ORB-MODULE3-9999";

  it.each<{ cas: string; garde: ResultatModule | undefined; note: number; attendu: Record<string, unknown> }>([
    {
      cas: "a first pass gets today's dates and a new reference",
      garde: undefined,
      note: 16,
      attendu: {
        etat: "reussi",
        note: 16,
        date_reussite: "14/12/2026",
        date_delivrance: "14/12/2026",
        reference: "CERT-ORB-MODULE3-9999",
      },
    },
    {
      cas: "a first failure gets a reference and no dates",
      garde: undefined,
      note: 12,
      attendu: { etat: "en_cours", note: 12, reference: "CERT-ORB-MODULE3-9999" },
    },
    {
      cas: "a retake at 8 keeps 16, its first dates and its reference",
      garde: { note: 16, dateReussite: "01/12/2026", dateDelivrance: "02/12/2026", reference: "CERT-ORB-MODULE3-0042" },
      note: 8,
      attendu: {
        etat: "reussi",
        note: 16,
        date_reussite: "01/12/2026",
        date_delivrance: "02/12/2026",
        reference: "CERT-ORB-MODULE3-0042",
      },
    },
    {
      cas: "a better pass keeps the first dates and reference",
      garde: { note: 16, dateReussite: "01/12/2026", dateDelivrance: "01/12/2026", reference: "CERT-ORB-MODULE3-0042" },
      note: 20,
      attendu: {
        etat: "reussi",
        note: 20,
        date_reussite: "01/12/2026",
        date_delivrance: "01/12/2026",
        reference: "CERT-ORB-MODULE3-0042",
      },
    },
    {
      cas: "a failure then a pass keeps the first reference and gets today's dates",
      garde: { note: 8, reference: "CERT-ORB-MODULE3-0042" },
      note: 20,
      attendu: {
        etat: "reussi",
        note: 20,
        date_reussite: "14/12/2026",
        date_delivrance: "14/12/2026",
        reference: "CERT-ORB-MODULE3-0042",
      },
    },
    {
      cas: "a stored record without note or reference counts as none",
      garde: {},
      note: 4,
      attendu: { etat: "en_cours", note: 4, reference: "CERT-ORB-MODULE3-9999" },
    },
  ])("$cas", ({ garde, note, attendu }) => {
    const fiche = ficheApresEvaluation({ ...base, garde, note, nouvelleReference: nouvelle });
    expect(fiche).toMatchObject({
      id: "Awa Diop::module3",
      apprenant_id: "Awa Diop",
      module_id: "module3",
      ...attendu,
    });
    if (!("date_reussite" in attendu)) expect(Object.keys(fiche)).not.toContain("date_reussite");
    if (!("date_delivrance" in attendu)) expect(Object.keys(fiche)).not.toContain("date_delivrance");
  });

  it("draws no reference when one is kept", () => {
    const tirage = () => {
      throw new Error("tirée");
    };
    const garde = { note: 12, reference: "CERT-ORB-MODULE3-0042" };
    expect(() => ficheApresEvaluation({ ...base, garde, note: 16, nouvelleReference: tirage })).not.toThrow();
  });
});

describe("modulesReussis", () => {
  it("counts the kept notes at 14 or more", () => {
    const resultats = { module1: { note: 14 }, module2: { note: 12 }, module4: {}, module5: { note: 20 } };
    expect(modulesReussis(["module1", "module2", "module3", "module4", "module5"], resultats)).toEqual([
      "module1",
      "module5",
    ]);
  });
});
