import { afterEach, describe, expect, it, vi } from "vitest";
import { chiffrerSauvegarde, dechiffrerSauvegarde, phraseAssezLongue } from "./chiffrement";
import { ecrireEnveloppe, type Enveloppe } from "./enveloppe";
import { chiffrerParNode, dechiffrerParNode } from "../essais/sauvegardeParNode";
import { MESSAGE_PHRASE_COURTE_CHIFFREMENT, MESSAGE_SAUVEGARDE_INVALIDE } from "./messages";

// The lowest count a file may ask for keeps these quick; one case runs the real default.
const RAPIDE = 100_000;
const PHRASE = "Baobab-2026 été";
const CONTENU = {
  application: "com.zivaro.orbelle",
  projets_freelance: [{ id: "p1", nom_client: "Clinique Émeraude", montant: 1e6 }],
};

afterEach(() => vi.restoreAllMocks());

function modifie(enveloppe: Enveloppe, membre: "sel" | "iv" | "donnees", index: number): Enveloppe {
  const copie = structuredClone(enveloppe);
  const octets = copie[membre];
  const i = index < 0 ? octets.length + index : index;
  octets[i] = octets[i]! ^ 1;
  return copie;
}

describe("chiffrerSauvegarde et dechiffrerSauvegarde", () => {
  it("rendent le contenu, dans une enveloppe aux membres dans l'ordre et aux tailles voulues", async () => {
    const enveloppe = await chiffrerSauvegarde(CONTENU, PHRASE, RAPIDE);
    expect(Object.keys(enveloppe)).toEqual(["version", "algorithme", "kdf", "iterations", "sel", "iv", "donnees"]);
    expect(enveloppe).toMatchObject({
      version: 1,
      algorithme: "AES-256-GCM",
      kdf: "PBKDF2-SHA-256",
      iterations: RAPIDE,
    });
    expect([enveloppe.sel.length, enveloppe.iv.length]).toEqual([16, 12]);
    expect(enveloppe.donnees).toHaveLength(new TextEncoder().encode(JSON.stringify(CONTENU)).length + 16);
    expect(await dechiffrerSauvegarde(JSON.parse(ecrireEnveloppe(enveloppe)), PHRASE)).toEqual(CONTENU);
  });

  it("s'accordent avec une seconde implémentation (crypto de Node, OpenSSL) dans les deux sens", async () => {
    const texte = ecrireEnveloppe(await chiffrerSauvegarde(CONTENU, PHRASE, RAPIDE));
    expect(dechiffrerParNode(texte, PHRASE)).toEqual(CONTENU);
    expect(await dechiffrerSauvegarde(JSON.parse(chiffrerParNode(CONTENU, PHRASE, RAPIDE)), PHRASE)).toEqual(CONTENU);
  });

  it("tirent un nouveau sel et un nouveau vecteur à chaque chiffrement", async () => {
    const [a, b] = await Promise.all([
      chiffrerSauvegarde(CONTENU, PHRASE, RAPIDE),
      chiffrerSauvegarde(CONTENU, PHRASE, RAPIDE),
    ]);
    expect(a.sel).not.toEqual(b.sel);
    expect(a.iv).not.toEqual(b.iv);
    expect(a.donnees).not.toEqual(b.donnees);
  });

  it("sans itérations, ou à zéro, déchiffrent avec 600000 (le défaut réel)", async () => {
    const texte = chiffrerParNode(CONTENU, PHRASE, null);
    const enveloppe = JSON.parse(texte) as Record<string, unknown>;
    expect(enveloppe).not.toHaveProperty("iterations");
    expect(await dechiffrerSauvegarde(enveloppe, PHRASE)).toEqual(CONTENU);
    expect(await dechiffrerSauvegarde({ ...enveloppe, iterations: 0 }, PHRASE)).toEqual(CONTENU);
    // And the interface's own default is that count.
    expect((await chiffrerSauvegarde(CONTENU, PHRASE)).iterations).toBe(600000);
  });
});

