import { beforeEach, describe, expect, it, vi } from "vitest";
import { horloge } from "./horloge";
import { lireJournal } from "./journal";
import { nouvelleBaseDeTest } from "../essais/baseDeTest";
import { enregistrerFiche } from "./fiches";
import { CLE_COMPTES_FORMATION, compterFiches } from "./comptesFormation";
import { ecrireMeta, lireMeta, lireTable } from "./lectures";
import { appliquerTombstones, fusionnerTombstones, lireTombstones, CLE_TOMBSTONES } from "./tombstones";

beforeEach(nouvelleBaseDeTest);

const t = (table: string, id: string, deleted_at = "2026-01-01T00:00:00.000Z") => ({
  table,
  id,
  deleted_at,
  deleted_by: "u",
});

describe("lireTombstones", () => {
  it.each([
    ["absente", undefined],
    ["pas une liste", { a: 1 }],
    ["texte", "[]"],
  ])("une valeur %s se lit vide", async (_cas, valeur) => {
    if (valeur !== undefined) await ecrireMeta(CLE_TOMBSTONES, valeur);
    expect(await lireTombstones()).toEqual([]);
  });

  it("écarte les éléments mal formés", async () => {
    await ecrireMeta(CLE_TOMBSTONES, [null, { table: "x" }, t("projets_freelance", "a"), 5]);
    expect(await lireTombstones()).toEqual([t("projets_freelance", "a")]);
  });
});

describe("fusionnerTombstones", () => {
  it("garde l'ordre local, remplace en place, ajoute les nouveaux à la fin", async () => {
    await fusionnerTombstones([t("p", "a"), t("p", "b")]);
    const fusion = await fusionnerTombstones([t("p", "c"), t("p", "a", "2026-02-01T00:00:00.000Z"), t("q", "b")]);

    expect(fusion.map((x) => `${x.table}|${x.id}|${x.deleted_at.slice(5, 7)}`)).toEqual([
      "p|a|02",
      "p|b|01",
      "p|c|01",
      "q|b|01",
    ]);
    expect(await lireTombstones()).toEqual(fusion);
  });
});

describe("appliquerTombstones", () => {
  // The records are saved before the deletions the tests receive.
  beforeEach(() => {
    vi.spyOn(horloge, "maintenantMs").mockReturnValue(Date.parse("2025-12-01T00:00:00.000Z"));
    return () => vi.restoreAllMocks();
  });

  it.each([
    ["supprimée ailleurs après la dernière modification d'ici : supprimée", "2026-01-01T00:00:00.000Z", true],
    ["supprimée ailleurs au même instant : supprimée", "2025-12-01T00:00:00.000Z", true],
    ["modifiée ici après la suppression : gardée, à arbitrer", "2025-11-30T00:00:00.000Z", false],
    ["suppression sans date lisible : gardée, à arbitrer", "hier", false],
  ])("%s", async (_cas, deletedAt, supprimee) => {
    await enregistrerFiche("projets_freelance", { id: "a" }, "u");
    const resultat = await appliquerTombstones([t("projets_freelance", "a", deletedAt)], "sync");
    expect(resultat.supprimees).toBe(supprimee ? 1 : 0);
    expect(resultat.plusAnciennes.map((p) => p.fiche.id)).toEqual(supprimee ? [] : ["a"]);
    expect((await lireTable("projets_freelance")).map((f) => f.id)).toEqual(supprimee ? [] : ["a"]);
    // The deletion is kept only once applied: a later choice to delete writes its own.
    expect((await lireTombstones()).map((x) => x.id)).toEqual(supprimee ? ["a"] : []);
  });

  it("supprime les fiches nommées, ne fusionne que les tombstones bien formées des registres et journalise", async () => {
    await enregistrerFiche("projets_freelance", { id: "a" }, "u");
    await enregistrerFiche("clients_pme_dev", { id: "b" }, "u");
    const recus = [
      t("projets_freelance", "a"),
      t("comptes", "b"),
      t("clients_pme_dev", ""),
      { table: "clients_pme_dev", id: "b", deleted_at: 5, deleted_by: "u" },
      "n'importe quoi",
      t("clients_pme_dev", "absent"),
      t("projets_freelance", "a", "2026-03-01T00:00:00.000Z"),
    ];

    expect(await appliquerTombstones(recus, "sync")).toEqual({ supprimees: 1, plusAnciennes: [] });
    expect(await lireTable("projets_freelance")).toEqual([]);
    expect((await lireTable("clients_pme_dev")).map((f) => f.id)).toEqual(["b"]);
    expect(await lireTombstones()).toEqual([
      t("projets_freelance", "a", "2026-03-01T00:00:00.000Z"),
      t("clients_pme_dev", "absent"),
    ]);
    const derniere = (await lireJournal()).at(-1)!;
    expect([derniere.utilisateur, derniere.action, derniere.cible, derniere.details]).toEqual([
      "sync",
      "SYNC_TOMBSTONES",
      "sync_locale",
      "nb=1",
    ]);
  });

  it("tient les comptes de formation quand une fiche d'entraînement est supprimée", async () => {
    await enregistrerFiche("projets_freelance", { id: "a" }, "u", true);
    await enregistrerFiche("projets_freelance", { id: "b" }, "u");
    expect(await compterFiches()).toMatchObject({ module1: 1 });

    expect((await appliquerTombstones([t("projets_freelance", "a")], "u")).supprimees).toBe(1);
    expect(await compterFiches()).toMatchObject({ module1: 1 });
    expect(await lireMeta(CLE_COMPTES_FORMATION)).toMatchObject({ projets_freelance: 0 });
  });

  it("sans suppression, pas de ligne ; liste vide, rien du tout", async () => {
    expect((await appliquerTombstones([t("projets_freelance", "absent")], "u")).supprimees).toBe(0);
    expect((await appliquerTombstones([], "u")).supprimees).toBe(0);
    expect(await lireJournal()).toEqual([]);
    expect(await lireTombstones()).toHaveLength(1);
  });
});
