import { describe, expect, it } from "vitest";
import { demandeCertificat, demandeDiplome } from "./titres";

describe("title requests", () => {
  it.each([
    {
      cas: "kept dates and reference",
      resultat: {
        note: 16,
        dateReussite: "01/12/2026",
        dateDelivrance: "02/12/2026",
        reference: "CERT-ORB-MODULE1-0042",
      },
      attendu: {
        note: 16,
        dateReussite: "01/12/2026",
        dateDelivrance: "02/12/2026",
        reference: "CERT-ORB-MODULE1-0042",
      },
    },
    {
      cas: "missing dates: today",
      resultat: { note: 20, reference: "CERT-ORB-MODULE1-0042" },
      attendu: { note: 20, dateReussite: "14/12/2026", dateDelivrance: "14/12/2026" },
    },
  ])("certificate with $cas", ({ resultat, attendu }) => {
    expect(demandeCertificat("Awa", "Projets", resultat, "14/12/2026")).toMatchObject({
      typeTitre: "certificat",
      apprenant: "Awa",
      moduleNom: "Projets",
      ...attendu,
    });
  });

  it("the diploma is dated today and its reference follows the clock", () => {
    const premier = demandeDiplome("Awa", "14/12/2026", 1765700011111);
    const second = demandeDiplome("Awa", "14/12/2026", 1765700012222);
    expect(premier).toEqual({
      typeTitre: "diplome",
      apprenant: "Awa",
      dateReussite: "14/12/2026",
      dateDelivrance: "14/12/2026",
      reference: "DIPL-ORB-1111",
    });
    expect(second.reference).toBe("DIPL-ORB-2222");
  });
});
