import { describe, expect, it } from "vitest";
import { cleBrouillon, ecrireBrouillon, effacerBrouillon, lireBrouillon, type MagasinBrouillon } from "./brouillon";

function fauxMagasin(initial: Record<string, string> = {}, casse = false) {
  const donnees = new Map(Object.entries(initial));
  const verifier = () => {
    if (casse) throw new Error("QuotaExceededError");
  };
  const magasin: MagasinBrouillon = {
    getItem: (cle) => (verifier(), donnees.get(cle) ?? null),
    setItem: (cle, valeur) => (verifier(), void donnees.set(cle, valeur)),
    removeItem: (cle) => (verifier(), void donnees.delete(cle)),
  };
  return { magasin, donnees };
}

describe("brouillon", () => {
  it.each([
    ["module1", false, "zivaro-draft-module1-op"],
    ["module1", true, "zivaro-draft-module1-form"],
  ])("clé de %s (formation %s)", (id, formation, cle) => {
    expect(cleBrouillon(id, formation)).toBe(cle);
  });

  it("écrit, relit et efface, chaque mode sous sa clé", () => {
    const { magasin, donnees } = fauxMagasin();
    ecrireBrouillon(magasin, cleBrouillon("module1", false), { nom_client: "A", quantite: 2 });
    expect(lireBrouillon(magasin, cleBrouillon("module1", false))).toEqual({ nom_client: "A", quantite: 2 });
    expect(lireBrouillon(magasin, cleBrouillon("module1", true))).toBeNull();
    effacerBrouillon(magasin, cleBrouillon("module1", false));
    expect(donnees.size).toBe(0);
  });

  it.each([["pas du JSON"], ["[1,2]"], ["null"], ['"texte"']])("un brouillon illisible %j est ignoré", (texte) => {
    expect(lireBrouillon(fauxMagasin({ c: texte }).magasin, "c")).toBeNull();
  });

  it("un magasin en échec ne lève rien", () => {
    const { magasin } = fauxMagasin({}, true);
    expect(() => ecrireBrouillon(magasin, "c", { a: 1 })).not.toThrow();
    expect(() => effacerBrouillon(magasin, "c")).not.toThrow();
    expect(lireBrouillon(magasin, "c")).toBeNull();
    expect(lireBrouillon(null, "c")).toBeNull();
  });
});
