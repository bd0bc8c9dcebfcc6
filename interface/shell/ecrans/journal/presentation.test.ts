import { describe, expect, it } from "vitest";
import { horodatageAffiche, texteVerification } from "./presentation";

describe("journal screen wording", () => {
  it("shows the stamp without its T and milliseconds", () => {
    expect(horodatageAffiche("2026-11-24T09:15:02.417Z")).toBe("2026-11-24 09:15:02");
  });

  it.each([
    [{ intact: true, total: 0 } as const, "Chaîne SHA-256 intacte (0 entrées)."],
    [{ intact: false, total: 9, anomalieIndex: 4 } as const, "Anomalie détectée à l'index 4."],
    [
      { intact: true as const, total: 9, piecesAlterees: ["FAC-2026-0002", "FAC-2026-0007"] },
      "Chaîne SHA-256 intacte (9 entrées). Pièces émises modifiées hors de l'application : FAC-2026-0002, FAC-2026-0007.",
    ],
  ])("%j reads %s", (resultat, texte) => expect(texteVerification(resultat)).toBe(texte));
});
