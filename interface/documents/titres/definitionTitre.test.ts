import { describe, expect, it } from "vitest";
import { tableDe, textes } from "../essais/exemplesDocuments";
import { nomFichierTitre } from "./contenuTitre";
import { CERTIFICAT, DIPLOME } from "../essais/exemplesTitres";
import { definitionTitre } from "./definitionTitre";

const IMAGES = { logo: "data:logo", signature: "data:signature", cachet: "data:cachet" };

describe("titre en PDF", () => {
  it.each([
    [
      "certificat noté",
      CERTIFICAT,
      "Certificat-ZIVARO-CERT-ORB-MODULE3-0421.pdf",
      "CERTIFICAT OFFICIEL DE RÉUSSITE DE MODULE",
      "ZIVARO certifie que Awa Mbemba a réussi avec succès le module « Projets clients » de la formation officielle à l'utilisation de ZIVARO Orbelle Pro, avec la note vérifiée de 16/20 (seuil requis : 14/20).",
      ["Module validé", "Projets clients — Note 16/20"],
    ],
    [
      "certificat sans note",
      { ...CERTIFICAT, note: undefined },
      "Certificat-ZIVARO-CERT-ORB-MODULE3-0421.pdf",
      "CERTIFICAT OFFICIEL DE RÉUSSITE DE MODULE",
      "ZIVARO certifie que Awa Mbemba a réussi avec succès le module « Projets clients » de la formation officielle à l'utilisation de ZIVARO Orbelle Pro, avec la note vérifiée de 0/20 (seuil requis : 14/20).",
      ["Module validé", "Projets clients — Note 0/20"],
    ],
    [
      "diplôme",
      DIPLOME,
      "Diplome-ZIVARO-DIPL-ORB-7788.pdf",
      "DIPLÔME OFFICIEL ZIVARO DE FIN DE FORMATION",
      "ZIVARO certifie que Awa Mbemba a complété et réussi avec succès l'ensemble des 5 modules de la formation officielle à l'utilisation de l'application métier ZIVARO Orbelle Pro (v1.0.1).",
      ["Parcours validé", "Intégralité des 5 modules métier"],
    ],
  ] as const)("%s : fichier, intitulé, phrase et tableau", (_cas, titre, fichier, intitule, phrase, parcours) => {
    expect(nomFichierTitre(titre)).toBe(fichier);
    const definition = definitionTitre(titre, IMAGES);
    const [, , , enTete, decerne, nom, texte] = definition.content;
    expect(definition.info.title).toBe(intitule);
    expect(enTete).toMatchObject({ text: intitule, fontSize: 17, bold: true, color: "#1D3F91" });
    expect([decerne!.text, nom!.text]).toEqual(["Décerné à", "Awa Mbemba"]);
    expect(texte).toMatchObject({ text: phrase, fontSize: 11.5, lineHeight: 1.5, margin: [24, 0, 24, 24] });
    const { table } = tableDe(definition);
    expect(table.body.map((ligne) => textes(ligne))).toEqual([
      ["Application métier", "ZIVARO Orbelle Pro (v1.0.1)"],
      parcours,
      ["Date de réussite / Date de délivrance", "02/12/2026 / 03/12/2026"],
    ]);
    expect(table.body.map(([gauche]) => [gauche!.bold, gauche!.fillColor])).toEqual(Array(3).fill([true, "#F8FAFC"]));
  });

  it("page, bande, en-tête et pied : marges, largeurs, références et numéro de page donné par l'écrivain", () => {
    const definition = definitionTitre(CERTIFICAT, IMAGES);
    expect(definition).toMatchObject({
      pageSize: "A4",
      pageOrientation: "portrait",
      pageMargins: [36, 32, 36, 40],
      defaultStyle: { font: "Roboto", fontSize: 10, color: "#111318" },
    });
    const [bande, enTete, filet] = definition.content;
    expect(bande!.canvas!.map(({ x, w, h, color }) => [x, w, h, color])).toEqual([
      [0, 390, 8, "#1D3F91"],
      [390, 133, 8, "#E8A808"],
    ]);
    expect(filet!.canvas!.map(({ x2, lineWidth }) => [x2, lineWidth])).toEqual([
      [523, 1.8],
      [523, 0.9],
    ]);
    expect(enTete!.columns![1]).toEqual({ width: 130, image: "data:logo", fit: [120, 60], alignment: "center" });
    expect(textes(enTete!.columns![2]!.stack!)).toEqual([
      "Réf. : CERT-ORB-MODULE3-0421",
      "Réussite : 02/12/2026",
      "Délivré le : 03/12/2026",
    ]);
    expect(textes(definition.footer(2, 3).columns!)[1]).toBe("Réf. CERT-ORB-MODULE3-0421 · Page 2 / 3");
  });

  it("bloc de signature insécable, à droite sur 270 pt : lieu, date, signataire, signature et cachet", () => {
    const signature = definitionTitre(CERTIFICAT, IMAGES).content.at(-1)!;
    expect(signature.unbreakable).toBe(true);
    const colonne = signature.stack![0]!.columns![1]!;
    expect(colonne).toMatchObject({ width: 270, alignment: "center" });
    expect(textes(colonne.stack!)).toEqual([
      "Fait à Brazzaville, le 03/12/2026",
      "POUR ZIVARO",
      "Le Manager",
      "Direction ZIVARO",
    ]);
    const images = colonne.stack!.find((n) => n.columns)!.columns!.filter((n) => n.image);
    expect(images.map(({ image, fit }) => [image, fit])).toEqual([
      ["data:signature", [118, 76]],
      ["data:cachet", [94, 94]],
    ]);
  });
});