describe("un échec de déchiffrement", () => {
  it.each([
    ["une phrase différente d'un caractère", (e: Enveloppe) => e, "Baobab-2026 étÉ"],
    ["le premier octet de donnees", (e: Enveloppe) => modifie(e, "donnees", 0), PHRASE],
    ["le dernier octet de l'étiquette", (e: Enveloppe) => modifie(e, "donnees", -1), PHRASE],
    ["un octet de iv", (e: Enveloppe) => modifie(e, "iv", 5), PHRASE],
    ["un octet de sel", (e: Enveloppe) => modifie(e, "sel", 15), PHRASE],
    ["un autre nombre d'itérations", (e: Enveloppe) => ({ ...e, iterations: RAPIDE + 1 }), PHRASE],
  ])("(%s) donne le seul message d'échec", async (_cas, alterer, phrase) => {
    const enveloppe = alterer(await chiffrerSauvegarde(CONTENU, PHRASE, RAPIDE));
    await expect(dechiffrerSauvegarde(enveloppe, phrase)).rejects.toThrow(new Error(MESSAGE_SAUVEGARDE_INVALIDE));
  });
});

describe("une enveloppe hors bornes ou mal formée", () => {
  const valide = { iterations: RAPIDE, sel: Array(16).fill(1), iv: Array(12).fill(2), donnees: Array(40).fill(3) };
  it.each([
    ["trop peu d'itérations", { ...valide, iterations: 99_999 }],
    ["trop d'itérations", { ...valide, iterations: 10_000_001 }],
    ["des itérations négatives", { ...valide, iterations: -600000 }],
    ["des itérations non entières", { ...valide, iterations: 600000.5 }],
    ["des itérations en texte", { ...valide, iterations: "600000" }],
    ["un sel de 15 octets", { ...valide, sel: Array(15).fill(1) }],
    ["un sel en texte hexadécimal", { ...valide, sel: "0102030405060708090a0b0c0d0e0f10" }],
    ["un octet de sel à 256", { ...valide, sel: [...Array(15).fill(1), 256] }],
    ["un vecteur de 16 octets", { ...valide, iv: Array(16).fill(2) }],
    ["un octet de vecteur négatif", { ...valide, iv: [...Array(11).fill(2), -1] }],
    ["des données plus courtes que l'étiquette", { ...valide, donnees: Array(15).fill(3) }],
    ["un octet de données fractionnaire", { ...valide, donnees: [...Array(39).fill(3), 1.5] }],
    ["des données absentes", { iterations: RAPIDE, sel: valide.sel, iv: valide.iv }],
    ["une liste au lieu d'un objet", [valide]],
    ["rien", null],
  ])("(%s) est refusée avant toute dérivation", async (_cas, enveloppe) => {
    const importer = vi.spyOn(crypto.subtle, "importKey");
    const deriver = vi.spyOn(crypto.subtle, "deriveKey");
    await expect(dechiffrerSauvegarde(enveloppe, PHRASE)).rejects.toThrow(new Error(MESSAGE_SAUVEGARDE_INVALIDE));
    expect(importer).not.toHaveBeenCalled();
    expect(deriver).not.toHaveBeenCalled();
  });
});

describe("la longueur de la phrase", () => {
  it.each([
    ["12345", false],
    ["123456", true],
    ["ééééé", false],
    ["éééééé", true],
    // Three characters outside the basic plane: six UTF-16 units, three characters.
    ["🔒🔑🗝", false],
    ["🔒🔑🗝abc", true],
  ])("« %s » : acceptée %s", async (phrase, acceptee) => {
    expect(phraseAssezLongue(phrase)).toBe(acceptee);
    const chiffrement = chiffrerSauvegarde(CONTENU, phrase, RAPIDE);
    if (acceptee) expect(await dechiffrerSauvegarde(await chiffrement, phrase)).toEqual(CONTENU);
    else await expect(chiffrement).rejects.toThrow(new Error(MESSAGE_PHRASE_COURTE_CHIFFREMENT));
  });
});
