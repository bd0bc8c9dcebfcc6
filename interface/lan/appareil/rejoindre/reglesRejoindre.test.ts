import { describe, expect, it } from "vitest";
import { chiffres, erreurAcces, erreurCode, erreurIdentite, type SaisieAcces } from "./reglesRejoindre";

const ok: SaisieAcces = {
  aMotDePasse: true,
  premierAcces: true,
  motDePasse: "initial1",
  pin: "111111",
  nouveauMotDePasse: "personnel",
  confirmationMotDePasse: "personnel",
  nouveauPin: "246810",
  confirmationPin: "246810",
};

describe("écran Rejoindre l'équipe : contrôles", () => {
  it("code et PIN ne gardent que six chiffres", () => {
    expect(chiffres("04 29-17 8")).toBe("042917");
    expect(erreurCode(" 042917 ")).toBeNull();
    expect(erreurCode("04291")).toMatch(/6 chiffres/);
  });

  it("identifiant puis PIN", () => {
    expect(erreurIdentite("  ", "abc")).toBe("Saisissez votre identifiant collaborateur.");
    expect(erreurIdentite("awa", "12345")).toBe("Saisissez votre code PIN à 6 chiffres.");
    expect(erreurIdentite("awa", "123456")).toBeNull();
  });

  it.each<[string, Partial<SaisieAcces>, string | null]>([
    ["tout est juste", {}, null],
    ["mot de passe vide", { motDePasse: "" }, "Saisissez votre mot de passe."],
    ["compte sans mot de passe", { aMotDePasse: false, motDePasse: "" }, null],
    [
      "nouveau trop court",
      { nouveauMotDePasse: "abc12", confirmationMotDePasse: "abc12" },
      "Votre nouveau mot de passe personnel doit contenir au moins 6 caractères.",
    ],
    [
      "confirmation différente",
      { confirmationMotDePasse: "autre" },
      "La confirmation du nouveau mot de passe ne correspond pas.",
    ],
    [
      "même mot de passe",
      { nouveauMotDePasse: "initial1", confirmationMotDePasse: "initial1" },
      "Choisissez un mot de passe différent du mot de passe initial.",
    ],
    [
      "PIN de cinq chiffres",
      { nouveauPin: "24681", confirmationPin: "24681" },
      "Votre nouveau PIN personnel doit comporter exactement 6 chiffres.",
    ],
    ["confirmation du PIN", { confirmationPin: "246811" }, "La confirmation du nouveau PIN ne correspond pas."],
    [
      "même PIN",
      { nouveauPin: "111111", confirmationPin: "111111" },
      "Choisissez un PIN personnel différent du PIN initial.",
    ],
    ["hors premier accès, rien de plus", { premierAcces: false, nouveauPin: "" }, null],
  ])("%s", (_cas, modif, attendu) => expect(erreurAcces({ ...ok, ...modif })).toBe(attendu));
});
