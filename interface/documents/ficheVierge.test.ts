import { afterEach, describe, expect, it, vi } from "vitest";
import { projets } from "../core/catalogue/projets";
import { installerMobile, retirerHotes } from "../hote/essais/fauxHotes";
import { structureExemple } from "./essais/exemplesDocuments";
import { descriptionFicheVierge, ficheVierge } from "./ficheVierge";
import { CLE_ORIENTATIONS } from "./orientations";

afterEach(retirerHotes);

describe("fiche de saisie vierge du module des projets", () => {
  it.each([
    [
      "portrait",
      ["N° devis / projet", "Date démarrage", "Date livraison cible", "Client PME / Commerce", "Livrable & périmètre"],
      12,
    ],
    [
      "landscape",
      [
        "N° devis / projet",
        "Date démarrage",
        "Date livraison cible",
        "Client PME / Commerce",
        "Livrable & périmètre",
        "Type de projet",
        "Nb jalons / packs",
        "Tarif unitaire",
      ],
      10,
    ],
  ] as const)(
    "%s : champs saisis dans l'ordre, sans champ calculé, et lignes numérotées",
    (orientation, champs, lignes) => {
      const structure = structureExemple();
      const d = descriptionFicheVierge(projets, structure, orientation, "14/12/2026");
      expect(d.entetes).toEqual(["Repère", ...champs, "Reporté", "Réf. app"]);
      expect(d.lignes).toHaveLength(lignes);
      d.lignes.forEach((ligne, i) => expect(ligne).toEqual([String(i + 1), ...champs.map(() => ""), "[ ]", ""]));
      expect(d).toMatchObject({
        titre: `Fiche de saisie vierge — ${projets.nom}`,
        dateDocument: "14/12/2026",
        structure,
        signable: false,
        orientation,
        typeDocument: "vierge",
      });
      for (const absente of ["reference", "alignements", "densiteTableau", "largeursColonnes", "ligneTotaux"]) {
        expect(d).not.toHaveProperty(absente);
      }
    },
  );

  it("les champs calculés sont sautés, pas seulement coupés au-delà du maximum", () => {
    const calcule = projets.champs.find((c) => c.type === "calcule")!;
    const module = { ...projets, champs: [calcule, ...projets.champs.slice(0, 2)] };
    expect(descriptionFicheVierge(module, structureExemple(), "portrait").entetes).toEqual([
      "Repère",
      projets.champs[0]!.libelle,
      projets.champs[1]!.libelle,
      "Reporté",
      "Réf. app",
    ]);
  });

  it("datée du jour par défaut", () => {
    vi.useFakeTimers({ now: new Date(2027, 0, 5, 10) });
    expect(descriptionFicheVierge(projets, structureExemple(), "portrait").dateDocument).toBe("05/01/2027");
  });

  it.each([
    ["l'orientation donnée", "portrait", undefined, "fiche-vierge-module1-portrait.pdf"],
    ["l'orientation mémorisée", undefined, "portrait", "fiche-vierge-module1-portrait.pdf"],
    ["la recommandée sans rien de mémorisé", undefined, undefined, "fiche-vierge-module1-landscape.pdf"],
  ] as const)(
    "exporte sous %s, sans l'ouvrir",
    async (_cas, donnee, memorisee, nom) => {
      const donnees = new Map<string, string>();
      if (memorisee) donnees.set(CLE_ORIENTATIONS, JSON.stringify({ vierge: memorisee }));
      vi.stubGlobal("localStorage", { getItem: (cle: string) => donnees.get(cle) ?? null });
      const saveFile = vi.fn(async (fichier: string, ..._reste: unknown[]) => `/Documents/${fichier}`);
      installerMobile({ saveFile });
      const r = await ficheVierge(projets, structureExemple(), donnee);
      const [fichier, type, , , ouvrir] = saveFile.mock.calls[0]!;
      expect([fichier, type, ouvrir]).toEqual([nom, "application/pdf", false]);
      expect(r).toMatchObject({ ok: true, chemin: `/Documents/${nom}` });
      expect(r.definition.pageOrientation).toBe(nom.includes("landscape") ? "landscape" : "portrait");
    },
    30_000,
  );
});
