import { describe, expect, it } from "vitest";
import { ETAT_ESPACE_INITIAL, fermetureRetenue, reduireEspace, type ActionEspace, type EtatEspace } from "./etatEspace";

const suite = (etat: EtatEspace, ...actions: ActionEspace[]) => actions.reduce(reduireEspace, etat);
const liste = suite(
  ETAT_ESPACE_INITIAL,
  { type: "outils", ouverts: true },
  { type: "feuille", id: "f1" },
  { type: "informer", texte: "Import terminé.", erreur: false },
);
const formulaireSale = suite(
  liste,
  { type: "ouvrirFormulaire", edition: { fiche: null, versionBase: null } },
  { type: "sale", sale: true },
);

describe("module workspace view state", () => {
  it("opening the form or the sheet closes the list's panels; only the form clears the message", () => {
    expect(formulaireSale).toMatchObject({ vue: "formulaire", outils: false, feuille: null, message: null });
    expect(suite(liste, { type: "ouvrirFiche" })).toMatchObject({
      vue: "fiche",
      outils: false,
      feuille: null,
      message: { texte: "Import terminé." },
    });
  });

  it.each([
    [formulaireSale, false, true],
    [formulaireSale, true, false],
    [suite(formulaireSale, { type: "sale", sale: false }), false, false],
    [suite(liste, { type: "ouvrirFiche" }), false, false],
  ])("closing %#: held back for the dialog = %s", (etat, force, retenue) => {
    expect(fermetureRetenue(etat, force as boolean)).toBe(retenue);
  });

  it("closing goes back to the list with the dirty flag, the dialog and the edit gone, the message kept", () => {
    const ferme = suite(
      formulaireSale,
      { type: "protection", ouverte: true },
      { type: "informer", texte: "Enregistré.", erreur: false },
      { type: "fermerVue" },
    );
    expect(ferme).toMatchObject({ vue: "liste", sale: false, protection: false, edition: null });
    expect(ferme.message?.texte).toBe("Enregistré.");
  });

  it.each([
    ["a write kept offline", true, null],
    ["a save sent at once", undefined, "Enregistré."],
  ])("once the device's queue is sent, the message of %s goes, not another", (_cas, enAttente, reste) => {
    const informe = suite(liste, { type: "informer", texte: "Enregistré.", erreur: false, enAttente });
    expect(reduireEspace(informe, { type: "fileEnvoyee" }).message?.texte ?? null).toBe(reste);
  });

  it("a record gone from the rows closes its sheet, not the form", () => {
    expect(suite(liste, { type: "ouvrirFiche" }, { type: "ficheDisparue" }).vue).toBe("liste");
    expect(reduireEspace(formulaireSale, { type: "ficheDisparue" })).toBe(formulaireSale);
  });
});
