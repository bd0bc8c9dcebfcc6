import { describe, expect, it } from "vitest";
import { appliquerAffichageFormulaire, lireAffichageFormulaire } from "./affichageFormulaire";
import { fauxMagasin, fausseRacine } from "../essais/fauxMagasin";

const LARGE = "zivaro-form-affichage";
const TEL = "zivaro-form-affichage-android";
const json = (v: object) => JSON.stringify(v);

describe("reading the form display", () => {
  it.each([
    ["a height of 80 shows as 56", { hauteurChampPx: 80, espacementLibellePx: 10 }, [56, 10]],
    ["a gap of 0 takes the default", { hauteurChampPx: 48, espacementLibellePx: 0 }, [48, 8]],
    ["a gap that is not a number takes the default", { hauteurChampPx: 48, espacementLibellePx: "12" }, [48, 8]],
    ["a gap of 1 is raised to 2", { hauteurChampPx: 39, espacementLibellePx: 1 }, [40, 2]],
  ])("%s", (_cas, stocke, [hauteur, ecart]) => {
    const lu = lireAffichageFormulaire(null, false, fauxMagasin({ [LARGE]: json(stocke) }));
    expect(lu).toEqual({ hauteurChampPx: hauteur, espacementLibellePx: ecart });
  });

  it("unreadable JSON or a broken store give the layout's defaults", () => {
    expect(lireAffichageFormulaire("A", true, fauxMagasin({ [TEL]: "{" }))).toEqual({
      hauteurChampPx: 40,
      espacementLibellePx: 2,
    });
    expect(lireAffichageFormulaire("A", false, fauxMagasin({}, true))).toEqual({
      hauteurChampPx: 44,
      espacementLibellePx: 8,
    });
  });

  it("prefers the account's value over the device's", () => {
    const magasin = fauxMagasin({
      [LARGE]: json({ hauteurChampPx: 50, espacementLibellePx: 4 }),
      [`${LARGE}-A`]: json({ hauteurChampPx: 46, espacementLibellePx: 6 }),
    });
    expect(lireAffichageFormulaire("A", false, magasin).hauteurChampPx).toBe(46);
    expect(lireAffichageFormulaire("B", false, magasin).hauteurChampPx).toBe(50);
  });
});

describe("phone migration", () => {
  it("a stored 44/8 becomes 40/2 and is written back, globally and for the account", () => {
    const magasin = fauxMagasin({
      [`${TEL}-A`]: json({ hauteurChampPx: 44, espacementLibellePx: 8, versionSchema: 2 }),
    });
    expect(lireAffichageFormulaire("A", true, magasin)).toEqual({ hauteurChampPx: 40, espacementLibellePx: 2 });
    const attendu = { hauteurChampPx: 40, espacementLibellePx: 2, personnaliseParUtilisateur: false, versionSchema: 2 };
    expect(JSON.parse(magasin.donnees.get(TEL)!)).toEqual(attendu);
    expect(JSON.parse(magasin.donnees.get(`${TEL}-A`)!)).toEqual(attendu);
  });

  it.each([
    ["46/8 stays", { hauteurChampPx: 46, espacementLibellePx: 8 }, true, 46],
    [
      "a personalised 44/8 stays",
      { hauteurChampPx: 44, espacementLibellePx: 8, personnaliseParUtilisateur: true },
      true,
      44,
    ],
    ["44/8 on a wide layout stays", { hauteurChampPx: 44, espacementLibellePx: 8 }, false, 44],
  ])("%s", (_cas, stocke, telephone, hauteur) => {
    const magasin = fauxMagasin({ [TEL]: json(stocke), [LARGE]: json(stocke) });
    expect(lireAffichageFormulaire(null, telephone, magasin).hauteurChampPx).toBe(hauteur);
  });
});

describe("applying the form display", () => {
  it("clamps, sets both variables, keeps the stored flag and writes the layout's keys", () => {
    const magasin = fauxMagasin({
      [`${TEL}-A`]: json({ hauteurChampPx: 48, espacementLibellePx: 4, personnaliseParUtilisateur: true }),
    });
    const { racine, proprietes } = fausseRacine();
    appliquerAffichageFormulaire({ hauteurChampPx: 70, espacementLibellePx: 1 }, "A", true, magasin, racine);
    expect(Object.fromEntries(proprietes)).toEqual({ "--zivaro-field-height": "56px", "--zivaro-label-gap": "2px" });
    const attendu = { hauteurChampPx: 56, espacementLibellePx: 2, personnaliseParUtilisateur: true, versionSchema: 2 };
    expect(JSON.parse(magasin.donnees.get(`${TEL}-A`)!)).toEqual(attendu);
    expect(JSON.parse(magasin.donnees.get(TEL)!)).toEqual(attendu);
    expect(magasin.donnees.has(LARGE)).toBe(false);
  });
});
