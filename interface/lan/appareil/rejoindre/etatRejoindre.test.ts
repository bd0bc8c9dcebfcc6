import { describe, expect, it } from "vitest";
import { etatInitialRejoindre, reduireRejoindre, type ActionRejoindre, type EtatRejoindre } from "./etatRejoindre";

const suite = (etat: EtatRejoindre, ...actions: ActionRejoindre[]) => actions.reduce(reduireRejoindre, etat);
const compte = { sel: "ab12", aMotDePasse: true, premierAcces: true };
const invite = suite(etatInitialRejoindre("04-29 17", ""), {
  type: "invitationValidee",
  identifiant: "awa",
  nom: "Awa Diallo",
  compte,
  codeInvite: "042917",
});

describe("join screen state", () => {
  it("starts on the code tab with the invitation's digits and the message it was opened with", () => {
    expect(etatInitialRejoindre("04-29 17x9", "Session expirée.")).toMatchObject({
      onglet: "code",
      code: "042917",
      erreur: "Session expirée.",
    });
  });

  it("a validated invitation fixes the account and moves to the sign-in tab with its greeting", () => {
    expect(invite).toMatchObject({
      onglet: "connexion",
      identifiant: "awa",
      identifiantFige: true,
      connu: compte,
      codeInvite: "042917",
      info: expect.stringContaining("Awa Diallo") as unknown,
    });
  });

  it.each<[string, ActionRejoindre, Partial<EtatRejoindre>]>([
    [
      "the sign-in tab chosen by hand forgets the invitation",
      { type: "onglet", onglet: "connexion" },
      { connu: null, codeInvite: "", identifiantFige: false, identifiant: "awa" },
    ],
    ["the code tab keeps it", { type: "onglet", onglet: "code" }, { connu: compte, codeInvite: "042917" }],
    ["another identifier forgets the known account", { type: "identifiant", valeur: "moussa" }, { connu: null }],
  ])("%s", (_cas, action, attendu) => {
    expect(reduireRejoindre(invite, action)).toMatchObject(attendu);
  });

  it("changing tab clears the error, not the greeting", () => {
    expect(suite(invite, { type: "erreur", message: "Refusé." }, { type: "onglet", onglet: "code" })).toMatchObject({
      erreur: "",
      info: invite.info,
    });
  });

  it.each([
    ["pin", "12a3 45-67", "123456"],
    ["nouveauPin", "9 8 7", "987"],
    ["motDePasse", "a b-1", "a b-1"],
    ["confirmationMotDePasse", "Mot 2 passe", "Mot 2 passe"],
  ] as const)("the %s field keeps %j as %j", (cle, tape, garde) => {
    expect(reduireRejoindre(invite, { type: "champ", cle, valeur: tape }).champs[cle]).toBe(garde);
  });
});
