import { afterEach, describe, expect, it, vi } from "vitest";
import {
  installerBureau,
  installerDocument,
  installerFenetre,
  installerMobile,
  retirerHotes,
} from "./essais/fauxHotes";
import type { FauxElement } from "./essais/fauxHotes";
import { imprimerDocument } from "./imprimerDocument";

afterEach(retirerHotes);

describe("imprimerDocument dans le conteneur Android", () => {
  it.each([
    ["landscape", "Service d'impression Android ouvert (Paysage)."],
    ["portrait", "Service d'impression Android ouvert (Portrait)."],
  ] as const)("imprime le PDF en %s", async (orientation, message) => {
    vi.useFakeTimers({ now: 1_700_000_000_123 });
    const printPdf = vi.fn();
    installerMobile({ printPdf });
    const r = await imprimerDocument(async () => "JVBERi0=", "<p>ignoré</p>", "Devis D-12", orientation);
    expect(printPdf).toHaveBeenCalledWith("print-1700000000123.pdf", "JVBERi0=", "Devis D-12", orientation);
    expect(r).toEqual({ ok: true, message });
  });

  it("est en portrait par défaut et rapporte l'échec", async () => {
    const printPdf = vi.fn(async (..._args: unknown[]) => {
      throw new Error("aucune imprimante");
    });
    installerMobile({ printPdf });
    const r = await imprimerDocument(async () => "JVBERi0=", "", "Devis");
    expect(printPdf.mock.calls[0]![3]).toBe("portrait");
    expect(r).toEqual({ ok: false, message: "Impression Android impossible : aucune imprimante" });
  });

  it("rejette quand le PDF ne peut pas être fait, sans appeler le conteneur", async () => {
    const printPdf = vi.fn();
    installerMobile({ printPdf });
    await expect(
      imprimerDocument(() => Promise.reject(new Error("polices introuvables")), "", "Devis"),
    ).rejects.toThrow("polices introuvables");
    expect(printPdf).not.toHaveBeenCalled();
  });
});

// A frame whose document records what is written and whose window records printing.
function cadreImprimable(imprimer: () => void = () => {}) {
  const ecrit: string[] = [];
  const vue = { focus: vi.fn(), print: vi.fn(imprimer) };
  const completer = (el: FauxElement) => {
    el.contentDocument = { open: vi.fn(), write: (h: string) => ecrit.push(h), close: vi.fn() };
    el.contentWindow = vue;
  };
  return { ecrit, vue, completer };
}

describe("imprimerDocument sur l'hôte de bureau", () => {
  it("fait imprimer la page seule par l'hôte, dans l'orientation du document, sans faire le PDF", async () => {
    const invoke = installerBureau(() => null);
    const fournirPdf = vi.fn(async () => "JVBERi0=");
    const r = await imprimerDocument(fournirPdf, "<h1>Devis</h1>", "Devis D-12", "landscape");
    expect(invoke).toHaveBeenCalledWith("imprimer_page_html", {
      html: "<h1>Devis</h1>",
      nomTravail: "Devis D-12",
      orientation: "landscape",
    });
    expect(fournirPdf).not.toHaveBeenCalled();
    expect(r).toEqual({ ok: true, message: "Aperçu d'impression A4 envoyé vers l'imprimante." });
  });

  it("passe par le cadre caché quand l'hôte n'a pas la commande", async () => {
    vi.useFakeTimers();
    installerBureau(() => {
      throw new Error("Commande inconnue : imprimer_page_html");
    });
    const fenetre = installerFenetre();
    const { ecrit, completer } = cadreImprimable();
    installerDocument(completer);
    const r = await imprimerDocument(async () => "", "<h1>Devis</h1>", "Devis");
    expect(ecrit).toEqual(["<h1>Devis</h1>"]);
    expect(r.ok).toBe(true);
    vi.advanceTimersByTime(180);
    expect(fenetre.print).not.toHaveBeenCalled();
  });
});

describe("imprimerDocument dans un navigateur", () => {
  it("écrit la page dans un cadre caché, imprime 180 ms plus tard et retire le cadre 3 s après", async () => {
    vi.useFakeTimers();
    const fenetre = installerFenetre();
    const { ecrit, vue, completer } = cadreImprimable();
    const { crees, body } = installerDocument(completer);

    const fournirPdf = vi.fn(async () => "JVBERi0=");
    const r = await imprimerDocument(fournirPdf, "<h1>Devis</h1>", "Devis", "landscape");

    expect(r).toEqual({ ok: true, message: "Aperçu d'impression A4 envoyé vers l'imprimante." });
    expect(fournirPdf).not.toHaveBeenCalled();
    const [cadre] = crees;
    expect(cadre!.balise).toBe("iframe");
    expect(cadre!.style).toMatchObject({
      position: "fixed",
      width: "0",
      height: "0",
      border: "0",
      visibility: "hidden",
    });
    expect(body.appendChild).toHaveBeenCalledWith(cadre);
    expect(ecrit).toEqual(["<h1>Devis</h1>"]);
    vi.advanceTimersByTime(179);
    expect(vue.print).not.toHaveBeenCalled();
    vi.advanceTimersByTime(1);
    expect(vue.focus).toHaveBeenCalled();
    expect(vue.print).toHaveBeenCalledOnce();
    vi.advanceTimersByTime(2999);
    expect(cadre!.remove).not.toHaveBeenCalled();
    vi.advanceTimersByTime(1);
    expect(cadre!.remove).toHaveBeenCalled();
    expect(fenetre.print).not.toHaveBeenCalled();
  });

  it("imprime la fenêtre quand l'impression du cadre échoue", async () => {
    vi.useFakeTimers();
    const fenetre = installerFenetre();
    const { completer } = cadreImprimable(() => {
      throw new Error("refusé");
    });
    installerDocument(completer);
    const r = await imprimerDocument(async () => "", "<p/>", "x");
    expect(r.ok).toBe(true);
    vi.advanceTimersByTime(180);
    expect(fenetre.print).toHaveBeenCalledOnce();
  });

  it("sans document dans le cadre, retire le cadre et ouvre l'impression de la fenêtre", async () => {
    const fenetre = installerFenetre();
    const { crees } = installerDocument((el) => {
      el.contentDocument = null;
    });
    const r = await imprimerDocument(async () => "", "<p/>", "x");
    expect(r).toEqual({ ok: true, message: "Fenêtre d'impression ouverte." });
    expect(crees[0]!.remove).toHaveBeenCalled();
    expect(fenetre.print).toHaveBeenCalledOnce();
  });

  it("sur toute autre panne, ouvre l'impression de la fenêtre et réussit quand même", async () => {
    const fenetre = installerFenetre();
    fenetre.print.mockImplementation(() => {
      throw new Error("pas d'imprimante");
    });
    vi.stubGlobal("document", {
      createElement() {
        throw new Error("pas de DOM");
      },
    });
    const r = await imprimerDocument(async () => "", "<p/>", "x");
    expect(r).toEqual({ ok: true, message: "Fenêtre d'impression ouverte." });
    expect(fenetre.print).toHaveBeenCalledOnce();
  });
});
