import { afterEach, describe, expect, it, vi } from "vitest";
import { installerDocument, installerFenetre, installerMobile, retirerHotes } from "../hote/essais/fauxHotes";
import { listeExemple } from "./essais/exemplesDocuments";
import { imprimerA4 } from "./pdf";

// Counts the loads of the writer's module: this file loads it only in its last case.
const chargements = vi.hoisted(() => ({ ecrivain: 0 }));
vi.mock("pdfmake/build/pdfmake", async (original) => {
  chargements.ecrivain++;
  return original();
});

afterEach(retirerHotes);

describe("imprimerA4", () => {
  it("hors Android, imprime la page sans jamais charger l'écrivain PDF", async () => {
    vi.useFakeTimers();
    installerFenetre();
    const ecrit: string[] = [];
    installerDocument((el) => {
      el.contentDocument = { open: vi.fn(), write: (h: string) => ecrit.push(h), close: vi.fn() };
      el.contentWindow = { focus: vi.fn(), print: vi.fn() };
    });
    const description = listeExemple(2, 3, "landscape", { titre: "Relevé <mars>" });
    const r = await imprimerA4(description);
    await vi.runAllTimersAsync();
    expect(r).toMatchObject({ ok: true, message: "Aperçu d'impression A4 envoyé vers l'imprimante." });
    expect(r.definition.pageOrientation).toBe("landscape");
    expect(ecrit).toHaveLength(1);
    expect(ecrit[0]).toContain("<title>Relevé &lt;mars&gt;</title>");
    expect(ecrit[0]).toContain("size:A4 landscape");
    expect(chargements.ecrivain).toBe(0);
  });

  it("dans le conteneur Android, fait le PDF et l'imprime sous le titre, en portrait par défaut", async () => {
    const printPdf = vi.fn();
    installerMobile({ printPdf });
    const { orientation: _, ...description } = listeExemple(2, 3);
    const r = await imprimerA4(description);
    expect(r).toMatchObject({ ok: true, message: "Service d'impression Android ouvert (Portrait)." });
    const [, pdf, travail, orientation] = printPdf.mock.calls[0]!;
    expect(Buffer.from(pdf, "base64").subarray(0, 5).toString()).toBe("%PDF-");
    expect([travail, orientation]).toEqual(["Liste des projets", "portrait"]);
    expect(chargements.ecrivain).toBe(1);
  }, 30_000);
});
