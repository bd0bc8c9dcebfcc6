import { beforeEach, describe, expect, it, vi } from "vitest";
import { identiteLegaleParDefaut } from "../profil/identiteLegale";
import { lireJournal, verifierJournal } from "../core/journal";
import { lireParametre, lireTable } from "../core/stockage";
import { nouvelleBaseDeTest } from "../core/essais/baseDeTest";
import { brouillonInitial } from "./brouillonInstallation";
import { connecterParPin } from "./connexion";
import type { Compte } from "./compte";
import {
  construireStructure,
  creerProprietaire,
  ERREUR_PROPRIETAIRE_EXISTANT,
  verifierInstallation,
} from "./installation";
import { filtrerPin } from "./pin";

// Each case runs real 600000-iteration derivations (PIN and recovery key).
vi.setConfig({ testTimeout: 60_000 });
beforeEach(nouvelleBaseDeTest);

describe("verifierInstallation", () => {
  it.each([
    ["   ", "123456", "123456", "L'identifiant Propriétaire est obligatoire."],
    ["", "12", "", "L'identifiant Propriétaire est obligatoire."],
    ["proprietaire", filtrerPin("12a345"), "12345", "Le code PIN doit comporter exactement 6 chiffres."],
    ["proprietaire", "", "", "Le code PIN doit comporter exactement 6 chiffres."],
    ["proprietaire", "123456", "123465", "Les deux codes PIN ne correspondent pas."],
    ["proprietaire", "123456", "", "Les deux codes PIN ne correspondent pas."],
    ["proprietaire", filtrerPin("1234567"), "123456", null],
  ])("%j avec le PIN %j confirmé %j donne %j", (identifiant, pin, confirmation, attendu) => {
    expect(verifierInstallation(identifiant, pin, confirmation)).toBe(attendu);
  });
});

describe("construireStructure", () => {
  it("depuis la seule étape 1 : valeurs par défaut et devise du pays", () => {
    const {
      etape: _e,
      identifiant: _i,
      ...saisie
    } = { ...brouillonInitial(), paysCode: "CD", villeSignature: "  ", signataireFonction: "" };
    expect(construireStructure(saisie)).toEqual({
      nomOrganisme: "Mon Entreprise",
      niveaux: [],
      paysCode: "CD",
      devise: "CDF",
      mentionsDroite: "République démocratique du Congo\nDevise : CDF (CDF)",
      // An empty city takes the chosen country's capital.
      villeSignature: "Kinshasa",
      signataireTitre: "",
      signataireNom: "",
      signataireFonction: "Le Responsable",
      afficherLogo: false,
      apposerSignature: false,
      apposerCachet: false,
      identiteLegale: { ...identiteLegaleParDefaut("CD"), libelleIdentifiantFiscal: "NIF" },
    });
  });

  it("garde les saisies de l'étape 2, sans leurs espaces", () => {
    const s = construireStructure({
      nomOrganisme: " Clinique Espoir ",
      paysCode: "SN",
      villeSignature: " Dakar",
      signataireNom: " Awa Diop ",
      signataireFonction: "Le Directeur",
    });
    expect(s).toMatchObject({
      nomOrganisme: "Clinique Espoir",
      devise: "FCFA",
      villeSignature: "Dakar",
      signataireNom: "Awa Diop",
      signataireFonction: "Le Directeur",
    });
  });
});

describe("creerProprietaire", () => {
  const structure = construireStructure({ ...brouillonInitial(), nomOrganisme: "Atelier Nord" });

  it("écrit le compte, le profil et la ligne INITIALISATION ; la connexion accepte ensuite les minuscules", async () => {
    const { compte, cleSecours } = await creerProprietaire(" Proprietaire ", "246810", structure);

    expect(compte).toMatchObject({
      identifiant: "Proprietaire",
      nom_affiche: "Proprietaire",
      nom_complet: "Proprietaire",
      role: "proprietaire",
      actif: true,
    });
    expect(compte.sel_hex).toMatch(/^[0-9a-f]{32}$/);
    expect(compte.pin_hash_hex).toMatch(/^[0-9a-f]{64}$/);
    // Only the key's derivation is kept; the key itself appears nowhere in the store.
    expect(cleSecours).toMatch(/^([A-Z2-9]{4}-){4}[A-Z2-9]{4}$/);
    expect(compte.cle_secours_hash_hex).toMatch(/^[0-9a-f]{64}$/);
    expect(JSON.stringify(await lireTable("comptes"))).not.toContain(cleSecours.replace(/-/g, "").slice(0, 8));
    expect(await lireTable("comptes")).toEqual([compte]);
    expect(await lireParametre("structure")).toEqual(structure);
    const journal = await lireJournal();
    expect(journal.map((e) => [e.utilisateur, e.action, e.cible, e.details])).toEqual([
      ["Proprietaire", "INITIALISATION", "appareil_maitre", "Atelier Nord"],
    ]);
    expect((await verifierJournal()).intact).toBe(true);

    const connexion = await connecterParPin("proprietaire", "246810", await lireTable<Compte>("comptes"));
    expect(connexion).toEqual({ ok: true, compte });
  });

  it("deux créations simultanées ne font qu'un Propriétaire", async () => {
    const resultats = await Promise.allSettled([
      creerProprietaire("proprietaire", "111111", structure),
      creerProprietaire("autre", "222222", structure),
    ]);

    expect(resultats.map((r) => r.status).sort()).toEqual(["fulfilled", "rejected"]);
    expect(resultats.find((r) => r.status === "rejected")).toMatchObject({
      reason: new Error(ERREUR_PROPRIETAIRE_EXISTANT),
    });
    expect(await lireTable("comptes")).toHaveLength(1);
    expect(await lireJournal()).toHaveLength(1);
  });

  it("une écriture refusée ne laisse ni compte, ni profil, ni ligne de journal", async () => {
    // A value the store cannot clone makes the profile's write fail after the account's.
    const illisible = { ...structure, niveaux: [() => "x"] } as unknown as typeof structure;

    await expect(creerProprietaire("proprietaire", "123456", illisible)).rejects.toThrow();
    expect(await lireTable("comptes")).toEqual([]);
    expect(await lireParametre("structure")).toBeUndefined();
    expect(await lireJournal()).toEqual([]);
  });

  it("refuse des saisies invalides sans rien écrire", async () => {
    await expect(creerProprietaire("proprietaire", "12345", structure)).rejects.toThrow(
      "Le code PIN doit comporter exactement 6 chiffres.",
    );
    expect(await lireTable("comptes")).toEqual([]);
  });
});
