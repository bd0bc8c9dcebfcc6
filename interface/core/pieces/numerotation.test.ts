import { describe, expect, it } from "vitest";
import { erreurPrefixe, formaterNumero, numeroSuivant } from "./numerotation";

describe("numbering", () => {
  it("starts a year's series at 1 with today's prefix and keeps that prefix afterwards", () => {
    const premier = numeroSuivant(undefined, "facture", 2026, "FAC");
    expect(premier.numero).toBe("FAC-2026-0001");
    const second = numeroSuivant(premier.serie, "facture", 2026, "FACT");
    expect(second.numero).toBe("FAC-2026-0002");
  });

  it("takes more digits past 9999", () => {
    expect(formaterNumero("DEV", 2026, 9999)).toBe("DEV-2026-9999");
    expect(formaterNumero("DEV", 2026, 10_000)).toBe("DEV-2026-10000");
  });

  it.each([
    ["FAC", undefined],
    ["F2", undefined],
    ["", "Le préfixe doit compter 1 à 8 lettres majuscules ou chiffres."],
    ["fac", "Le préfixe doit compter 1 à 8 lettres majuscules ou chiffres."],
    ["FAC-", "Le préfixe doit compter 1 à 8 lettres majuscules ou chiffres."],
  ])("prefix %j", (prefixe, erreur) => {
    expect(erreurPrefixe(prefixe)).toBe(erreur);
  });
});
