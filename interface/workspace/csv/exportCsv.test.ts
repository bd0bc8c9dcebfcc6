import { describe, expect, it } from "vitest";
import { moduleParId } from "../../core/catalogue";
import { nomFichierCsv, texteCsv } from "./exportCsv";
import { protegerFormule, retirerProtection } from "./formule";

const caisse = moduleParId("module5");
const MAINTENANT = new Date(2026, 2, 7, 10, 0, 0);

describe("export", () => {
  const texte = texteCsv(caisse, [
    {
      id: "x",
      op_uuid: "y",
      version_enregistrement: 3,
      est_exemple: true,
      numero_piece: "CAI-2026-0001",
      date_operation: "07/03/2026",
      libelle_operation: "Hébergement, VPS",
      montant: 12.5,
      observations: 'Reçu "A"; voir\r\nsuite',
    },
    { numero_piece: "CAI-2026-0002", montant: 250000, libelle_operation: "=SOMME(A1)" },
  ]);
  const lignes = texte.split("\r\n");

  it("starts with the BOM and the labels, ends without a line end", () => {
    expect(texte.startsWith("\uFEFFN° facture / pièce;Date opération;Nature;")).toBe(true);
    expect(texte.endsWith("\r\n")).toBe(false);
  });

  it("writes field values only, quoting the separator, quotes and line breaks but not a comma", () => {
    expect(lignes).toEqual([
      lignes[0],
      'CAI-2026-0001;07/03/2026;;Hébergement, VPS;12.5;;;;"Reçu ""A""; voir',
      'suite"',
      "CAI-2026-0002;;;'=SOMME(A1);250000;;;;",
    ]);
    expect(texte).not.toContain("op_uuid");
  });

  it("names the file after the module and today", () => {
    expect(nomFichierCsv(caisse, MAINTENANT)).toBe("module5-07-03-2026.csv");
  });
});

describe("formula guard", () => {
  it.each([
    ["=1+1", "'=1+1"],
    ["+33 6", "'+33 6"],
    ["-5 remise", "'-5 remise"],
    ["@cmd", "'@cmd"],
    ["\tx", "'\tx"],
    ["\rx", "'\rx"],
    ["'=x", "''=x"],
    ["'texte", "'texte"],
    ["a=b", "a=b"],
    ["", ""],
  ])("%j is written %j and read back", (valeur, ecrit) => {
    expect(protegerFormule(valeur)).toBe(ecrit);
    expect(retirerProtection(ecrit)).toBe(valeur);
  });

  it("leaves numbers alone, negative ones included", () => {
    expect(texteCsv(caisse, [{ montant: -500 }]).split("\r\n")[1]).toBe(";;;;-500;;;;");
  });

  it.each([
    ["=1+1", "'=1+1"],
    ["@SUM(A1:A9)", "'@SUM(A1:A9)"],
    ['=HYPERLINK("http://x";"y")', `"'=HYPERLINK(""http://x"";""y"")"`],
    ["-2+3", "'-2+3"],
    ["250000", "250000"],
  ])("guards a text held by an amount field too: %j is written %j", (valeur, ecrit) => {
    expect(texteCsv(caisse, [{ montant: valeur }]).split("\r\n")[1]).toBe(`;;;;${ecrit};;;;`);
  });
});
