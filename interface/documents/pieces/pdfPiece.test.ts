// Pieces written by the real PDF writer and read back with poppler-utils.
import { execFileSync, spawnSync } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { afterAll, describe, expect, it } from "vitest";
import { pdfEnBase64 } from "../ecrivainPdf";
import type { VuePiece } from "./contenuPiece";
import { definitionPiece } from "./definitionPiece";
import { contenuExemple, pieceExemple, VENDEUR_EXEMPLE } from "../essais/exemplesPieces";
import { totauxContenu } from "../../core/pieces/figer";

const poppler = ["pdftotext", "pdfinfo", "pdffonts"].every((o) => spawnSync(o, ["-v"]).error === undefined);
const dossier = mkdtempSync(join(tmpdir(), "zivaro-piece-"));
afterAll(() => rmSync(dossier, { recursive: true, force: true }));

let n = 0;
async function ecrire(vue: VuePiece): Promise<string> {
  const chemin = join(dossier, `piece-${++n}.pdf`);
  writeFileSync(chemin, Buffer.from(await pdfEnBase64(definitionPiece(vue)), "base64"));
  return chemin;
}
const lancer = (outil: string, ...args: string[]) => execFileSync(outil, args, { encoding: "utf8" });
const texte = (pdf: string, page?: number) =>
  lancer("pdftotext", "-raw", ...(page ? ["-f", String(page), "-l", String(page)] : []), pdf, "-").replace(/\s+/g, " ");
const pages = (pdf: string) => Number(/^Pages:\s+(\d+)/m.exec(lancer("pdfinfo", pdf))![1]);

describe.skipIf(!poppler)("pieces as real PDFs", () => {
  it("prints every mention a client needs on one A4 page, fonts embedded", async () => {
    const pdf = await ecrire(pieceExemple("facture", 3, "FAC-2026-0001", true));
    expect(/^Page size:\s+595\.\d+ x 841\.\d+/m.test(lancer("pdfinfo", pdf))).toBe(true);
    expect(pages(pdf)).toBe(1);
    const t = texte(pdf);
    for (const mention of [
      "FACTURE N° FAC-2026-0001",
      "Studio Awa Numérique",
      "Entreprise individuelle",
      "RCCM : CG-BZV-01-2026-A10-00123",
      "NIU : M2026000012345",
      "Date d'émission : 14/12/2026",
      "Échéance : 29/12/2026",
      "Pharmacie de la Paix",
      "Identifiant fiscal : M2025000098765",
      "Désignation Qté Unité Prix unitaire Remise TVA Montant HT",
      "Total HT 265 500 FCFA",
      "TVA 18 % sur 265 500 FCFA 47 790 FCFA",
      "Total TTC 313 290 FCFA",
      "Net à payer 313 290 FCFA",
      "Arrêtée la présente facture à la somme de trois cent treize mille deux cent quatre-vingt-dix francs CFA.",
      "Virement : BGFI Bank Congo",
      "Mobile money : MTN MoMo +242 06 612 34 56",
      "Intérêts de retard au taux légal.",
      "FAC-2026-0001 · Page 1 sur 1",
    ])
      expect(t).toContain(mention);
    expect(t).not.toContain("BROUILLON");
    const polices = lancer("pdffonts", pdf);
    expect(polices).toMatch(/Roboto/);
    expect(
      polices
        .split("\n")
        .slice(2)
        .filter(Boolean)
        .every((l) => /\byes\b/.test(l)),
    ).toBe(true);
  });

  it("repeats the lines' header on each page of a 60-line invoice", async () => {
    const pdf = await ecrire(pieceExemple("facture", 60, "FAC-2026-0002"));
    expect(pages(pdf)).toBe(2);
    for (const page of [1, 2]) {
      expect(texte(pdf, page)).toContain("Désignation Qté Unité Prix unitaire Remise Montant HT");
      expect(texte(pdf, page)).toContain(`Page ${page} sur 2`);
    }
    expect(texte(pdf, 2)).toContain("TVA non applicable");
  });

  it("marks a draft and gives a quote its acceptance block", async () => {
    const contenu = contenuExemple("devis", 2);
    const pdf = await ecrire({ numero: "", vendeur: VENDEUR_EXEMPLE, contenu, ...totauxContenu(contenu) });
    const t = texte(pdf);
    for (const mention of [
      "DEVIS (brouillon)",
      "Valable jusqu'au : 13/01/2027",
      "Bon pour accord",
      "Signature et cachet du client",
      "BROUILLON · Page 1 sur 1",
      "Arrêté le présent devis",
    ])
      expect(t).toContain(mention);
  });
});
