import { afterEach, describe, expect, it, vi } from "vitest";
import { installerBureau, installerDocument, installerMobile, retirerHotes } from "./essais/fauxHotes";
import { partagerFichier } from "./partagerFichier";

afterEach(retirerHotes);

describe("partagerFichier", () => {
  it("ouvre le partage Android avec le titre, ou le nom du fichier à défaut", async () => {
    const shareFile = vi.fn();
    installerMobile({ shareFile, saveFile: vi.fn() });
    expect(await partagerFichier("devis-portrait.pdf", "application/pdf", "JVBERi0=", "Devis Ama")).toEqual({
      ok: true,
      message: "Fenêtre de partage Android ouverte.",
    });
    await partagerFichier("devis-portrait.pdf", "application/pdf", "JVBERi0=");
    expect(shareFile.mock.calls).toEqual([
      ["devis-portrait.pdf", "application/pdf", "JVBERi0=", "Devis Ama", "ZIVARO Orbelle Pro"],
      ["devis-portrait.pdf", "application/pdf", "JVBERi0=", "devis-portrait.pdf", "ZIVARO Orbelle Pro"],
    ]);
  });

  it("rapporte l'échec du partage Android", async () => {
    installerMobile({
      shareFile: () => {
        throw "aucune application";
      },
    });
    expect(await partagerFichier("a.pdf", "application/pdf", "JVBERi0=")).toEqual({
      ok: false,
      message: "Partage Android impossible : aucune application",
    });
  });

  it("sans partage Android, enregistre par le conteneur et donne le chemin annoncé", async () => {
    const saveFile = vi.fn(() => "/storage/emulated/0/Documents/ZIVARO Orbelle Pro/a.pdf");
    installerMobile({ saveFile });
    expect(await partagerFichier("a.pdf", "application/pdf", "JVBERi0=", "Titre")).toEqual({
      ok: true,
      message: "Fichier prêt à partager : /storage/emulated/0/Documents/ZIVARO Orbelle Pro/a.pdf",
    });
    expect(saveFile).toHaveBeenCalledWith("a.pdf", "application/pdf", "JVBERi0=", "ZIVARO Orbelle Pro", false);
  });

  it("ailleurs, enregistre sans ouvrir et donne le chemin", async () => {
    const invoke = installerBureau(() => "/home/ama/Documents/ZIVARO Orbelle Pro/a.pdf");
    expect(await partagerFichier("a.pdf", "application/pdf", "JVBERi0=", "Titre")).toEqual({
      ok: true,
      message: "Fichier prêt à partager : /home/ama/Documents/ZIVARO Orbelle Pro/a.pdf",
    });
    expect(invoke.mock.calls[0]![1]).toMatchObject({ nomFichier: "a.pdf", ouvrirApres: false });
  });

  it("reprend le message d'échec de l'enregistrement", async () => {
    installerBureau(() => {
      throw new Error("Écriture fichier impossible : No space left on device");
    });
    expect(await partagerFichier("a.pdf", "application/pdf", "JVBERi0=")).toEqual({
      ok: false,
      message: "Échec d'enregistrement Windows : Écriture fichier impossible : No space left on device",
    });
  });

  it("dans un navigateur, donne le nom du fichier téléchargé", async () => {
    installerDocument();
    vi.spyOn(URL, "createObjectURL").mockReturnValue("blob:x");
    vi.spyOn(URL, "revokeObjectURL").mockImplementation(() => {});
    expect(await partagerFichier("a.pdf", "application/pdf", "JVBERi0=")).toEqual({
      ok: true,
      message: "Fichier prêt à partager : a.pdf",
    });
  });
});
