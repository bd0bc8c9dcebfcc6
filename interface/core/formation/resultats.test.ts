import { describe, expect, it } from "vitest";
import { lireResultats, referencesDonnees } from "./resultats";

describe("lireResultats", () => {
  const enregistrements: unknown[] = [
    {
      id: "Awa::module1",
      apprenant_id: "Awa",
      module_id: "module1",
      note: 16,
      date_reussite: "01/12/2026",
      date_delivrance: "01/12/2026",
      reference: "CERT-ORB-MODULE1-0001",
    },
    { apprenant_id: "Awa", module_id: "module2", note: "16", date_reussite: 3, reference: null },
    { apprenant_id: "Awa", module_id: "module3", note: Number.NaN },
    { apprenant_id: "Awa", module_id: 4, note: 20 },
    { apprenant_id: "Moussa", module_id: "module5", note: 20, reference: "CERT-ORB-MODULE5-0005" },
    "n'importe quoi",
    null,
  ];

  it("keeps the learner's results by module, malformed values read as missing", () => {
    expect(lireResultats(enregistrements, "Awa")).toEqual({
      module1: {
        note: 16,
        dateReussite: "01/12/2026",
        dateDelivrance: "01/12/2026",
        reference: "CERT-ORB-MODULE1-0001",
      },
      module2: {},
      module3: {},
    });
  });

  it("compares the learner as text", () => {
    expect(Object.keys(lireResultats([{ apprenant_id: 42, module_id: "module1", note: 8 }], "42"))).toEqual([
      "module1",
    ]);
  });

  it("gathers every reference given, whoever the learner", () => {
    expect(referencesDonnees(enregistrements)).toEqual(new Set(["CERT-ORB-MODULE1-0001", "CERT-ORB-MODULE5-0005"]));
  });
});
