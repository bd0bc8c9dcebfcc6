// Real PDF files made by the writer from `definitionPdf`, read back with poppler-utils.
import { execFileSync, spawnSync } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { afterAll, describe, expect, it } from "vitest";
import { projets } from "../core/catalogue/projets";
import { definitionPdf } from "./definitionPdf";
import type { DescriptionDocument } from "./description";
import { pdfEnBase64 } from "./ecrivainPdf";
import { PNG, listeExemple, structureExemple } from "./essais/exemplesDocuments";
import { descriptionFicheVierge } from "./ficheVierge";

const OUTILS = ["pdftotext", "pdfinfo", "pdffonts"];
const poppler = OUTILS.every((outil) => spawnSync(outil, ["-v"]).error === undefined);
if (!poppler) console.warn(`PDF réels non vérifiés : ${OUTILS.join(", ")} absents (paquet poppler-utils).`);

const dossier = mkdtempSync(join(tmpdir(), "zivaro-pdf-"));
afterAll(() => rmSync(dossier, { recursive: true, force: true }));

let numero = 0;
async function fichierPdf(description: DescriptionDocument): Promise<string> {
  const chemin = join(dossier, `document-${++numero}.pdf`);
  writeFileSync(chemin, Buffer.from(await pdfEnBase64(definitionPdf(description)), "base64"));
  return chemin;
}

const lancer = (outil: string, ...args: string[]) => execFileSync(outil, args, { encoding: "utf8" });
const pages = (pdf: string) => Number(/^Pages:\s+(\d+)/m.exec(lancer("pdfinfo", pdf))![1]);
const format = (pdf: string) => /^Page size:\s+(.*)$/m.exec(lancer("pdfinfo", pdf))![1];
/** Text of one page in the order the writer drew it: a cell's lines stay together. */
const textePage = (pdf: string, page: number) =>
  lancer("pdftotext", "-raw", "-f", String(page), "-l", String(page), pdf, "-").replace(/\s+/g, " ");

/** Right edge of the last word on a page, in points. */
function bordDroitDernierMot(pdf: string, page: number): number {
  const mots = [
    ...lancer("pdftotext", "-bbox", "-f", String(page), "-l", String(page), pdf, "-").matchAll(/xMax="([\d.]+)"/g),
  ];
  return Number(mots.at(-1)![1]);
}

