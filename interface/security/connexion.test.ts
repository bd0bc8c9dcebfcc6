import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import type { Compte } from "./compte";
import { connecterParPin, deciderDemarrage } from "./connexion";
import { deriverSecretHex } from "./derivation";
import { RAISONS_VERROUILLAGE } from "./verrouillage";

// The real derivation, watched: a refusal during a wait must not even run it.
vi.mock("./derivation", async (importer) => {
  const reel = await importer<typeof import("./derivation")>();
  return { ...reel, deriverSecretHex: vi.fn(reel.deriverSecretHex) };
});

const SEL = "00112233445566778899aabbccddeeff";

function compte(id: string, identifiant: string, actif = true): Compte {
  return {
    id,
    identifiant,
    nom_affiche: identifiant,
    nom_complet: identifiant,
    role: "lecteur",
    sel_hex: SEL,
    pin_hash_hex: "",
    actif,
    cree_le: "2026-01-01T00:00:00.000Z",
  };
}

const comptes = [compte("a", "Proprietaire"), compte("b", "awa"), compte("c", "revoque", false)];

beforeAll(async () => {
  const empreinte = await deriverSecretHex("123456", SEL);
  for (const c of comptes) c.pin_hash_hex = empreinte;
});

describe("connecterParPin", () => {
  it.each([
    ["  ", "12a", "Sélectionnez ou saisissez votre identifiant.", false],
    ["inconnu", "12345", "Saisissez votre code PIN personnel à 6 chiffres.", false],
    ["inconnu", "1234567", "Saisissez votre code PIN personnel à 6 chiffres.", false],
    ["inconnu", "123456", "Identifiant introuvable sur cet appareil.", false],
    ["revoque", "000000", "Ce compte a été révoqué par le Propriétaire.", false],
    ["revoque", "123456", "Ce compte a été révoqué par le Propriétaire.", false],
    ["PROPRIETAIRE", "000000", "Code PIN incorrect. Veuillez réessayer.", true],
  ])("%j / %j : %s", async (identifiant, pin, message, viderPin) => {
    expect(await connecterParPin(identifiant, pin, comptes)).toEqual({ ok: false, message, viderPin });
  });

  it("connecte l'identifiant quelle que soit sa casse", async () => {
    expect(await connecterParPin(" proprietaire ", "123456", comptes)).toEqual({ ok: true, compte: comptes[0] });
    expect(await connecterParPin("AWA", "123456", comptes)).toEqual({ ok: true, compte: comptes[1] });
  });

  it("refuse un sel endommagé comme un PIN incorrect", async () => {
    const abime = { ...comptes[1]!, sel_hex: "pas-hex" };
    expect(await connecterParPin("awa", "123456", [abime])).toMatchObject({
      ok: false,
      message: "Code PIN incorrect. Veuillez réessayer.",
    });
  });
});

describe("PIN faux répétés", () => {
  const derivation = vi.mocked(deriverSecretHex);
  beforeEach(() => {
    // A quick stand-in for the 600000 iterations: only "123456" matches.
    derivation.mockImplementation(async (pin) => (pin === "123456" ? comptes[0]!.pin_hash_hex : "0".repeat(64)));
  });
  afterEach(() => {
    vi.unstubAllGlobals();
    derivation.mockReset();
  });

  it("dix refus simples, puis l'attente qui double ; le bon PIN après l'attente efface le compte", async () => {
    const magasin = new Map<string, string>();
    vi.stubGlobal("localStorage", {
      getItem: (c: string) => magasin.get(c) ?? null,
      setItem: (c: string, v: string) => magasin.set(c, v),
      removeItem: (c: string) => magasin.delete(c),
    });
    let maintenant = 1_767_225_600_000;
    const essai = async (pin: string, identifiant = "awa") => {
      const r = await connecterParPin(identifiant, pin, comptes, () => maintenant);
      return r.ok ? "connecté" : r.message;
    };
    const refusSimple = "Code PIN incorrect. Veuillez réessayer.";

    for (let i = 0; i < 10; i++) expect(await essai("000000")).toBe(refusSimple);
    derivation.mockClear();
    // The right PIN too waits, and no derivation runs meanwhile.
    expect(await essai("123456")).toBe("Trop de tentatives. Réessayez dans 30 secondes.");
    maintenant += 29_001;
    expect(await essai("000000")).toBe("Trop de tentatives. Réessayez dans 1 seconde.");
    expect(derivation).not.toHaveBeenCalled();
    // Another account is not held up.
    expect(await essai("123456", "proprietaire")).toBe("connecté");

    maintenant += 999;
    expect(await essai("000000")).toBe("Trop de tentatives. Réessayez dans 60 secondes.");
    maintenant += 60_000;
    expect(await essai("000000")).toBe("Trop de tentatives. Réessayez dans 120 secondes.");
    maintenant += 119_000;
    expect(await essai("123456")).toBe("Trop de tentatives. Réessayez dans 1 seconde.");
    maintenant += 1_000;
    expect(await essai("123456")).toBe("connecté");
    expect(magasin.size).toBe(0);
    expect(await essai("000000")).toBe(refusSimple);
  });

  it("pendant l'attente, refuse sans vérifier le PIN et le laisse dans le champ", async () => {
    const magasin = new Map([["zivaro-pin-echecs-b", JSON.stringify({ nombre: 10, dernier: 5_000 })]]);
    vi.stubGlobal("localStorage", { getItem: (c: string) => magasin.get(c) ?? null, setItem: () => {} });
    expect(await connecterParPin("awa", "000000", comptes, () => 6_000)).toEqual({
      ok: false,
      message: "Trop de tentatives. Réessayez dans 29 secondes.",
      viderPin: false,
    });
    expect(derivation).not.toHaveBeenCalled();
  });
});

describe("deciderDemarrage", () => {
  const verrouille = { face: "verrouille", compte: comptes[0], raison: RAISONS_VERROUILLAGE.demarrage };
  it.each([
    ["aucun compte", [], "a", { face: "installation" }],
    ["marqueur d'un compte actif", comptes, "b", { face: "deverrouille", compte: comptes[1] }],
    ["sans marqueur", comptes, null, verrouille],
    ["marqueur inconnu", comptes, "z", verrouille],
    ["marqueur d'un compte révoqué", comptes, "c", verrouille],
  ])("%s", (_cas, liste, marqueur, attendu) => {
    expect(deciderDemarrage(liste as Compte[], marqueur)).toEqual(attendu);
  });
});
