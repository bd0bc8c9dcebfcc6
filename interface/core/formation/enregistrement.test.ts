import { beforeEach, describe, expect, it } from "vitest";
import { enregistrerFiche, lireTable, lireTombstones, ouvrirBase, restaurerBase } from "../stockage";
import { lireJournal } from "../stockage/journal";
import { nouvelleBaseDeTest } from "../essais/baseDeTest";
import { chargerFormation, enregistrerEvaluation, resultatsFormation } from "./enregistrement";

beforeEach(nouvelleBaseDeTest);

const le = (jour: number, ms: number) => new Date(2026, 11, jour, 10, 0, 0, ms);

describe("results in the formation table", () => {
  it("a pass, a lower retake, then a better one: best note, first dates and reference kept", async () => {
    await enregistrerEvaluation("Awa Diop", "module3", { bonnes: 4, note: 16 }, le(1, 123));
    await enregistrerEvaluation("Awa Diop", "module3", { bonnes: 2, note: 8 }, le(2, 456));
    const fiche = await enregistrerEvaluation("Awa Diop", "module3", { bonnes: 5, note: 20 }, le(3, 789));

    const reference = `CERT-ORB-MODULE3-${String(le(1, 123).getTime()).slice(-4)}`;
    expect(fiche).toEqual({
      id: "Awa Diop::module3",
      apprenant_id: "Awa Diop",
      module_id: "module3",
      etat: "reussi",
      note: 20,
      date_reussite: "01/12/2026",
      date_delivrance: "01/12/2026",
      reference,
    });
    expect(await lireTable("formation")).toEqual([fiche]);
    expect(await resultatsFormation("Awa Diop")).toEqual({
      module3: { note: 20, dateReussite: "01/12/2026", dateDelivrance: "01/12/2026", reference },
    });
  });

  it("two learners passing a module in the same millisecond get different references", async () => {
    const premiere = await enregistrerEvaluation("Awa", "module2", { bonnes: 5, note: 20 }, le(5, 0));
    const seconde = await enregistrerEvaluation("Moussa", "module2", { bonnes: 5, note: 20 }, le(5, 0));
    expect(seconde.reference).not.toBe(premiere.reference);
    expect(seconde.reference).toMatch(/^CERT-ORB-MODULE2-\d{4}$/);
  });

  it("two accounts of the same full name share their results", async () => {
    await enregistrerEvaluation("Awa Diop", "module1", { bonnes: 4, note: 16 }, le(1, 0));
    expect((await resultatsFormation("Awa Diop")).module1?.note).toBe(16);
    expect(await resultatsFormation("Awa")).toEqual({});
  });

  it("writes no journal line nor tombstone, and a restore leaves the table untouched", async () => {
    await enregistrerFiche("projets_freelance", { id: "p" }, "u");
    const journal = await lireJournal();
    await enregistrerEvaluation("Awa", "module1", { bonnes: 3, note: 12 }, le(1, 0));
    expect(await lireJournal()).toEqual(journal);
    expect(await lireTombstones()).toEqual([]);

    await restaurerBase({ projets_freelance: [] }, "u");
    expect(await (await ouvrirBase()).count("formation")).toBe(1);
  });

  it("the screen loads the learner's results with the practice records of each module", async () => {
    await enregistrerFiche("projets_freelance", { id: "r" }, "u");
    await enregistrerFiche("projets_freelance", { id: "f" }, "u", true);
    await enregistrerFiche("caisse_freelance_dev", { id: "c" }, "u", true);
    await enregistrerEvaluation("Awa", "module1", { bonnes: 5, note: 20 }, le(1, 0));
    const { resultats, pratiques } = await chargerFormation("Awa");
    expect(resultats.module1?.note).toBe(20);
    expect(pratiques).toEqual({ module1: 1, module2: 0, module3: 0, module4: 0, module5: 1 });
  });
});
