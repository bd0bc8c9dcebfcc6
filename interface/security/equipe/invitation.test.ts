import { describe, expect, it } from "vitest";
import {
  codeDepuisEntier,
  creerInvitation,
  lienInvitation,
  RAISON_ANNULEE,
  RAISON_CODE_INCORRECT,
  RAISON_CONSOMMEE,
  RAISON_EXPIREE,
  verifierInvitation,
  type Invitation,
} from "./invitation";
import { ajouterEnTete, indiceParCode, listeInvitations, MAX_INVITATIONS } from "./listeInvitations";
import { messageInvitation } from "./messageInvitation";

const AWA = { id: "c-awa", identifiant: "awa.k", nom_complet: "Awa Kimbembe", telephone_whatsapp: "+242 06 111 22 33" };
const DEPART = Date.UTC(2026, 11, 14, 13, 0, 0);
const MINUTE = 60_000;

/** An invitation drawn from a fixed sequence of integers. */
function inviter(entiers: number[], invitations: Invitation[] = [], maintenant = DEPART) {
  let tirages = 0;
  const invitation = creerInvitation(AWA, "http://192.168.1.20:47820/", {
    invitations,
    maintenant,
    tirer: () => entiers[tirages++]!,
  });
  return { invitation, tirages };
}

describe("creerInvitation", () => {
  it("the code is the draw modulo 1000000 in six digits, leading zeros kept; real draws have that form", () => {
    expect([0, 42, 1_000_000, 1_004_217, 4_294_967_295].map(codeDepuisEntier)).toEqual([
      "000000",
      "000042",
      "000000",
      "004217",
      "967295",
    ]);
    for (let i = 0; i < 200; i++) expect(creerInvitation(AWA, "http://x").code).toMatch(/^\d{6}$/);
  });

  it("copies the collaborator, expires 15 minutes after creation, starts active, links on the base address", () => {
    expect(inviter([4217]).invitation).toEqual({
      code: "004217",
      collaborateur_id: "c-awa",
      identifiant: "awa.k",
      nom_complet: "Awa Kimbembe",
      telephone_whatsapp: "+242 06 111 22 33",
      lien_local: "http://192.168.1.20:47820/rejoindre-equipe?invite=004217",
      cree_le: "2026-12-14T13:00:00.000Z",
      expire_le: "2026-12-14T13:15:00.000Z",
      expire_le_ms: DEPART + 15 * MINUTE,
      statut: "active",
    });
    expect(lienInvitation("zivaro://orbelle///", "123456")).toBe("zivaro://orbelle/rejoindre-equipe?invite=123456");
    expect(creerInvitation({ ...AWA, telephone_whatsapp: undefined }, "http://x").telephone_whatsapp).toBe("");
  });

  it("draws again while the code is that of an active or reserved invitation, not of a used, cancelled or expired one", () => {
    const avec = (code: string, statut: string) => ({ ...inviter([Number(code)]).invitation, statut });
    const stockees = [
      avec("123456", "active"),
      avec("234567", "reservee"),
      avec("345678", "consommee"),
      avec("456789", "annulee"),
      avec("567890", "expiree"),
    ];
    expect(inviter([123456, 1_234_567, 345678], stockees)).toMatchObject({
      invitation: { code: "345678" },
      tirages: 3,
    });
    for (const libre of [456789, 567890]) expect(inviter([libre], stockees).tirages).toBe(1);
  });
});

describe("verifierInvitation", () => {
  const { invitation } = inviter([123456]);
  it.each([
    ["14:59 later, right code", invitation, "123456", 14 * MINUTE + 59_000, null],
    ["at the exact expiry instant", invitation, " 123456 ", 15 * MINUTE, null],
    ["15:01 later", invitation, "123456", 15 * MINUTE + 1000, RAISON_EXPIREE],
    ["wrong code, in time", invitation, "123457", MINUTE, RAISON_CODE_INCORRECT],
    ["wrong code, too late: expiry comes first", invitation, "000000", 16 * MINUTE, RAISON_EXPIREE],
    [
      "used, too late: used comes first",
      { ...invitation, statut: "consommee" },
      "123456",
      16 * MINUTE,
      RAISON_CONSOMMEE,
    ],
    ["cancelled and used: cancelled first", { ...invitation, statut: "annulee" }, "123456", MINUTE, RAISON_ANNULEE],
    ["unreadable expiry", { ...invitation, expire_le: "demain" }, "123456", MINUTE, RAISON_EXPIREE],
  ])("%s", (_, inv, code, apres, raison) => {
    expect(verifierInvitation(inv, code, DEPART + apres)).toEqual(
      raison === null ? { valide: true } : { valide: false, raison },
    );
  });
});

describe("the stored list", () => {
  it("the 31st invitation pushes the oldest out; a look-up by code takes the newest", () => {
    let liste: Invitation[] = [];
    for (let i = 1; i <= MAX_INVITATIONS + 1; i++) liste = ajouterEnTete(liste, inviter([i]).invitation);
    expect(liste).toHaveLength(30);
    expect(liste[0]!.code).toBe("000031");
    expect(liste.at(-1)!.code).toBe("000002");
    const doublon = { ...inviter([5]).invitation, nom_complet: "Plus récente" };
    liste = ajouterEnTete(liste, doublon);
    expect(liste[indiceParCode(liste, "000005")]).toBe(doublon);
    expect(indiceParCode(liste, "999999")).toBe(-1);
  });

  it("only a list is adopted; entries that are not records are left out", () => {
    expect(listeInvitations({ code: "1" })).toBeNull();
    expect(listeInvitations(undefined)).toBeNull();
    expect(listeInvitations([null, 3, [], { code: "123456" }])).toEqual([{ code: "123456" }]);
  });
});

describe("messageInvitation", () => {
  it("eighteen lines, with the expiry in local hours and minutes", () => {
    // 13:50 local time, so the expiry reads 14:05 whatever the time zone.
    const { invitation } = inviter([4217], [], new Date(2026, 11, 14, 13, 50, 30).getTime());
    const lignes = messageInvitation("ZIVARO Orbelle Pro", invitation, "Wi-Fi Équipe", "Jean Mabiala").split("\n");
    expect(lignes).toEqual([
      "*ZIVARO | Invitation à rejoindre l'équipe*",
      "",
      "Bonjour *Awa Kimbembe*,",
      "",
      "Votre accès collaborateur à *ZIVARO Orbelle Pro* est prêt.",
      "",
      "*1. Rejoignez le Wi-Fi de l'équipe*",
      "Connectez votre appareil à Wi-Fi Équipe. L'appareil maître doit être allumé et le partage local actif.",
      "",
      "*2. Ouvrez votre invitation*",
      "http://192.168.1.20:47820/rejoindre-equipe?invite=004217",
      "Code d'invitation : *004217*",
      "Valable jusqu'à *14:05*, soit 15 minutes après sa génération.",
      "",
      "*3. Connectez-vous à votre compte*",
      "Sur « Rejoindre l'équipe », saisissez le code d'invitation. Sur « Connexion collaborateur », utilisez votre identifiant *awa.k*, le mot de passe et le PIN à six chiffres provisoires que vous a remis le propriétaire : vous les remplacerez aussitôt par les vôtres.",
      "",
      "Si votre invitation a expiré, demandez-en une nouvelle à Jean Mabiala.",
    ]);
    expect(messageInvitation("ZIVARO Orbelle Pro", invitation, "  ", "Jean").split("\n")[7]).toBe(
      "Connectez votre appareil à le réseau Wi-Fi de l'équipe. L'appareil maître doit être allumé et le partage local actif.",
    );
  });
});
