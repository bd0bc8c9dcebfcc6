import { describe, expect, it } from "vitest";
import { moduleParId } from "../catalogue";
import type { DefinitionChamp, DefinitionModule } from "../catalogue/types";
import { questionsEvaluation } from "./questions";

const projets = moduleParId("module1");
const champ = (libelle: string, obligatoire = false): DefinitionChamp => ({
  cle: libelle,
  libelle,
  type: "texte",
  obligatoire,
});
const avec = (changes: Partial<DefinitionModule>): DefinitionModule => ({ ...projets, ...changes });
const bonne = (module: DefinitionModule, id: string): string => {
  const q = questionsEvaluation(module).find((x) => x.id === id)!;
  return q.options[q.bonneIndex]!;
};

describe("questionsEvaluation", () => {
  it("five questions q1 to q5, three options each, built from the module", () => {
    const questions = questionsEvaluation(projets);
    expect(questions.map((q) => [q.id, q.options.length])).toEqual([
      ["q1", 3],
      ["q2", 3],
      ["q3", 3],
      ["q4", 3],
      ["q5", 3],
    ]);
    expect(questions[0]!.enonce).toBe(`Quel objet métier principal gère le module « ${projets.nom} » ?`);
    expect(bonne(projets, "q1")).toBe(projets.objetCentral);
    expect(bonne(projets, "q2")).toBe(projets.champs.find((c) => c.obligatoire)!.libelle);
    expect(bonne(projets, "q3")).toBe(projets.documents[0]!.nom);
    expect(questions[4]!.options[questions[4]!.bonneIndex]).toMatch(/^Imprimer une Fiche vierge/);
  });

  it.each([
    { cas: "the first required field", champs: [champ("Note"), champ("Client", true)], attendu: "Client" },
    { cas: "no required field: the first field", champs: [champ("Note"), champ("Client")], attendu: "Note" },
    { cas: "no field at all", champs: [], attendu: "Référence" },
  ])("q2's right option is $cas", ({ champs, attendu }) => {
    expect(bonne(avec({ champs }), "q2")).toBe(attendu);
  });

  it("q3 names a generic A4 document when the module has none", () => {
    expect(bonne(avec({ nom: "Caisse", documents: [] }), "q3")).toBe("Document Caisse A4");
  });
});
