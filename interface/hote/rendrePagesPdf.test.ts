import { afterEach, describe, expect, it } from "vitest";
import { installerBureau, installerMobile, retirerHotes } from "./essais/fauxHotes";
import { rendrePagesPdf } from "./rendrePagesPdf";

afterEach(retirerHotes);

describe("rendrePagesPdf", () => {
  it("rend null hors du conteneur Android, même avec l'hôte de bureau", async () => {
    installerBureau(() => null);
    expect(await rendrePagesPdf("JVBERi0=", 1200)).toBeNull();
  });

  const cas: [string, () => unknown, string[] | null][] = [
    [
      "des pages",
      () => ["data:image/png;base64,AA", "", 3, "data:image/png;base64,BB"],
      ["data:image/png;base64,AA", "data:image/png;base64,BB"],
    ],
    ["aucune page", () => [], null],
    ["une réponse qui n'est pas une liste", () => "rien", null],
    [
      "un échec",
      () => {
        throw new Error("moteur absent");
      },
      null,
    ],
  ];
  it.each(cas)("conteneur Android : %s", async (_cas, rendre, attendu) => {
    const appels: unknown[][] = [];
    installerMobile({ renderPdfPages: (...args: unknown[]) => (appels.push(args), rendre()) });
    expect(await rendrePagesPdf("JVBERi0=", 1400)).toEqual(attendu);
    expect(appels).toEqual([["JVBERi0=", 1400]]);
  });
});
