import { afterEach, describe, expect, it, vi } from "vitest";
import { texteVersBase64 } from "./base64";
import { enregistrerFichier } from "./enregistrerFichier";
import { installerBureau, installerDocument, installerMobile, retirerHotes } from "./essais/fauxHotes";

afterEach(retirerHotes);

const CSV = texteVersBase64("nom;ville\r\nAma é;Brazza\r\n");

describe("enregistrerFichier sur l'hôte de bureau", () => {
  it("envoie la commande avec le dossier de l'application et rend le chemin", async () => {
    const invoke = installerBureau(() => "/home/ama/Documents/ZIVARO Orbelle Pro/clients-01-02-2025.csv");
    const saveFile = vi.fn();
    installerMobile({ saveFile }); // the desktop host wins when both are present
    const r = await enregistrerFichier("clients-01-02-2025.csv", "text/csv;charset=utf-8", CSV);
    expect(invoke).toHaveBeenCalledWith("enregistrer_fichier_local", {
      dossierApp: "ZIVARO Orbelle Pro",
      nomFichier: "clients-01-02-2025.csv",
      contenuBase64: CSV,
      ouvrirApres: false,
    });
    expect(saveFile).not.toHaveBeenCalled();
    expect(r).toEqual({
      ok: true,
      chemin: "/home/ama/Documents/ZIVARO Orbelle Pro/clients-01-02-2025.csv",
      message: "Fichier enregistré dans : /home/ama/Documents/ZIVARO Orbelle Pro/clients-01-02-2025.csv",
    });
  });

  it("transmet ouvrirApres et enveloppe l'erreur de l'hôte", async () => {
    const invoke = installerBureau(() => {
      throw new Error("Caractère base64 invalide");
    });
    const r = await enregistrerFichier("x.pdf", "application/pdf", "QU-D", true);
    expect(invoke.mock.calls[0]![1]).toMatchObject({ ouvrirApres: true });
    expect(r).toEqual({ ok: false, message: "Échec d'enregistrement Windows : Caractère base64 invalide" });
  });
});

describe("enregistrerFichier dans le conteneur Android", () => {
  it("appelle saveFile et rend le chemin annoncé, même par une promesse", async () => {
    const saveFile = vi.fn(async () => "/storage/emulated/0/Documents/ZIVARO Orbelle Pro/x.pdf");
    installerMobile({ saveFile });
    const r = await enregistrerFichier("x.pdf", "application/pdf", "JVBERi0=", true);
    expect(saveFile).toHaveBeenCalledWith("x.pdf", "application/pdf", "JVBERi0=", "ZIVARO Orbelle Pro", true);
    expect(r).toEqual({
      ok: true,
      chemin: "/storage/emulated/0/Documents/ZIVARO Orbelle Pro/x.pdf",
      message: "Fichier enregistré dans : /storage/emulated/0/Documents/ZIVARO Orbelle Pro/x.pdf",
    });
  });

  it("rapporte l'échec de saveFile", async () => {
    installerMobile({
      saveFile: () => {
        throw new Error("stockage plein");
      },
    });
    const r = await enregistrerFichier("x.pdf", "application/pdf", "JVBERi0=");
    expect(r).toEqual({ ok: false, message: "Échec d'enregistrement Android : stockage plein" });
  });
});

describe("enregistrerFichier dans un navigateur", () => {
  it("télécharge les octets sous le nom donné et libère l'objet 1,5 s plus tard", async () => {
    vi.useFakeTimers();
    const { crees, body } = installerDocument();
    let blob: Blob | undefined;
    vi.spyOn(URL, "createObjectURL").mockImplementation((b) => {
      blob = b as Blob;
      return "blob:zivaro/1";
    });
    const revoke = vi.spyOn(URL, "revokeObjectURL").mockImplementation(() => {});

    const r = await enregistrerFichier("clients-01-02-2025.csv", "text/csv;charset=utf-8", CSV);

    expect(r).toEqual({
      ok: true,
      chemin: "clients-01-02-2025.csv",
      message: "Fichier « clients-01-02-2025.csv » téléchargé.",
    });
    expect(blob!.type).toBe("text/csv;charset=utf-8");
    expect(await blob!.text()).toBe("nom;ville\r\nAma é;Brazza\r\n");
    const [lien] = crees;
    expect(lien).toMatchObject({ balise: "a", href: "blob:zivaro/1", download: "clients-01-02-2025.csv" });
    expect(body.appendChild).toHaveBeenCalledWith(lien);
    expect(lien!.click).toHaveBeenCalledOnce();
    vi.advanceTimersByTime(1499);
    expect(revoke).not.toHaveBeenCalled();
    vi.advanceTimersByTime(1);
    expect(revoke).toHaveBeenCalledWith("blob:zivaro/1");
  });

  it("rapporte un contenu illisible sans rien télécharger", async () => {
    const { crees } = installerDocument();
    const r = await enregistrerFichier("x.csv", "text/csv", "QU-D");
    expect(r.ok).toBe(false);
    expect(r.message).toMatch(/^Échec du téléchargement : .+/);
    expect(crees).toHaveLength(0);
  });
});
