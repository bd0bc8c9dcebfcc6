import { describe, expect, it } from "vitest";
import {
  CLE_ORIENTATIONS,
  geometrieA4,
  libelleOrientation,
  lireOrientations,
  memoriserOrientation,
  orientationDe,
  orientationRecommandee,
  retablirOrientations,
  type MagasinOrientations,
} from "./orientations";

const RECOMMANDEES = {
  fiche: "portrait",
  liste: "landscape",
  vierge: "landscape",
  contrat: "portrait",
  derniere: "portrait",
} as const;

function magasinMemoire(initial: Record<string, string> = {}): MagasinOrientations & { donnees: Map<string, string> } {
  const donnees = new Map(Object.entries(initial));
  return {
    donnees,
    getItem: (cle) => donnees.get(cle) ?? null,
    setItem: (cle, valeur) => void donnees.set(cle, valeur),
    removeItem: (cle) => void donnees.delete(cle),
  };
}

const enPanne: MagasinOrientations = {
  getItem: () => {
    throw new Error("refusé");
  },
  setItem: () => {
    throw new Error("plein");
  },
  removeItem: () => {
    throw new Error("refusé");
  },
};

describe("orientation recommandée, libellés et géométrie", () => {
  it("paysage pour les listes et les fiches vierges, portrait ailleurs", () => {
    for (const [type, attendue] of Object.entries(RECOMMANDEES)) {
      expect(orientationRecommandee(type as keyof typeof RECOMMANDEES)).toBe(attendue);
    }
    expect(libelleOrientation("landscape")).toBe("Paysage (A4 horizontal)");
    expect(libelleOrientation("portrait")).toBe("Portrait (A4 vertical)");
  });

  it.each([
    ["portrait", [595.28, 841.89], 539, 12, 6, 5, 9],
    ["landscape", [841.89, 595.28], 786, 10, 9, 8, 8.5],
  ] as const)("%s", (orientation, [largeur, hauteur], utile, impressionMm, colonnes, champs, police) => {
    const g = geometrieA4(orientation);
    expect(g).toEqual({
      largeurPage: largeur,
      hauteurPage: hauteur,
      largeurUtile: utile,
      margePage: 28,
      margeBas: 42,
      margeImpressionMm: impressionMm,
      colonnesListeMax: colonnes,
      champsViergeMax: champs,
      taillePolice: police,
    });
    // The usable width is the page width less both side margins, rounded.
    expect(Math.round(g.largeurPage - 2 * g.margePage)).toBe(g.largeurUtile);
  });
});

describe("orientations mémorisées", () => {
  it.each([
    ["rien de stocké", magasinMemoire()],
    ["texte illisible", magasinMemoire({ [CLE_ORIENTATIONS]: "{pas du json" })],
    ["valeur qui n'est pas un objet", magasinMemoire({ [CLE_ORIENTATIONS]: "42" })],
    ["stockage inaccessible", enPanne],
    ["pas de stockage", undefined],
  ])("%s : les orientations recommandées", (_cas, magasin) => {
    expect(lireOrientations(magasin)).toEqual(RECOMMANDEES);
  });

  it("une valeur invalide ou absente reprend la recommandée, clé par clé", () => {
    const magasin = magasinMemoire({
      [CLE_ORIENTATIONS]: JSON.stringify({ fiche: "landscape", liste: "oblique", vierge: 3, derniere: "landscape" }),
    });
    expect(lireOrientations(magasin)).toEqual({ ...RECOMMANDEES, fiche: "landscape", derniere: "landscape" });
    expect(orientationDe("liste", magasin)).toBe("landscape");
    expect(orientationDe("fiche", magasin)).toBe("landscape");
  });

  it("mémoriser garde les autres types, note la dernière et se relit", () => {
    const magasin = magasinMemoire();
    memoriserOrientation("liste", "portrait", magasin);
    const apres = memoriserOrientation("fiche", "landscape", magasin);
    const attendu = { ...RECOMMANDEES, liste: "portrait", fiche: "landscape", derniere: "landscape" };
    expect(apres).toEqual(attendu);
    expect(JSON.parse(magasin.donnees.get(CLE_ORIENTATIONS)!)).toEqual(attendu);
    expect(lireOrientations(magasin)).toEqual(attendu);
  });

  it("un échec d'écriture est ignoré : le choix est rendu quand même", () => {
    expect(memoriserOrientation("vierge", "portrait", enPanne)).toEqual({
      ...RECOMMANDEES,
      vierge: "portrait",
      derniere: "portrait",
    });
  });

  it("rétablir efface la clé et rend les recommandées, même quand le stockage refuse", () => {
    const magasin = magasinMemoire();
    memoriserOrientation("liste", "portrait", magasin);
    expect(retablirOrientations(magasin)).toEqual(RECOMMANDEES);
    expect(magasin.donnees.has(CLE_ORIENTATIONS)).toBe(false);
    expect(retablirOrientations(enPanne)).toEqual(RECOMMANDEES);
  });
});
