import { beforeAll, describe, expect, it } from "vitest";
import type { Compte } from "./compte";
import { connecterParPin, deciderDemarrage } from "./connexion";
import { deriverSecretHex } from "./derivation";
import { RAISONS_VERROUILLAGE } from "./verrouillage";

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
