import { beforeEach, describe, expect, it } from "vitest";
import { lireJournal, verifierJournal } from "../../core/journal";
import { ecrireEnregistrement, ecrireMeta, lireMeta, lireTable } from "../../core/stockage";
import { nouvelleBaseDeTest } from "../../core/essais/baseDeTest";
import type { Compte } from "../compte";
import { deriverSecretHex } from "../derivation";
import { basculerAcces, MESSAGE_PROPRIETAIRE_INTOUCHABLE } from "./acces";
import {
  creerCollaborateur,
  MESSAGE_IDENTIFIANT_EXISTANT,
  MESSAGE_SAISIE_COLLABORATEUR,
  verifierSaisieCollaborateur,
  type SaisieCollaborateur,
} from "./collaborateur";
import { creerInvitation, RAISON_CONSOMMEE, RAISON_EXPIREE, type Invitation } from "./invitation";
import {
  lireInvitations,
  MESSAGE_CODE_INCONNU,
  MESSAGE_CODE_MAL_FORME,
  nouvelleInvitation,
  validerCodeInvitation,
} from "./invitationsStockees";

beforeEach(nouvelleBaseDeTest);

const BASE = "http://127.0.0.1:5173";
const DEPART = Date.UTC(2026, 11, 14, 13, 0, 0);
const SAISIE: SaisieCollaborateur = {
  nomComplet: "  Awa Kimbembe ",
  identifiant: "  Awa.K ",
  motDePasse: "secret",
  pin: "246810",
  role: "gestionnaire",
  telephone: " +242 06 111 22 33 ",
};
const PROPRIETAIRE: Compte = {
  id: "id-proprietaire",
  identifiant: "Proprietaire",
  nom_affiche: "Proprietaire",
  nom_complet: "Jean Mabiala",
  role: "proprietaire",
  sel_hex: "00".repeat(16),
  pin_hash_hex: "",
  actif: true,
  cree_le: new Date(DEPART).toISOString(),
};

async function creerAwa(saisie: Partial<SaisieCollaborateur> = {}) {
  return creerCollaborateur({ ...SAISIE, ...saisie }, "Proprietaire", BASE, () => DEPART);
}

describe("creating a collaborator", () => {
  it.each([
    ["a 5-character password", { motDePasse: "court" }],
    ["a 5-digit PIN", { pin: "24681" }],
    ["a PIN with a letter", { pin: "24681a" }],
    ["a blank full name", { nomComplet: "   " }],
    ["a blank identifier", { identifiant: " " }],
  ])("%s gives the single message", (_, changement) => {
    expect(verifierSaisieCollaborateur({ ...SAISIE, ...changement }, [])).toBe(MESSAGE_SAISIE_COLLABORATEUR);
  });

  it("a password of six characters, accented ones counted once, is enough", () => {
    expect(verifierSaisieCollaborateur({ ...SAISIE, motDePasse: "éèàçûô" }, [])).toBeNull();
  });

  it("stores the identifier trimmed and lower-cased, PIN and password derived on one salt, with its invitation and journal line", async () => {
    const { compte, invitation, invitations, message } = await creerAwa();
    expect(compte).toMatchObject({
      identifiant: "awa.k",
      nom_affiche: "awa.k",
      nom_complet: "Awa Kimbembe",
      role: "gestionnaire",
      actif: true,
      premier_acces: true,
      telephone_whatsapp: "+242 06 111 22 33",
      cree_le: "2026-12-14T13:00:00.000Z",
    });
    expect(compte.sel_hex).toMatch(/^[0-9a-f]{32}$/);
    expect(compte.pin_hash_hex).toBe(await deriverSecretHex("246810", compte.sel_hex));
    expect(compte.mot_de_passe_hash_hex).toBe(await deriverSecretHex("secret", compte.sel_hex));
    expect(await lireTable("comptes")).toEqual([compte]);

    expect(invitation).toMatchObject({ collaborateur_id: compte.id, identifiant: "awa.k", statut: "active" });
    expect(invitation.lien_local).toBe(`${BASE}/rejoindre-equipe?invite=${invitation.code}`);
    expect(await lireInvitations()).toEqual(invitations);
    expect(invitations).toEqual([invitation]);
    expect(message).toBe(
      `Collaborateur créé (premier accès protégé). Invitation ${invitation.code} valable 15 minutes prête.`,
    );

    const journal = await lireJournal();
    expect(journal.map((e) => [e.utilisateur, e.action, e.cible, e.details])).toEqual([
      ["Proprietaire", "AJOUT_COLLABORATEUR", "awa.k", "gestionnaire"],
    ]);
  });

  it("refuses an identifier already taken in another case, and short entries, creating nothing", async () => {
    await ecrireEnregistrement("comptes", { ...PROPRIETAIRE });
    await creerAwa();
    await expect(creerAwa({ identifiant: "AWA.K" })).rejects.toThrow(MESSAGE_IDENTIFIANT_EXISTANT);
    await expect(creerAwa({ identifiant: " proprietaire" })).rejects.toThrow(MESSAGE_IDENTIFIANT_EXISTANT);
    await expect(creerAwa({ identifiant: "awa2", pin: "12345" })).rejects.toThrow(MESSAGE_SAISIE_COLLABORATEUR);
    expect((await lireTable<Compte>("comptes")).map((c) => c.identifiant).sort()).toEqual(["Proprietaire", "awa.k"]);
    expect(await lireInvitations()).toHaveLength(1);
    expect(await lireJournal()).toHaveLength(1);
  });

  it("an unknown role, the owner's included, makes an operator", async () => {
    expect((await creerAwa({ role: "proprietaire" })).compte.role).toBe("operateur");
  });
});

