import { describe, expect, it } from "vitest";
import { libelleChoixPays, PAYS, paysParCode, reglagesPays } from "./pays";

describe("paysParCode", () => {
  it.each([
    ["CD", "République démocratique du Congo", "CDF"],
    ["SN", "Sénégal", "FCFA"],
    ["XX", "République du Congo", "FCFA"],
    ["cd", "République du Congo", "FCFA"],
    [undefined, "République du Congo", "FCFA"],
  ])("%j donne %s (%s)", (code, nom, deviseAffichee) => {
    expect(paysParCode(code)).toMatchObject({ nom, deviseAffichee });
  });
});

describe("profil tiré d'un pays", () => {
  it("fixe le code, le libellé de la devise et la mention sur deux lignes", () => {
    expect(reglagesPays(paysParCode("CD"))).toEqual({
      paysCode: "CD",
      devise: "CDF",
      mentionsDroite: "République démocratique du Congo\nDevise : CDF (CDF)",
    });
    expect(reglagesPays(paysParCode("CG")).mentionsDroite).toBe("République du Congo\nDevise : FCFA (XAF)");
  });

  it("compte les quinze pays, dont les deux Guinée de la zone franc", () => {
    expect(PAYS).toHaveLength(15);
    expect(libelleChoixPays(paysParCode("GW"))).toBe("Guinée-Bissau (+245 — FCFA)");
    expect(reglagesPays(paysParCode("GQ")).mentionsDroite).toBe("Guinée équatoriale\nDevise : FCFA (XAF)");
    expect(paysParCode("XX").code).toBe("CG");
  });

  it("nomme un pays dans les listes de choix", () => {
    expect(libelleChoixPays(paysParCode("CI"))).toBe("Côte d'Ivoire (+225 — FCFA)");
  });
});
