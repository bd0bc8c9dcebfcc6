import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { lireJournal } from "../core/journal";
import { ecrireParametre, lireParametre } from "../core/stockage";
import { nouvelleBaseDeTest } from "../core/essais/baseDeTest";
import { importerImage } from "./image";
import { chargerProfil, enregistrerProfil } from "./profil";
import { appliquerPays, completerStructure, structureParDefaut } from "./structure";

/** A real 1×1 PNG and the opening of a real JPEG. */
const PNG =
  "data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNkYPhfDwAChwGA60e6kgAAAABJRU5ErkJggg==";
const JPEG =
  "data:image/jpeg;base64,/9j/4AAQSkZJRgABAQAAAQABAAD/2wBDAAMCAgICAgMCAgIDAwMDBAYEBAQEBAgGBgUGCQgKCgkICQkKDA8MCgsOCwkJDRENDg8QEBEQCgwSExIQEw8QEBD/";

beforeEach(nouvelleBaseDeTest);
afterEach(() => {
  vi.restoreAllMocks();
});

describe("chargerProfil", () => {
  it("donne les valeurs par défaut sans profil enregistré", async () => {
    expect(await chargerProfil()).toEqual(structureParDefaut());
    expect(structureParDefaut()).toMatchObject({
      paysCode: "CG",
      devise: "FCFA",
      mentionsDroite: "République du Congo\nDevise : FCFA (XAF)",
    });
  });

  it("complète un profil partiel et ignore les champs du mauvais type", async () => {
    await ecrireParametre("structure", {
      nomOrganisme: "Clinique",
      devise: 12,
      niveaux: ["Agrément 7", 3],
      logoDataUrl: PNG,
    });
    expect(await chargerProfil()).toEqual({
      ...structureParDefaut(),
      nomOrganisme: "Clinique",
      niveaux: ["Agrément 7"],
      logoDataUrl: PNG,
    });
  });
});

describe("images du profil", () => {
  it.each([
    ["un lien", "http://192.168.1.5/logo.png", false],
    ["un SVG", "data:image/svg+xml;base64,PHN2Zz48L3N2Zz4=", false],
    ["un texte déguisé en PNG", "data:image/png;base64,cGFzIHVuZSBpbWFnZQ==", false],
    ["un JPEG déclaré PNG", PNG.replace("png", "jpeg"), false],
    ["un base64 cassé", "data:image/png;base64,iVBOR!!w0KGgo", false],
    ["une signature PNG sans en-tête", "data:image/png;base64,iVBORw0KGgo=", false],
    ["un PNG", PNG, true],
    ["un JPEG", JPEG, true],
  ])("%s : gardé seulement s'il se décode en PNG ou JPEG", (_cas, image, garde) => {
    const recu = { nomOrganisme: "Clinique", logoDataUrl: image, signatureDataUrl: image, cachetDataUrl: image };
    const structure = completerStructure(recu);
    expect([structure.logoDataUrl, structure.signatureDataUrl, structure.cachetDataUrl]).toEqual(
      Array(3).fill(garde ? image : undefined),
    );
  });
});

describe("enregistrerProfil", () => {
  it("écrit le profil et journalise MAJ_PARAMETRES, sous « proprietaire » sans compte", async () => {
    const structure = { ...structureParDefaut(), nomOrganisme: "Atelier" };
    expect(await enregistrerProfil(structure, undefined)).toEqual({
      ok: true,
      structure,
      message: "Identité et préférences documentaires enregistrées.",
    });
    expect(await lireParametre("structure")).toEqual(structure);
    await enregistrerProfil(structure, "awa", "Autre message.");
    expect((await lireJournal()).map((e) => [e.utilisateur, e.action, e.cible, e.details])).toEqual([
      ["proprietaire", "MAJ_PARAMETRES", "structure", "Atelier"],
      ["awa", "MAJ_PARAMETRES", "structure", "Atelier"],
    ]);
  });

  it("une écriture refusée garde l'ancien profil et rend l'erreur", async () => {
    const ancien = { ...structureParDefaut(), nomOrganisme: "Ancien" };
    await enregistrerProfil(ancien, "proprietaire");
    vi.spyOn(IDBObjectStore.prototype, "put").mockImplementation(() => {
      throw new DOMException("Quota dépassé.", "QuotaExceededError");
    });

    const resultat = await enregistrerProfil({ ...ancien, nomOrganisme: "Nouveau" }, "proprietaire");

    expect(resultat).toEqual({ ok: false, message: "Enregistrement de l'identité impossible : Quota dépassé." });
    vi.restoreAllMocks();
    expect(await chargerProfil()).toEqual(ancien);
    expect(await lireJournal()).toHaveLength(1);
  });
});

