import { describe, expect, it } from "vitest";
import { filtrerPin, statutPin } from "./pin";

describe("saisie du PIN", () => {
  it.each([
    ["12a34b5", "12345"],
    ["1234567", "123456"],
    ["١٢٣", ""],
    [" 98-76 54 ", "987654"],
  ])("%j devient %j", (saisie, attendu) => {
    expect(filtrerPin(saisie)).toBe(attendu);
  });

  it.each([
    [0, false, "Saisissez vos 6 chiffres"],
    [3, false, "3 / 6 chiffres saisis"],
    [6, false, "PIN complet — prêt à déverrouiller"],
    [6, true, "Vérification sécurisée…"],
  ])("statut de %i chiffres (vérification %s)", (longueur, verification, attendu) => {
    expect(statutPin(longueur, verification)).toBe(attendu);
  });
});
