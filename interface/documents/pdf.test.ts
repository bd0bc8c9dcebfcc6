import { afterEach, describe, expect, it, vi } from "vitest";
import { installerMobile, retirerHotes } from "../hote/essais/fauxHotes";
import { listeExemple, structureExemple } from "./essais/exemplesDocuments";
import { exporterPdf, nomFichierPdf, produirePdf } from "./pdf";

afterEach(retirerHotes);

const debutPdf = (base64: string) => Buffer.from(base64, "base64").subarray(0, 5).toString();

describe("nom du fichier PDF", () => {
  it.each([
    ["liste-projets", "liste-projets.pdf"],
    ["liste-projets.pdf", "liste-projets.pdf"],
    ["RELEVE.PDF", "RELEVE.PDF"],
    ["devis.pdf.txt", "devis.pdf.txt.pdf"],
  ])("%s → %s", (nom, attendu) => {
    expect(nomFichierPdf(nom)).toBe(attendu);
  });
});

describe("produirePdf et exporterPdf", () => {
  it("produirePdf rend le PDF en base64 avec sa définition", async () => {
    const description = listeExemple(3, 4);
    const r = await produirePdf(description);
    expect(r.ok).toBe(true);
    expect(debutPdf(r.base64)).toBe("%PDF-");
    expect(r.definition.info.title).toBe("Liste des projets");
  }, 30_000);

  it("exporterPdf enregistre un PDF sous le nom complété, et rend chemin, message et définition", async () => {
    const saveFile = vi.fn(async (nom: string, ..._reste: unknown[]) => `/stockage/Documents/${nom}`);
    installerMobile({ saveFile });
    const r = await exporterPdf(listeExemple(2, 2), "liste-projets", true);
    const [nom, type, base64, , ouvrir] = saveFile.mock.calls[0]! as unknown as [
      string,
      string,
      string,
      string,
      boolean,
    ];
    expect([nom, type, ouvrir]).toEqual(["liste-projets.pdf", "application/pdf", true]);
    expect(debutPdf(String(base64))).toBe("%PDF-");
    expect(r).toMatchObject({
      ok: true,
      chemin: "/stockage/Documents/liste-projets.pdf",
      message: "Fichier enregistré dans : /stockage/Documents/liste-projets.pdf",
    });
    expect(r.definition.content.length).toBeGreaterThan(0);
  }, 30_000);

  it("un enregistrement refusé rend son message, sans lever", async () => {
    installerMobile({
      saveFile: async () => {
        throw new Error("stockage plein");
      },
    });
    const r = await exporterPdf(listeExemple(1, 2), "x.pdf");
    expect(r).toMatchObject({ ok: false, message: "Échec d'enregistrement Android : stockage plein" });
  }, 30_000);

  it("rejette quand l'écrivain échoue, sans rien enregistrer", async () => {
    const saveFile = vi.fn();
    installerMobile({ saveFile });
    const description = listeExemple(1, 2, "portrait", {
      structure: structureExemple({ afficherLogo: true, logoDataUrl: "data:image/png;base64,cGFzIHVuZSBpbWFnZQ==" }),
    });
    await expect(exporterPdf(description, "x")).rejects.toThrow(/image/i);
    expect(saveFile).not.toHaveBeenCalled();
  }, 30_000);
});
