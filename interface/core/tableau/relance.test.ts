import { describe, expect, it } from "vitest";
import { clients } from "../catalogue/clients";
import { hebergements } from "../catalogue/hebergements";
import { telephoneClient, texteRelance } from "./relance";
import type { Renouvellement } from "./tableauDeBord";

const NBSP = "\u00A0";
const service = { ...hebergements.exemples[0]!, id: "ex-module3-1", montant_total: 65000 };
const renouvellement = (jours: number): Renouvellement => ({
  fiche: service,
  echeance: "2026-12-15",
  jours,
  client: "Clinique Médicale Espoir",
  domaine: "clinique.example + Hébergement Pro 1 an",
  montant: 65000,
  facture: false,
});

describe("relance d'un renouvellement", () => {
  it("nomme le client, le domaine, la nature, la date et le montant", () => {
    expect(texteRelance(renouvellement(5), "Studio Awa", "FCFA")).toBe(
      [
        "Bonjour Clinique Médicale Espoir,",
        "le renouvellement de *clinique.example + Hébergement Pro 1 an* (Hébergement web / VPS) arrive à échéance le 15/12/2026.",
        `Montant du renouvellement : *65${NBSP}000 FCFA*.`,
        "Merci de nous confirmer le renouvellement pour éviter toute interruption du service.",
        "Studio Awa",
      ].join("\n"),
    );
  });

  it.each([
    [0, "aujourd'hui (15/12/2026)"],
    [1, "demain (15/12/2026)"],
  ])("à %i jour(s) : « %s »", (jours, attendu) => {
    expect(texteRelance(renouvellement(jours), "", "FCFA")).toContain(`échéance ${attendu}.`);
  });

  it.each([
    ["Clinique Médicale Espoir", "+242 06 111 22 33"],
    ["  clinique medicale ESPOIR ", "+242 06 111 22 33"],
    ["Clinique", ""],
    ["", ""],
  ])("le numéro de « %s » est « %s »", (nom, attendu) => {
    const fiches = clients.exemples.map((e, i) => ({ ...e, id: `c${i}` }));
    expect(telephoneClient(nom, fiches)).toBe(attendu);
  });
});
