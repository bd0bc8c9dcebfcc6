import { afterEach, describe, expect, it, vi } from "vitest";
import {
  analyserBrouillon,
  brouillonInitial,
  CLE_BROUILLON_INSTALLATION,
  ecrireBrouillonInstallation,
  lireBrouillonInstallation,
} from "./brouillonInstallation";

afterEach(() => vi.unstubAllGlobals());

describe("brouillon de l'installation", () => {
  it.each([
    ["absent", null, brouillonInitial()],
    ["illisible", "{pas du json", brouillonInitial()],
    ["pas un objet", "42", brouillonInitial()],
    [
      "chaque entrée gardée seulement avec son type",
      JSON.stringify({ etape: "2", identifiant: "Awa", nomOrganisme: 7, paysCode: "SN", villeSignature: null }),
      { ...brouillonInitial(), identifiant: "Awa", paysCode: "SN" },
    ],
    [
      "étape 2",
      JSON.stringify({ etape: 2, signataireNom: "Awa Diop" }),
      { ...brouillonInitial(), etape: 2, signataireNom: "Awa Diop" },
    ],
    ["étape inconnue lue comme 1", JSON.stringify({ etape: 9 }), brouillonInitial()],
  ])("%s", (_cas, json, attendu) => {
    expect(analyserBrouillon(json)).toEqual(attendu);
  });

  it("revient avec ses saisies et son étape, sans jamais le PIN", () => {
    const valeurs = new Map<string, string>();
    vi.stubGlobal("localStorage", {
      getItem: (c: string) => valeurs.get(c) ?? null,
      setItem: (c: string, v: string) => valeurs.set(c, v),
      removeItem: (c: string) => valeurs.delete(c),
    });
    const saisie = { ...brouillonInitial(), etape: 2 as const, nomOrganisme: "Clinique", pin: "123456" };

    ecrireBrouillonInstallation(saisie);

    expect(valeurs.get(CLE_BROUILLON_INSTALLATION)).not.toContain("123456");
    expect(lireBrouillonInstallation()).toEqual({ ...brouillonInitial(), etape: 2, nomOrganisme: "Clinique" });
  });
});
