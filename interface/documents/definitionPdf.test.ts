import { describe, expect, it } from "vitest";
import { definitionPdf } from "./definitionPdf";
import type { DescriptionDocument } from "./description";
import { PNG, listeExemple, noeuds, structureExemple, tableDe, textes } from "./essais/exemplesDocuments";
import { signaturePdf } from "./signaturePdf";
import type { NoeudPdf } from "./typesPdf";

const BLEU = "#1D3F91";

function parties(description: DescriptionDocument) {
  const definition = definitionPdf(description);
  const [bande, entete, filet, titre, tableau, signature, ...reste] = definition.content;
  expect(reste).toEqual([]);
  return { definition, bande: bande!, entete: entete!, filet: filet!, titre: titre!, tableau: tableau!, signature };
}

describe("page", () => {
  it.each([
    ["portrait", 399, 539, "A4 Portrait", 9],
    ["landscape", 582, 786, "A4 Paysage", 8.5],
  ] as const)(
    "%s : marges, police, bande, double filet et pied de page",
    (orientation, bleu, utile, format, police) => {
      const { definition, bande, filet, titre } = parties(
        listeExemple(3, 4, orientation, { titre: "Liste des échéances" }),
      );
      expect(definition).toMatchObject({
        pageSize: "A4",
        pageOrientation: orientation,
        pageMargins: [28, 28, 28, 42],
        defaultStyle: { font: "Roboto", fontSize: police, color: "#111318" },
      });
      expect(bande).toEqual({
        canvas: [
          { type: "rect", x: 0, y: 0, w: bleu, h: 5, color: BLEU },
          { type: "rect", x: bleu, y: 0, w: utile - bleu, h: 5, color: "#E8A808" },
        ],
        margin: [0, 0, 0, 10],
      });
      const [ligneBleue, ligneOr] = filet.canvas!;
      expect(ligneBleue).toMatchObject({ x1: 0, x2: utile, lineWidth: 1.5, lineColor: BLEU });
      expect(ligneOr).toMatchObject({ x1: 0, x2: utile, lineWidth: 0.8, lineColor: "#E8A808" });
      // 3 pt of space between the blue line's lower edge and the gold line's upper edge.
      expect(ligneOr!.y1! - 0.4 - (ligneBleue!.y1! + 0.75)).toBeCloseTo(3);
      expect(filet.margin).toEqual([0, 0, 0, 14]);
      expect(titre).toEqual({
        text: "LISTE DES ÉCHÉANCES",
        fontSize: 13.5,
        bold: true,
        color: "#111318",
        alignment: "center",
        margin: [0, 0, 0, 12],
      });
      expect(definition.footer(2, 5)).toEqual({
        margin: [28, 8, 28, 16],
        fontSize: 7.5,
        color: "#5A6070",
        columns: [{ text: "" }, { text: `${format} · Page 2 sur 5`, alignment: "right" }],
      });
    },
  );

  it("portrait par défaut", () => {
    const { orientation: _, ...sansOrientation } = listeExemple(1, 2);
    expect(definitionPdf(sansOrientation).pageOrientation).toBe("portrait");
  });
});

describe("en-tête", () => {
  it("à gauche l'organisme et ses niveaux non vides ; à droite mentions, référence et date", () => {
    const { entete } = parties(listeExemple(1, 2));
    const [gauche, milieu, droite] = entete.columns!;
    expect(entete.columnGap).toBe(10);
    expect(entete.margin).toEqual([0, 0, 0, 10]);
    expect(gauche).toMatchObject({ width: "*", fontSize: 9.5, bold: true, color: BLEU });
    expect(textes(gauche!.stack!)).toEqual(["Studio Awa Digital", "Développement web & mobile", "RCCM CG-BZV-01"]);
    expect(milieu).toEqual({ width: 108, text: "" });
    expect(droite).toMatchObject({ width: "*", fontSize: 8.5, color: "#334155", alignment: "right" });
    expect(textes(droite!.stack!)).toEqual([
      "République du Congo\nUnité · Travail · Progrès",
      "Réf. : LST-004",
      "Date : 14/12/2026",
    ]);
  });

  it("sans référence ni mentions : la date seule", () => {
    const { reference: _, ...description } = listeExemple(1, 2, "portrait", {
      structure: structureExemple({ mentionsDroite: "  " }),
    });
    expect(textes(parties(description).entete.columns![2]!.stack!)).toEqual(["Date : 14/12/2026"]);
  });

  it.each([
    ["logo demandé mais absent", { afficherLogo: true }, { width: 108, text: "" }],
    ["logo stocké mais non demandé", { afficherLogo: false, logoDataUrl: PNG }, { width: 108, text: "" }],
    [
      "adresse qui n'est pas une image stockée",
      { afficherLogo: true, logoDataUrl: "https://exemple.cg/logo.png" },
      { width: 108, text: "" },
    ],
    [
      "logo demandé et stocké",
      { afficherLogo: true, logoDataUrl: PNG },
      { width: 108, image: PNG, fit: [96, 54], alignment: "center" },
    ],
  ])("%s", (_cas, modifs, milieu) => {
    const description = listeExemple(1, 2, "portrait", { structure: structureExemple(modifs) });
    expect(parties(description).entete.columns![1]).toEqual(milieu);
  });
});

