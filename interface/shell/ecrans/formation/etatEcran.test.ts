import { describe, expect, it } from "vitest";
import type { FicheFormation } from "../../../core/formation/resultats";
import { badgeModule, ETAT_INITIAL, reduireFormation, type ActionFormation, type EtatFormation } from "./etatEcran";

const suite = (...actions: ActionFormation[]): EtatFormation => actions.reduce(reduireFormation, ETAT_INITIAL);

const fiche: FicheFormation = {
  id: "Awa::module2",
  apprenant_id: "Awa",
  module_id: "module2",
  etat: "reussi",
  note: 16,
  date_reussite: "01/12/2026",
  date_delivrance: "01/12/2026",
  reference: "CERT-ORB-MODULE2-0042",
};

describe("training screen state", () => {
  it("opening an evaluation clears the answers and the message", () => {
    const etat = suite(
      { type: "ouvrirEvaluation", moduleId: "module1" },
      { type: "repondre", questionId: "q1", index: 2 },
      { type: "annoncer", message: "incomplète" },
      { type: "ouvrirEvaluation", moduleId: "module2" },
    );
    expect(etat).toMatchObject({ enEvaluation: "module2", reponses: {}, message: "" });
  });

  it("a refusal keeps the form and its answers", () => {
    const etat = suite(
      { type: "ouvrirEvaluation", moduleId: "module1" },
      { type: "repondre", questionId: "q1", index: 2 },
      { type: "repondre", questionId: "q1", index: 0 },
      { type: "annoncer", message: "incomplète" },
    );
    expect(etat).toMatchObject({ enEvaluation: "module1", reponses: { q1: 0 }, message: "incomplète" });
  });

  it.each<{ cas: string; fin: ActionFormation; message: string }>([
    { cas: "cancelling", fin: { type: "annuler" }, message: "" },
    { cas: "marking", fin: { type: "noter", fiche, message: "Note obtenue" }, message: "Note obtenue" },
  ])("$cas closes the form and clears the answers", ({ fin, message }) => {
    const etat = suite(
      { type: "ouvrirEvaluation", moduleId: "module2" },
      { type: "repondre", questionId: "q1", index: 1 },
      fin,
    );
    expect(etat).toMatchObject({ enEvaluation: null, reponses: {}, message });
  });

  it("marking updates the module's kept result; an answer without an open form is ignored", () => {
    const etat = suite(
      { type: "charge", resultats: { module1: { note: 8 } }, pratiques: { module1: 3 } },
      { type: "repondre", questionId: "q1", index: 1 },
      { type: "noter", fiche, message: "ok" },
    );
    expect(etat.reponses).toEqual({});
    expect(etat.resultats).toEqual({
      module1: { note: 8 },
      module2: {
        note: 16,
        dateReussite: "01/12/2026",
        dateDelivrance: "01/12/2026",
        reference: "CERT-ORB-MODULE2-0042",
      },
    });
    expect(etat.pratiques).toEqual({ module1: 3 });
  });
});

describe("badgeModule", () => {
  it.each([
    { note: undefined, texte: "À commencer", ton: "orange" },
    { note: 0, texte: "À reprendre", ton: "orange" },
    { note: 12, texte: "À reprendre", ton: "orange" },
    { note: 14, texte: "Réussi", ton: "vert" },
    { note: 20, texte: "Réussi", ton: "vert" },
  ])("note $note: $texte", ({ note, texte, ton }) => {
    expect(badgeModule(note)).toEqual({ texte, ton });
  });
});
