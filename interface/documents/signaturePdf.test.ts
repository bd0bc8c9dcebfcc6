import { describe, expect, it } from "vitest";
import { PNG, listeExemple, structureExemple, textes } from "./essais/exemplesDocuments";
import { signaturePdf } from "./signaturePdf";

const BLEU = "#1D3F91";

describe("bloc de signature", () => {
  const signature = (modifs: Parameters<typeof structureExemple>[0], dateDocument = "14/12/2026") => {
    const bloc = signaturePdf(listeExemple(1, 2, "portrait", { structure: structureExemple(modifs), dateDocument }));
    const [vide, colonne] = bloc.stack![0]!.columns!;
    expect(bloc).toMatchObject({ unbreakable: true, margin: [0, 22, 0, 0] });
    expect(vide).toEqual({ width: "*", text: "" });
    expect(colonne).toMatchObject({ width: 240, alignment: "center" });
    return colonne!.stack!;
  };

  it("lieu et date, fonction, place pour signer à la main, titre et nom du signataire", () => {
    expect(signature({})).toEqual([
      { text: "Fait à Brazzaville, le 14/12/2026", fontSize: 8.5, color: "#475569", margin: [0, 0, 0, 5] },
      { text: "La Gérante", fontSize: 10, bold: true, margin: [0, 0, 0, 8] },
      { text: "Signature et cachet", fontSize: 8, color: "#5A6070", margin: [0, 18, 0, 32] },
      { text: "Mme Awa Mbemba", fontSize: 10, bold: true, color: BLEU },
    ]);
  });

  it("ville et fonction vides : blancs à remplir et « Le Responsable » ; pas de ligne d'identité vide", () => {
    const bloc = signature({ villeSignature: " ", signataireFonction: "", signataireTitre: "", signataireNom: "" });
    expect(textes(bloc)).toEqual(["Fait à ________, le 14/12/2026", "Le Responsable", "Signature et cachet"]);
    expect(textes(signature({ signataireTitre: "", signataireNom: "Awa" }))).toContain("Awa");
  });

  it.each([
    ["cachet seul", { apposerCachet: true, cachetDataUrl: PNG }, [[72, 72]]],
    ["signature seule", { apposerSignature: true, signatureDataUrl: PNG }, [[105, 64]]],
    [
      "signature et cachet",
      { apposerSignature: true, signatureDataUrl: PNG, apposerCachet: true, cachetDataUrl: PNG },
      [
        [105, 64],
        [72, 72],
      ],
    ],
  ])("%s : images côte à côte puis « Signature importée »", (_cas, modifs, cadres) => {
    const [, , images, mention] = signature(modifs);
    const colonnes = images!.columns!;
    expect(images).toMatchObject({ columnGap: 8, margin: [0, 2, 0, 6] });
    // Centred between two equal free columns.
    expect(colonnes[0]).toEqual({ width: "*", text: "" });
    expect(colonnes.at(-1)).toEqual({ width: "*", text: "" });
    expect(colonnes.slice(1, -1)).toEqual(cadres.map((fit) => ({ width: "auto", image: PNG, fit })));
    expect(mention).toEqual({
      text: "Signature importée",
      fontSize: 7,
      italics: true,
      color: "#64748B",
      margin: [0, 0, 0, 4],
    });
  });

  it("images stockées mais non demandées : la place pour signer", () => {
    expect(textes(signature({ signatureDataUrl: PNG, cachetDataUrl: PNG }))).toContain("Signature et cachet");
  });
});
