import { beforeEach, describe, expect, it, vi } from "vitest";

import { lireJournal, verifierJournal } from "../../core/journal";
import { lireTable } from "../../core/stockage";
import { nouvelleBaseDeTest } from "../../core/essais/baseDeTest";
import { brouillonInitial } from "../brouillonInstallation";
import type { Compte } from "../compte";
import { connecterParPin } from "../connexion";
import { creerCollaborateur } from "../equipe/collaborateur";
import { construireStructure, creerProprietaire } from "../installation";
import { genererCleSecours, normaliserCleSecours } from "./cleSecours";
import {
  MESSAGES_SECOURS,
  pinProvisoire,
  reinitialiserPinCollaborateur,
  reinitialiserPinParCle,
} from "./reinitialisation";

// Each case runs real 600000-iteration derivations (PIN and recovery key).
vi.setConfig({ testTimeout: 60_000 });
beforeEach(nouvelleBaseDeTest);

const comptes = () => lireTable<Compte>("comptes");

describe("clé de secours", () => {
  it("20 caractères sans confusion possible, relus quelle que soit la casse ou la présentation", () => {
    const cle = genererCleSecours();
    expect(cle).toMatch(/^[A-HJKMNP-Z2-9]{4}(-[A-HJKMNP-Z2-9]{4}){4}$/);
    expect(normaliserCleSecours(` ${cle.toLowerCase().replace(/-/g, " ")} `)).toBe(cle.replace(/-/g, ""));
    for (const faux of ["", "ABCD", cle + "A", cle.replace(/^./, "0")]) expect(normaliserCleSecours(faux)).toBeNull();
  });

  it("PIN provisoire : six chiffres, zéros de tête gardés, tirage hors plage rejeté", () => {
    const tirages = [4_294_967_295, 42];
    expect(pinProvisoire(() => tirages.shift()!)).toBe("000042");
  });
});

describe("reinitialiserPinParCle", () => {
  const structure = construireStructure({ ...brouillonInitial(), nomOrganisme: "Atelier Nord" });

  it.each([
    ["une clé mal formée", "ABCD", "654321", "654321", MESSAGES_SECOURS.cleMalFormee],
    ["un PIN de 5 chiffres", null, "65432", "65432", MESSAGES_SECOURS.pin],
    ["une confirmation différente", null, "654321", "654312", MESSAGES_SECOURS.confirmation],
    ["une autre clé", "autre", "654321", "654321", MESSAGES_SECOURS.cleIncorrecte],
  ])("refuse %s sans rien changer", async (_cas, cle, pin, confirmation, message) => {
    const { compte, cleSecours } = await creerProprietaire("proprietaire", "123456", structure);
    const saisie = cle === null ? cleSecours : cle === "autre" ? genererCleSecours() : cle;
    const resultat = await reinitialiserPinParCle("proprietaire", saisie, pin, confirmation, await comptes());
    expect(resultat).toMatchObject({ ok: false, message });
    expect(await comptes()).toEqual([compte]);
    expect(await lireJournal()).toHaveLength(1);
  });

  it("la bonne clé remplace le PIN, journalise et connecte ; l'ancien PIN est refusé", async () => {
    const { cleSecours } = await creerProprietaire("proprietaire", "123456", structure);
    const resultat = await reinitialiserPinParCle(
      "Proprietaire",
      cleSecours.toLowerCase(),
      "654321",
      "654321",
      await comptes(),
    );
    expect(resultat.ok).toBe(true);
    expect((await connecterParPin("proprietaire", "123456", await comptes())).ok).toBe(false);
    expect((await connecterParPin("proprietaire", "654321", await comptes())).ok).toBe(true);
    const journal = await lireJournal();
    expect(journal.map((e) => [e.utilisateur, e.action, e.cible, e.details]).at(-1)).toEqual([
      "proprietaire",
      "REINITIALISATION_PIN",
      "proprietaire",
      "cle_de_secours",
    ]);
    expect((await verifierJournal()).intact).toBe(true);
  });

  it("un collaborateur est renvoyé vers le Propriétaire ; son PIN provisoire le remet en premier accès", async () => {
    const { cleSecours } = await creerProprietaire("proprietaire", "123456", structure);
    await creerCollaborateur(
      {
        nomComplet: "Awa K",
        identifiant: "awa.k",
        motDePasse: "secret1",
        pin: "111111",
        role: "operateur",
        telephone: "",
      },
      "proprietaire",
      "http://127.0.0.1",
    );
    const awa = (await comptes()).find((c) => c.identifiant === "awa.k")!;
    expect(await reinitialiserPinParCle("awa.k", cleSecours, "222222", "222222", await comptes())).toMatchObject({
      ok: false,
      message: MESSAGES_SECOURS.collaborateur,
    });

    const { pin, message } = await reinitialiserPinCollaborateur(awa.id, "proprietaire", "333333");
    expect(pin).toBe("333333");
    expect(message).toContain("333333");
    const apres = (await comptes()).find((c) => c.id === awa.id)!;
    expect(apres).toMatchObject({ premier_acces: true, sel_hex: awa.sel_hex });
    expect((await connecterParPin("awa.k", "333333", await comptes())).ok).toBe(true);
    expect((await lireJournal()).at(-1)).toMatchObject({
      action: "REINITIALISATION_PIN",
      cible: "awa.k",
      details: "pin_provisoire",
    });
    const proprietaire = (await comptes()).find((c) => c.role === "proprietaire")!;
    await expect(reinitialiserPinCollaborateur(proprietaire.id, "proprietaire")).rejects.toThrow(/clé de secours/);
  });
});