describe.skipIf(!poppler)("PDF réels (poppler-utils)", () => {
  it("liste de 40 lignes en portrait : plusieurs pages, en-tête et pied sur chacune, aucune ligne coupée", async () => {
    const pdf = await fichierPdf(listeExemple(40, 6));
    const total = pages(pdf);
    expect(total).toBeGreaterThanOrEqual(2);
    const vues = new Map<number, number>();
    for (let page = 1; page <= total; page++) {
      const texte = textePage(pdf, page);
      expect(texte).toContain("Col 1 Col 2 Col 3 Col 4 Col 5 Col 6");
      expect(texte.trimEnd().endsWith(`A4 Portrait · Page ${page} sur ${total}`)).toBe(true);
      expect(bordDroitDernierMot(pdf, page)).toBeCloseTo(595.28 - 28, 0);
      for (const [, ligne] of texte.matchAll(/L(\d+)C1 /g)) {
        // Every cell of a row on the same page as its first one.
        expect(texte).toContain(`L${ligne}C1 L${ligne}C2 L${ligne}C3 L${ligne}C4 L${ligne}C5 L${ligne}C6`);
        vues.set(Number(ligne), page);
      }
    }
    expect([...vues.keys()].sort((a, b) => a - b)).toEqual(Array.from({ length: 40 }, (_, i) => i + 1));
    // The signature block follows the table.
    const derniere = textePage(pdf, total);
    expect(derniere.indexOf("Fait à Brazzaville, le 14/12/2026")).toBeGreaterThan(derniere.indexOf("L40C6"));
  }, 60_000);

  it("le bloc de signature qui ne tient plus sous le tableau passe entier à la page suivante", async () => {
    const pdf = await fichierPdf(listeExemple(30, 6));
    const [page1, page2] = [textePage(pdf, 1), textePage(pdf, 2)];
    expect(page1).toContain("L30C6");
    for (const ligne of ["Fait à", "La Gérante", "Signature et cachet", "Mme Awa Mbemba"]) {
      expect(page1).not.toContain(ligne);
      expect(page2).toContain(ligne);
    }
  }, 60_000);

  it("une cellule de 6000 caractères s'étend sur plusieurs pages sans rien perdre", async () => {
    const mots = Array.from({ length: 1000 }, (_, i) => `m${String(i).padStart(4, "0")}`);
    const note = mots.join(" ");
    expect(note.length).toBeGreaterThanOrEqual(5999);
    const pdf = await fichierPdf(
      listeExemple(0, 3, "portrait", {
        lignes: [
          ["A", note, "B"],
          ["C", "D", "E"],
        ],
      }),
    );
    const total = pages(pdf);
    expect(total).toBeGreaterThanOrEqual(3);
    const texte = Array.from({ length: total }, (_, i) => textePage(pdf, i + 1)).join(" ");
    expect(texte.match(/m\d{4}/g)).toEqual(mots);
    expect(texte).toContain("C D E");
  }, 60_000);

  it("un mot de 100 000 caractères sans espace : le PDF se fait et rend chaque caractère", async () => {
    const mot = Array.from({ length: 100_000 }, (_, i) => "abcdefghij"[i % 10]).join("");
    const pdf = await fichierPdf(listeExemple(0, 2, "portrait", { lignes: [["Note", mot]] }));
    // The table's header and the footer repeat on every page the cell runs over.
    const texte = lancer("pdftotext", "-raw", pdf, "-")
      .replace(/[\s\u200B]/g, "")
      .replace(/A4Portrait·Page\d+sur\d+(Col1Col2)?/g, "");
    expect(texte.includes(mot), "chaque caractère du mot, dans l'ordre").toBe(true);
  }, 120_000);

  it("Roboto intégrée : normale, medium pour le gras, italique", async () => {
    const pdf = await fichierPdf(
      listeExemple(2, 3, "portrait", { structure: structureExemple({ apposerCachet: true, cachetDataUrl: PNG }) }),
    );
    const polices = lancer("pdffonts", pdf);
    for (const style of ["Regular", "Medium", "Italic"]) {
      expect(polices).toMatch(new RegExp(`\\+Roboto-${style}\\s.*\\byes\\s+yes\\s+yes\\b`));
    }
  }, 60_000);

  it.each([
    ["portrait", "595.28 x 841.89 pts (A4)", 5, 12],
    ["landscape", "841.89 x 595.28 pts (A4)", 8, 10],
  ] as const)(
    "fiche vierge des projets en %s : A4, une page, en-têtes et lignes numérotées",
    async (orientation, taille, champs, lignes) => {
      const description = descriptionFicheVierge(projets, structureExemple(), orientation, "14/12/2026");
      const pdf = await fichierPdf(description);
      expect(format(pdf)).toBe(taille);
      expect(pages(pdf)).toBe(1);
      const texte = textePage(pdf, 1);
      const libelles = projets.champs.filter((c) => c.type !== "calcule").map((c) => c.libelle);
      expect(texte).toContain(["Repère", ...libelles.slice(0, champs), "Reporté", "Réf. app"].join(" "));
      expect(texte).not.toContain(libelles[champs]!);
      expect(texte).toContain(Array.from({ length: lignes }, (_, i) => `${i + 1} [ ]`).join(" "));
      expect(texte).not.toContain(`${lignes + 1} [ ]`);
      expect(texte).toContain("FICHE DE SAISIE VIERGE — PROJETS CLIENTS");
    },
    60_000,
  );
});
