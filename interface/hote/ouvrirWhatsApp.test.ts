import { afterEach, describe, expect, it, vi } from "vitest";
import { installerBureau, installerFenetre, installerMobile, retirerHotes } from "./essais/fauxHotes";
import { lienWhatsApp, ouvrirWhatsApp } from "./ouvrirWhatsApp";

afterEach(retirerHotes);

const MESSAGE_OUVERT = "WhatsApp s'est ouvert avec votre message : appuyez sur Envoyer dans WhatsApp.";

describe("lienWhatsApp", () => {
  it("garde les douze chiffres du numéro, sans plus ni espaces", () => {
    expect(lienWhatsApp("Bonjour", "+242 06 111 22 33")).toBe("https://wa.me/242061112233?text=Bonjour");
  });

  it("encode le message en UTF-8 sauf les caractères non réservés", () => {
    expect(lienWhatsApp("Devis n°1 : 50 000 FCFA & acompte ?#/+ 'ok' (1)*!~_.-")).toBe(
      "https://wa.me/?text=Devis%20n%C2%B01%20%3A%2050%20000%20FCFA%20%26%20acompte%20%3F%23%2F%2B%20'ok'%20(1)*!~_.-",
    );
    expect(lienWhatsApp("a\nb 😀")).toBe("https://wa.me/?text=a%0Ab%20%F0%9F%98%80");
    expect(lienWhatsApp("x\uD800y")).toBe("https://wa.me/?text=x%EF%BF%BDy");
  });

  it.each([
    ["sans numéro", undefined],
    ["numéro vide", ""],
    ["aucun chiffre", "pas de numéro"],
    ["indicatif seul, laissé par un champ pré-rempli", "+242 "],
    ["six chiffres", "06 11 12"],
  ])("%s : le lien ne nomme personne, WhatsApp fait choisir le contact", (_cas, numero) => {
    expect(lienWhatsApp("a b", numero)).toBe("https://wa.me/?text=a%20b");
  });

  it("garde un numéro court mais complet", () => {
    expect(lienWhatsApp("a", "+683 4002")).toBe("https://wa.me/6834002?text=a");
  });
});

describe("ouvrirWhatsApp", () => {
  const URL_ATTENDUE = "https://wa.me/242061112233?text=Bonjour%20Ama";

  it("passe d'abord par l'hôte de bureau", async () => {
    const invoke = installerBureau(() => null);
    const openWhatsApp = vi.fn();
    installerMobile({ openWhatsApp });
    const fenetre = installerFenetre();
    const r = await ouvrirWhatsApp("Bonjour Ama", "+242 06 111 22 33");
    expect(r).toEqual({ ok: true, url: URL_ATTENDUE, message: MESSAGE_OUVERT });
    expect(invoke).toHaveBeenCalledWith("ouvrir_url_externe", { url: URL_ATTENDUE });
    expect(openWhatsApp).not.toHaveBeenCalled();
    expect(fenetre.open).not.toHaveBeenCalled();
  });

  it("passe au conteneur Android quand l'hôte refuse", async () => {
    installerBureau(() => {
      throw new Error("Adresse non autorisée");
    });
    const openWhatsApp = vi.fn();
    installerMobile({ openWhatsApp });
    const fenetre = installerFenetre();
    expect(await ouvrirWhatsApp("Bonjour Ama", "+242 06 111 22 33")).toEqual({
      ok: true,
      url: URL_ATTENDUE,
      message: MESSAGE_OUVERT,
    });
    expect(openWhatsApp).toHaveBeenCalledWith(URL_ATTENDUE);
    expect(fenetre.open).not.toHaveBeenCalled();
  });

  it("ouvre un nouvel onglet sans lien de retour quand Android échoue ou manque", async () => {
    installerMobile({
      openWhatsApp: () => {
        throw new Error("WhatsApp absent");
      },
    });
    const fenetre = installerFenetre();
    await ouvrirWhatsApp("Bonjour Ama", "+242 06 111 22 33");
    retirerHotes();
    const seule = installerFenetre();
    await ouvrirWhatsApp("Bonjour Ama", "+242 06 111 22 33");
    for (const f of [fenetre, seule])
      expect(f.open).toHaveBeenCalledWith(URL_ATTENDUE, "_blank", "noopener,noreferrer");
  });

  it("réussit même quand aucune voie ne marche ; sans numéro, le texte part seul", async () => {
    const fenetre = installerFenetre();
    fenetre.open.mockImplementation(() => {
      throw new Error("bloqué");
    });
    expect(await ouvrirWhatsApp("Bonjour")).toEqual({
      ok: true,
      url: "https://wa.me/?text=Bonjour",
      message: MESSAGE_OUVERT,
    });
  });
});