describe("appliquerPays", () => {
  it.each([
    ["SN", "FCFA", "Sénégal\nDevise : FCFA (XOF)", "NINEA", "Dakar"],
    ["CD", "CDF", "République démocratique du Congo\nDevise : CDF (CDF)", "NIF", "Kinshasa"],
    ["XX", "FCFA", "République du Congo\nDevise : FCFA (XAF)", "NIU", "Brazzaville"],
  ])("%s", (code, devise, mentionsDroite, libelleFiscal, villeSignature) => {
    const avant = { ...structureParDefaut(), mentionsDroite: "Mentions tapées" };
    expect(appliquerPays(avant, code)).toEqual({
      ...avant,
      paysCode: code === "XX" ? "CG" : code,
      devise,
      mentionsDroite,
      villeSignature,
      identiteLegale: { ...avant.identiteLegale, libelleIdentifiantFiscal: libelleFiscal },
    });
  });

  it("keeps a tax identifier's name the owner typed", () => {
    const avant = structureParDefaut();
    avant.identiteLegale.libelleIdentifiantFiscal = "N° contribuable";
    expect(appliquerPays(avant, "SN").identiteLegale.libelleIdentifiantFiscal).toBe("N° contribuable");
  });

  it("garde une ville tapée qui n'est pas la capitale du pays précédent", () => {
    const avant = { ...structureParDefaut(), villeSignature: "Pointe-Noire" };
    expect(appliquerPays(avant, "SN").villeSignature).toBe("Pointe-Noire");
    expect(appliquerPays({ ...avant, villeSignature: " brazzaville " }, "GQ").villeSignature).toBe("Malabo");
  });
});

describe("importerImage", () => {
  it("enregistre l'image préparée et coche son drapeau", async () => {
    const fichier = new Blob(["x"], { type: "image/webp" });
    // The profile is read after the image is ready: a name typed meanwhile is saved with it.
    let nom = "Avant";
    const preparer = vi.fn(async () => {
      nom = "Pendant";
      return PNG;
    });
    const resultat = await importerImage(
      () => ({ ...structureParDefaut(), nomOrganisme: nom }),
      fichier,
      "signatureDataUrl",
      "apposerSignature",
      "proprietaire",
      preparer,
    );
    expect(preparer).toHaveBeenCalledWith(fichier);
    expect(resultat).toMatchObject({ ok: true, message: "Visuel importé et activé pour vos documents A4." });
    expect(await chargerProfil()).toMatchObject({
      nomOrganisme: "Pendant",
      signatureDataUrl: PNG,
      apposerSignature: true,
    });
  });

  it("un fichier qui n'est pas une image ne change rien", async () => {
    const resultat = await importerImage(
      structureParDefaut,
      new Blob(["<svg"]),
      "logoDataUrl",
      "afficherLogo",
      "proprietaire",
      () => Promise.reject(new Error("EncodingError")),
    );
    expect(resultat).toEqual({ ok: false, message: "Impossible de charger ce fichier image." });
    expect(await lireParametre("structure")).toBeUndefined();
    expect(await lireJournal()).toEqual([]);
  });
});

describe("identité légale", () => {
  it("lays a stored identity over the defaults, each value with its type and range", async () => {
    await ecrireParametre("structure", {
      nomOrganisme: "Studio",
      identiteLegale: {
        rccm: "CG-BZV-01",
        assujettiTva: "oui",
        tauxTva: 250,
        delaiPaiementJours: 15.7,
        prefixes: { facture: "FA", devis: "dev-", avoir: 3 },
      },
    });
    const { identiteLegale } = await chargerProfil();
    expect(identiteLegale).toMatchObject({
      rccm: "CG-BZV-01",
      assujettiTva: false,
      tauxTva: 18,
      delaiPaiementJours: 15,
      libelleIdentifiantFiscal: "NIU",
      prefixes: { facture: "FA", devis: "DEV", facture_acompte: "FAA", avoir: "AVO" },
    });
  });
});