describe("invitations in the store", () => {
  const invitationDe = (code: number, statut = "active"): Invitation => ({
    ...creerInvitation({ id: "c", identifiant: "c" + code, nom_complet: "C " + code }, BASE, {
      maintenant: DEPART,
      tirer: () => code,
    }),
    statut,
  });

  it("a new invitation goes to the front, the 31st drops the oldest, earlier ones stay, nothing is journaled", async () => {
    const trente = Array.from({ length: 30 }, (_, i) => invitationDe(i + 1));
    await ecrireMeta("invitations_equipe", trente);
    const { invitation, invitations, message } = await nouvelleInvitation(
      { id: "c-awa", identifiant: "awa.k", nom_complet: "Awa Kimbembe", telephone_whatsapp: "+242 06" },
      BASE,
      () => DEPART,
    );
    expect(message).toBe(`Nouvelle invitation 15 minutes générée pour Awa Kimbembe : code ${invitation.code}.`);
    expect(invitations).toEqual([invitation, ...trente.slice(0, 29)]);
    expect(await lireMeta("invitations_equipe")).toEqual(invitations);
    expect(await lireJournal()).toEqual([]);
  });

  it("a non-list stored value reads as no invitation", async () => {
    await ecrireMeta("invitations_equipe", { code: "123456" });
    expect(await lireInvitations()).toEqual([]);
  });

  it("validating a code: accepted at 14:59, then refused as used; the journal names the collaborator", async () => {
    const ancienne = invitationDe(123456);
    const recente = { ...invitationDe(123456), nom_complet: "Awa Kimbembe", identifiant: "awa.k" };
    await ecrireMeta("invitations_equipe", [recente, invitationDe(222222), ancienne]);
    const a = (minutes: number) => () => DEPART + minutes * 60_000;

    const { invitations, message } = await validerCodeInvitation(" 123456 ", a(14 + 59 / 60));
    expect(message).toBe(
      "Invitation 123456 vérifiée et validée pour Awa Kimbembe (awa.k). Ce collaborateur peut se connecter.",
    );
    expect(invitations.map((i) => i.statut)).toEqual(["consommee", "active", "active"]);
    expect(await lireInvitations()).toEqual(invitations);
    await expect(validerCodeInvitation("123456", a(14.99))).rejects.toThrow(RAISON_CONSOMMEE);
    await expect(validerCodeInvitation("222222", a(15 + 1 / 60))).rejects.toThrow(RAISON_EXPIREE);

    const journal = await lireJournal();
    expect(journal.map((e) => [e.utilisateur, e.action, e.cible, e.details])).toEqual([
      ["awa.k", "INVITATION_VALIDEE", "123456", "15min_ok"],
    ]);
    expect((await verifierJournal()).intact).toBe(true);
  });

  it.each([
    ["12345", MESSAGE_CODE_MAL_FORME],
    ["12a456", MESSAGE_CODE_MAL_FORME],
    ["654321", MESSAGE_CODE_INCONNU],
  ])("the code %j is refused with its message", async (code, attendu) => {
    await ecrireMeta("invitations_equipe", [invitationDe(123456)]);
    await expect(validerCodeInvitation(code, () => DEPART)).rejects.toThrow(attendu);
  });
});

describe("revoking and reactivating", () => {
  it("flips the stored account and journals each change; the owner is refused", async () => {
    await ecrireEnregistrement("comptes", { ...PROPRIETAIRE });
    const { compte } = await creerAwa({ role: "lecteur" });

    const revocation = await basculerAcces(compte.id, "Proprietaire");
    expect(revocation.message).toBe("Accès de awa.k révoqué immédiatement.");
    expect(revocation.compte.actif).toBe(false);
    const reactivation = await basculerAcces(compte.id, "Proprietaire");
    expect(reactivation.message).toBe("Compte awa.k réactivé.");
    expect((await lireTable<Compte>("comptes")).find((c) => c.id === compte.id)!.actif).toBe(true);

    await expect(basculerAcces(PROPRIETAIRE.id, "Proprietaire")).rejects.toThrow(MESSAGE_PROPRIETAIRE_INTOUCHABLE);
    expect((await lireTable<Compte>("comptes")).find((c) => c.id === PROPRIETAIRE.id)!.actif).toBe(true);
    expect((await lireJournal()).map((e) => [e.action, e.cible, e.details])).toEqual([
      ["AJOUT_COLLABORATEUR", "awa.k", "lecteur"],
      ["REVOCATION_COLLAB", "awa.k", "lecteur"],
      ["REACTIVATION_COLLAB", "awa.k", "lecteur"],
    ]);
  });
});
