import { describe, expect, it } from "vitest";
import { fauxMagasin, fausseRacine } from "../essais/fauxMagasin";
import { appliquerTheme, lireTheme } from "./theme";

describe("theme", () => {
  it("A's dark theme reaches B who never chose; B's light choice does not reach A", () => {
    const magasin = fauxMagasin();
    const { racine, attributs } = fausseRacine();
    appliquerTheme("sombre", "A", magasin, racine);
    expect(attributs.get("data-theme")).toBe("sombre");
    expect(lireTheme("B", magasin)).toBe("sombre");
    appliquerTheme("clair", "B", magasin, racine);
    expect(lireTheme("A", magasin)).toBe("sombre");
    expect(lireTheme(null, magasin)).toBe("clair");
  });

  it.each([
    [{ "zivaro-theme-A": "bleu", "zivaro-theme": "sombre" }, "sombre"],
    [{ "zivaro-theme": "Sombre" }, "clair"],
  ])("an unknown value falls back: %j gives %s", (valeurs, attendu) => {
    expect(lireTheme("A", fauxMagasin(valeurs))).toBe(attendu);
  });

  it("a store that throws reads light and does not stop the theme from applying", () => {
    const magasin = fauxMagasin({}, true);
    const { racine, attributs } = fausseRacine();
    expect(lireTheme("A", magasin)).toBe("clair");
    appliquerTheme("sombre", "A", magasin, racine);
    expect(attributs.get("data-theme")).toBe("sombre");
  });
});
