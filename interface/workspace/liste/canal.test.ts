import { beforeEach, describe, expect, it } from "vitest";
import { moduleParId } from "../../core/catalogue";
import { enregistrerFiche, lireTable, lireTombstones, supprimerFiches, type Fiche } from "../../core/stockage";
import { nouvelleBaseDeTest } from "../../core/essais/baseDeTest";
import { canalPrincipal, messageEchec } from "./canal";

const caisse = moduleParId("module5");
beforeEach(nouvelleBaseDeTest);

const nouvelle = (valeurs: Record<string, unknown>) => valeurs as Fiche;

describe("canal du principal", () => {
  it("lit les fiches du mode courant, les plus récentes d'abord", async () => {
    await enregistrerFiche(caisse.table, { id: "a" }, "u");
    await enregistrerFiche(caisse.table, { id: "f" }, "u", true);
    await enregistrerFiche(caisse.table, { id: "b" }, "u");
    expect((await canalPrincipal("u", false).lire(caisse)).map((f) => f.id)).toEqual(["b", "a"]);
    expect((await canalPrincipal("u", true).lire(caisse)).map((f) => f.id)).toEqual(["f"]);
  });

  it.each([
    { formation: false, tombstones: ["a"], restantes: ["f"] },
    { formation: true, tombstones: [], restantes: ["a"] },
  ])("supprime dans le mode courant (formation : $formation)", async ({ formation, tombstones, restantes }) => {
    await enregistrerFiche(caisse.table, { id: "a" }, "u");
    await enregistrerFiche(caisse.table, { id: "f" }, "u", true);
    const canal = canalPrincipal("u", formation);
    const ids = (await canal.lire(caisse)).map((f) => f.id);
    await canal.supprimer(caisse, ids);
    expect((await lireTable<Fiche>(caisse.table)).map((f) => f.id)).toEqual(restantes);
    expect((await lireTombstones()).map((t) => t.id)).toEqual(tombstones);
  });

  it("un numéro de pièce déjà pris avance jusqu'au premier libre ; une modification le garde", async () => {
    await enregistrerFiche(caisse.table, { id: "a", numero_piece: "CAI-2026-0417" }, "u");
    await enregistrerFiche(caisse.table, { id: "b", numero_piece: "CAI-2026-0418" }, "u");
    const canal = canalPrincipal("u", false);
    const creee = await canal.enregistrer(caisse, nouvelle({ numero_piece: "CAI-2026-0417", est_exemple: true }), null);
    expect(creee).toMatchObject({ ok: true, fiche: { numero_piece: "CAI-2026-0419", est_exemple: false } });
    const modifiee = await canal.enregistrer(caisse, nouvelle({ id: "b", numero_piece: "CAI-2026-0417" }), 1);
    expect(modifiee).toMatchObject({ ok: true, fiche: { numero_piece: "CAI-2026-0417" } });
  });

  it("un import crée des fiches nouvelles aux numéros distincts, même tirés dans la même milliseconde", async () => {
    await enregistrerFiche(caisse.table, { id: "a", numero_piece: "CAI-2026-0417" }, "u");
    const lignes = [1, 2, 3].map((n) => nouvelle({ numero_piece: "CAI-2026-0417", montant: n, est_exemple: false }));
    expect(await canalPrincipal("u", false).importer(caisse, lignes)).toEqual({ enregistrees: 3 });
    const fiches = await lireTable<Fiche>(caisse.table);
    expect(fiches.map((f) => f.numero_piece).sort()).toEqual([
      "CAI-2026-0417",
      "CAI-2026-0418",
      "CAI-2026-0419",
      "CAI-2026-0420",
    ]);
    expect(fiches.filter((f) => f.id !== "a").every((f) => f.version_enregistrement === 1)).toBe(true);
  });

  it.each([
    {
      cas: "modifiée ailleurs",
      avant: () => enregistrerFiche(caisse.table, { id: "a", libelle_operation: "x" }, "u"),
      message: "Conflit de version : cette fiche a été modifiée ailleurs.",
    },
    {
      cas: "supprimée ailleurs",
      avant: () => supprimerFiches(caisse.table, ["a"], "u"),
      message: "Enregistrement non appliqué.",
    },
  ])("une fiche $cas : échec avec son message, rien d'écrasé", async ({ avant, message }) => {
    await enregistrerFiche(caisse.table, { id: "a" }, "u");
    await avant();
    const resultat = await canalPrincipal("u", false).enregistrer(
      caisse,
      nouvelle({ id: "a", libelle_operation: "ici" }),
      1,
    );
    expect(resultat).toEqual({ ok: false, message });
    expect((await lireTable<Fiche>(caisse.table)).some((f) => f.libelle_operation === "ici")).toBe(false);
  });

  it.each([
    { erreur: new Error("Conflit."), attendu: "Conflit." },
    {
      erreur: new DOMException("Quota exceeded", "QuotaExceededError"),
      attendu: "Suppression impossible : Quota exceeded",
    },
    { erreur: "texte", attendu: "Suppression impossible : texte" },
  ])("message d'échec $attendu", ({ erreur, attendu }) => {
    expect(messageEchec("Suppression", erreur)).toBe(attendu);
  });
});