describe("tableau", () => {
  it.each([
    ["portrait", 6, 8.2],
    ["portrait", 5, 9],
    ["portrait", 0, 9],
    ["landscape", 8, 8],
    ["landscape", 9, 8],
    ["landscape", 7, 8.5],
  ] as const)("%s, %i colonnes : texte de %f pt", (orientation, colonnes, taille) => {
    expect(tableDe(definitionPdf(listeExemple(2, colonnes, orientation))).fontSize).toBe(taille);
  });

  it("largeurs données seulement quand il y en a une par en-tête", () => {
    const largeurs = (largeursColonnes: string[]) =>
      tableDe(definitionPdf(listeExemple(1, 4, "portrait", { largeursColonnes }))).table.widths;
    expect(largeurs(["34%", "22%", "22%"])).toEqual(["*", "*", "*", "*"]);
    expect(largeurs(["34%", "22%", "22%", "22%"])).toEqual(["34%", "22%", "22%", "22%"]);
  });

  it("en-tête répété, lignes entières, une cellule par colonne dans chaque ligne", () => {
    const { table } = tableDe(
      definitionPdf(listeExemple(0, 3, "portrait", { lignes: [["a"], ["a", "b", "c", "d"]], ligneTotaux: ["T"] })),
    );
    expect(table.headerRows).toBe(1);
    expect(table.dontBreakRows).toBe(true);
    expect(table.body.map((ligne) => textes(ligne))).toEqual([
      ["Col 1", "Col 2", "Col 3"],
      ["a"],
      ["a", "b", "c"],
      ["T"],
    ]);
    expect(table.body.every((ligne) => ligne.length === 3)).toBe(true);
  });

  it("alignements : réglage de la cellule, puis colonne, puis gauche ; fonds et styles de chaque rangée", () => {
    const description = listeExemple(3, 3, "portrait", {
      alignements: ["center", "right"],
      alignementsEntetes: [{ h: "right" }],
      alignementsCellules: [[{ h: "left" }, {}, { h: "center" }]],
      ligneTotaux: ["Total", "", "1 000 FCFA"],
    });
    const [entete, l1, l2, l3, totaux] = tableDe(definitionPdf(description)).table.body;
    const styles = (ligne: NoeudPdf[]) =>
      ligne.map(({ alignment, bold, color, fillColor }) => ({ alignment, bold, color, fillColor }));
    const enTete = { bold: true, color: "#FFFFFF", fillColor: BLEU };
    expect(styles(entete!)).toEqual([
      { alignment: "right", ...enTete },
      { alignment: "right", ...enTete },
      { alignment: "left", ...enTete },
    ]);
    expect(styles(l1!).map((c) => c.alignment)).toEqual(["left", "right", "center"]);
    expect(styles(l3!).map((c) => c.alignment)).toEqual(["center", "right", "left"]);
    expect([l1, l2, l3].map((l) => l!.map((c) => c.fillColor))).toEqual([
      [undefined, undefined, undefined],
      ["#F8FAFC", "#F8FAFC", "#F8FAFC"],
      [undefined, undefined, undefined],
    ]);
    expect(totaux).toEqual([
      { text: "Total", alignment: "center", bold: true, fillColor: "#E4E7EC" },
      { text: "", alignment: "right", bold: true, fillColor: "#E4E7EC" },
      { text: "1 000 FCFA", alignment: "left", bold: true, fillColor: "#E4E7EC" },
    ]);
  });

  it("une ligne de totaux vide n'est pas imprimée", () => {
    expect(tableDe(definitionPdf(listeExemple(2, 2, "portrait", { ligneTotaux: [] }))).table.body).toHaveLength(3);
  });

  it.each([
    ["compact", "landscape", 3.5, 3],
    ["compact", "portrait", 3.5, 3],
    ["normal", "landscape", 5, 4.8],
    ["normal", "portrait", 4.5, 4.8],
    ["confort", "landscape", 7.5, 7.2],
    ["confort", "portrait", 7, 7.2],
    [undefined, "portrait", 4.5, 4.8],
  ] as const)("densité %s en %s : %f pt sur les côtés, %f pt dessus et dessous", (densite, orientation, h, v) => {
    const { layout } = tableDe(
      definitionPdf(listeExemple(1, 2, orientation, densite ? { densiteTableau: densite } : {})),
    );
    expect([layout.paddingLeft(), layout.paddingRight(), layout.paddingTop(), layout.paddingBottom()]).toEqual([
      h,
      h,
      v,
      v,
    ]);
  });

  it.each([
    ["top", "compact", [0, 3]],
    ["top", "normal", [0, 5]],
    ["top", "confort", [0, 8]],
    ["bottom", "compact", [3, 0]],
    ["bottom", "normal", [5, 0]],
    ["bottom", "confort", [8, 0]],
    ["middle", "compact", [0, 0]],
    ["middle", "normal", [0, 0]],
    ["middle", "confort", [4, 4]],
    [undefined, "confort", [4, 4]],
  ] as const)("placement %s avec la marge %s : %j au-dessus et au-dessous", (v, pad, [dessus, dessous]) => {
    const description = listeExemple(1, 1, "portrait", {
      alignementsEntetes: [{ v, pad }],
      alignementsCellules: [[{ v, pad }]],
      ligneTotaux: ["T"],
    });
    const [[entete], [cellule], [total]] = tableDe(definitionPdf(description)).table.body as NoeudPdf[][];
    expect(entete!.margin).toEqual([0, dessus, 0, dessous]);
    expect(cellule!.margin).toEqual([0, dessus, 0, dessous]);
    expect(total!.margin).toBeUndefined();
  });

  it("sans marge propre, une cellule se place selon la densité du tableau", () => {
    const description = listeExemple(1, 1, "portrait", {
      densiteTableau: "confort",
      alignementsCellules: [[{ v: "top" }]],
    });
    expect(tableDe(definitionPdf(description)).table.body[1]![0]!.margin).toEqual([0, 0, 0, 8]);
  });

  it("traits : cadre et trait sous l'en-tête épais, grille fine ; cadre gris ardoise, le reste plus clair", () => {
    const { table, layout } = tableDe(definitionPdf(listeExemple(3, 4)));
    const noeud = { table };
    // Body: header + 3 rows, so horizontal lines 0..4; 4 columns, so vertical lines 0..4.
    const h = [0, 1, 2, 3, 4].map((i) => [layout.hLineWidth(i, noeud), layout.hLineColor(i, noeud)]);
    const v = [0, 1, 2, 3, 4].map((i) => [layout.vLineWidth(i, noeud), layout.vLineColor(i, noeud)]);
    expect(h).toEqual([
      [0.9, "#64748B"],
      [0.9, "#94A3B8"],
      [0.65, "#94A3B8"],
      [0.65, "#94A3B8"],
      [0.9, "#64748B"],
    ]);
    expect(v).toEqual([
      [0.9, "#64748B"],
      [0.65, "#94A3B8"],
      [0.65, "#94A3B8"],
      [0.65, "#94A3B8"],
      [0.9, "#64748B"],
    ]);
  });
});

describe("bloc de signature", () => {
  it("seulement pour un document signable", () => {
    const signable = listeExemple(1, 2, "portrait");
    expect(parties(signable).signature).toEqual(signaturePdf(signable));
    const definition = definitionPdf(listeExemple(1, 2, "portrait", { signable: false }));
    expect(definition.content).toHaveLength(5);
    expect(textes(noeuds(definition)).some((t) => t.startsWith("Fait à"))).toBe(false);
  });
});
