import { beforeEach, describe, expect, it } from "vitest";
import {
  compterFiches,
  compterFichesFormation,
  enregistrerFiche,
  ouvrirBase,
  restaurerBase,
  supprimerFiches,
} from "../stockage";
import { nouvelleBaseDeTest } from "../essais/baseDeTest";
import { CLE_COMPTES_FORMATION } from "./comptesFormation";

beforeEach(nouvelleBaseDeTest);

const projets = "projets_freelance";
const caisse = "caisse_freelance_dev";

/** What the counts must be: every record read and filtered, as the home screen once did. */
async function comptesParLecture(): Promise<Record<string, number>> {
  const base = await ouvrirBase();
  const lus = async (t: string) => (await base.getAll(t)).filter((f) => f.est_formation !== true).length;
  return { module1: await lus(projets), module5: await lus(caisse) };
}

describe("counts outside training, without reading the records", () => {
  it("follow saves, training saves, a record moving in or out of training, and deletions", async () => {
    await enregistrerFiche(projets, { id: "a" }, "u");
    await enregistrerFiche(projets, { id: "f1" }, "u", true);
    expect(await compterFiches()).toMatchObject({ module1: 1, module2: 0, module5: 0 });

    await enregistrerFiche(projets, { id: "f2" }, "u", true);
    await enregistrerFiche(projets, { id: "f1" }, "u", false);
    await enregistrerFiche(projets, { id: "a" }, "u", true);
    await enregistrerFiche(caisse, { id: "c" }, "u");
    expect(await compterFiches()).toMatchObject(await comptesParLecture());

    await supprimerFiches(projets, ["f2", "absente", "f1"], "u");
    expect(await compterFiches()).toMatchObject({ module1: 0, module5: 1 });
    expect(await comptesParLecture()).toEqual({ module1: 0, module5: 1 });
  });

  it("a training-mode deletion moves the training count, never the real one", async () => {
    await enregistrerFiche(projets, { id: "a" }, "u");
    await enregistrerFiche(projets, { id: "f1" }, "u", true);
    await enregistrerFiche(projets, { id: "f2" }, "u", true);
    await compterFiches();
    await supprimerFiches(projets, ["f1", "a"], "u", true);
    expect(await compterFiches()).toMatchObject({ module1: 1 });
    expect(await compterFichesFormation()).toMatchObject({ module1: 1, module5: 0 });
    await enregistrerFiche(projets, { id: "b" }, "u");
    expect(await compterFiches()).toMatchObject(await comptesParLecture());
    expect(await comptesParLecture()).toMatchObject({ module1: 2 });
  });

  it("a restore sets the counts of the tables it replaces", async () => {
    await enregistrerFiche(projets, { id: "a" }, "u", true);
    await compterFiches();
    await restaurerBase(
      { [projets]: [{ id: "x", est_formation: true }, { id: "y" }, { id: "z", est_formation: false }] },
      "u",
    );
    expect(await compterFiches()).toMatchObject({ module1: 2 });
  });

  it.each([
    ["missing", undefined],
    ["unreadable", "n'importe quoi"],
    ["larger than the table", { [projets]: 50 }],
  ])("a %s training count is established again by one full read", async (_cas, valeur) => {
    await enregistrerFiche(projets, { id: "a" }, "u");
    await enregistrerFiche(projets, { id: "f" }, "u", true);
    const base = await ouvrirBase();
    if (valeur === undefined) await base.delete("meta", CLE_COMPTES_FORMATION);
    else await base.put("meta", { cle: CLE_COMPTES_FORMATION, valeur });
    expect(await compterFiches()).toMatchObject({ module1: 1 });
    await enregistrerFiche(projets, { id: "g" }, "u", true);
    expect(await compterFiches()).toMatchObject({ module1: 1 });
  });
});
