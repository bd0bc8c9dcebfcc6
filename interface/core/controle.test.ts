import { describe, expect, it } from "vitest";
import { champParCle, moduleParId } from "./catalogue";
import { erreurChamp } from "./controle";

const module1 = moduleParId("module1");
const champ = (cle: string) => {
  const trouve = champParCle(module1, cle);
  if (!trouve) throw new Error(cle);
  return trouve;
};

describe("erreurChamp", () => {
  it.each([
    ["nom_client", undefined, "Le champ « Client PME / Commerce » est obligatoire."],
    ["nom_client", null, "Le champ « Client PME / Commerce » est obligatoire."],
    ["nom_client", " \n ", "Le champ « Client PME / Commerce » est obligatoire."],
    ["nom_client", " Clinique ", undefined],
    ["quantite", 0, undefined],
    ["quantite", -500, "Le champ « Nb jalons / packs » ne peut pas être négatif."],
    ["prix_unitaire", "", "Le champ « Tarif unitaire » est obligatoire."],
    ["montant_verse", "-1", "Le champ « Acompte / Encaissé » ne peut pas être négatif."],
    ["date_debut", "31/02/2026", "La date 31/02/2026 n'existe pas dans le calendrier."],
    ["date_debut", " 20/11/2026 ", undefined],
    ["observations", "", undefined],
    ["montant_total", -10, undefined],
  ])("%s = %j", (cle, valeur, attendu) => {
    expect(erreurChamp(champ(cle), valeur)).toBe(attendu);
  });

  it("ne contrôle une date facultative que si elle est remplie", () => {
    const facultative = { cle: "relance", libelle: "Relance", type: "date" } as const;
    expect(erreurChamp(facultative, "")).toBeUndefined();
    expect(erreurChamp(facultative, "1/2/2026")).toBe("Format attendu : JJ/MM/AAAA (ex. 20/11/2026).");
  });
});
