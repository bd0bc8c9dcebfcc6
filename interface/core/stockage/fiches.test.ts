import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { ajouterJournal, lireJournal, verifierJournal } from "./journal";
import { nouvelleBaseDeTest } from "../essais/baseDeTest";
import { enregistrerFiche, MESSAGE_CONFLIT_VERSION, MESSAGE_NON_APPLIQUE, supprimerFiches } from "./fiches";
import { horloge } from "./horloge";
import { lireEnregistrement, lireTable } from "./lectures";
import { fusionnerTombstones, lireTombstones, MAX_TOMBSTONES } from "./tombstones";

const TABLE = "projets_freelance";
const UUID_V4 = /^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/;

beforeEach(nouvelleBaseDeTest);
afterEach(() => vi.restoreAllMocks());

/** Sets the store's clock to an ISO instant. */
function regler(iso: string): void {
  vi.spyOn(horloge, "maintenantMs").mockReturnValue(Date.parse(iso));
}

async function actions(): Promise<string[]> {
  return (await lireJournal()).map((e) => `${e.action} ${e.cible} ${e.details}`);
}

describe("enregistrerFiche", () => {
  it("crée une fiche avec ses métadonnées et journalise CREATION", async () => {
    regler("2026-11-24T09:15:02.417Z");
    const fiche = await enregistrerFiche(TABLE, { nom_client: "Clinique", est_exemple: false }, "awa");

    expect(fiche.id).toMatch(UUID_V4);
    expect(fiche.op_uuid).toMatch(UUID_V4);
    expect(fiche).toMatchObject({
      nom_client: "Clinique",
      version_enregistrement: 1,
      cree_le: "2026-11-24T09:15:02.417Z",
      modifie_le: "2026-11-24T09:15:02.417Z",
      est_exemple: false,
      est_formation: false,
    });
    expect(await lireEnregistrement(TABLE, fiche.id)).toEqual(fiche);
    expect(await actions()).toEqual([`CREATION ${TABLE}:${fiche.id} version=1`]);
    expect((await lireJournal())[0]!.utilisateur).toBe("awa");
  });

  it("fusionne sur la fiche stockée sans reprendre les métadonnées données", async () => {
    regler("2026-01-01T00:00:00.000Z");
    await enregistrerFiche(TABLE, { id: "f1", nom_client: "A", quantite: 2, extra: "garde" }, "u");
    await enregistrerFiche(TABLE, { id: "f1", quantite: 3 }, "u");
    regler("2026-02-01T00:00:00.000Z");
    const fiche = await enregistrerFiche(
      TABLE,
      {
        id: "f1",
        quantite: 4,
        version_enregistrement: 7,
        cree_le: "1999-01-01T00:00:00.000Z",
        modifie_le: "x",
        est_formation: true,
      },
      "u",
    );

    expect(fiche).toMatchObject({
      nom_client: "A",
      quantite: 4,
      extra: "garde",
      version_enregistrement: 3,
      cree_le: "2026-01-01T00:00:00.000Z",
      modifie_le: "2026-02-01T00:00:00.000Z",
      est_formation: false,
    });
    expect(await actions()).toEqual([
      `CREATION ${TABLE}:f1 version=1`,
      `MODIFICATION ${TABLE}:f1 version=2`,
      `MODIFICATION ${TABLE}:f1 version=3`,
    ]);
  });

  it("n'applique qu'une fois une écriture répétée (même op_uuid)", async () => {
    const premiere = await enregistrerFiche(TABLE, { id: "f1", op_uuid: "op-1", nom_client: "A" }, "u");
    const repetee = await enregistrerFiche(TABLE, { id: "f1", op_uuid: "op-1", nom_client: "B" }, "u");

    expect(repetee).toEqual(premiere);
    expect(await lireEnregistrement(TABLE, "f1")).toMatchObject({ nom_client: "A", version_enregistrement: 1 });
    expect(await lireJournal()).toHaveLength(1);
  });

  it("en formation : pas de ligne de journal, tombstones laissés", async () => {
    await supprimerFiches(TABLE, ["f1"], "u");
    const fiche = await enregistrerFiche(TABLE, { id: "f1", nom_client: "A" }, "u", true);

    expect(fiche.est_formation).toBe(true);
    expect(await lireTombstones()).toHaveLength(1);
    expect(await actions()).toEqual([`SUPPRESSION_GROUPEE ${TABLE} nb=1`]);
  });

  it("refuse une table qui n'est pas un registre", async () => {
    await expect(enregistrerFiche("comptes", { id: "x" }, "u")).rejects.toThrow("n'est pas un registre connu");
  });
});

describe("enregistrerFiche avec une version de base", () => {
  it.each([
    { cas: "version stockée égale à la base : appliqué", modifs: 0, supprimee: false, attendu: null },
    { cas: "fiche modifiée ailleurs entre-temps", modifs: 1, supprimee: false, attendu: MESSAGE_CONFLIT_VERSION },
    { cas: "fiche supprimée ailleurs entre-temps", modifs: 0, supprimee: true, attendu: MESSAGE_NON_APPLIQUE },
  ])("$cas", async ({ modifs, supprimee, attendu }) => {
    const base = await enregistrerFiche(TABLE, { id: "f1", nom_client: "A" }, "u");
    for (let i = 0; i < modifs; i++) await enregistrerFiche(TABLE, { id: "f1", nom_client: `ailleurs ${i}` }, "u");
    if (supprimee) await supprimerFiches(TABLE, ["f1"], "u");
    const avant = await actions();

    const essai = enregistrerFiche(TABLE, { id: "f1", nom_client: "ici" }, "u", false, base.version_enregistrement);
    if (attendu === null) {
      await expect(essai).resolves.toMatchObject({ nom_client: "ici", version_enregistrement: 2 });
    } else {
      await expect(essai).rejects.toThrow(attendu);
      expect(await actions()).toEqual(avant);
      expect((await lireEnregistrement<{ nom_client: string }>(TABLE, "f1"))?.nom_client).not.toBe("ici");
    }
  });

  it("une écriture répétée (même op_uuid) reste une répétition, pas un conflit", async () => {
    const fiche = await enregistrerFiche(TABLE, { id: "f1", op_uuid: "op-1", nom_client: "A" }, "u", false, null);
    await expect(
      enregistrerFiche(TABLE, { id: "f1", op_uuid: "op-1", nom_client: "A" }, "u", false, 0),
    ).resolves.toEqual(fiche);
  });
});

describe("supprimerFiches", () => {
  it("compte les identifiants donnés, présents ou non, avec un tombstone chacun", async () => {
    regler("2026-03-01T10:00:00.000Z");
    await enregistrerFiche(TABLE, { id: "f1" }, "u");
    expect(await supprimerFiches(TABLE, ["f1", "absent"], "awa")).toBe(2);

    expect(await lireTable(TABLE)).toEqual([]);
    expect(await lireTombstones()).toEqual([
      { table: TABLE, id: "f1", deleted_at: "2026-03-01T10:00:00.000Z", deleted_by: "awa" },
      { table: TABLE, id: "absent", deleted_at: "2026-03-01T10:00:00.000Z", deleted_by: "awa" },
    ]);
    expect((await actions()).at(-1)).toBe(`SUPPRESSION_GROUPEE ${TABLE} nb=2`);
  });

  it("une liste vide ne fait rien", async () => {
    expect(await supprimerFiches(TABLE, [], "u")).toBe(0);
    expect(await lireJournal()).toEqual([]);
  });

  it("supprimer deux fois garde un tombstone à sa première place, avec la date la plus récente", async () => {
    regler("2026-03-01T10:00:00.000Z");
    await supprimerFiches(TABLE, ["a", "b"], "u");
    regler("2026-03-02T10:00:00.000Z");
    await supprimerFiches(TABLE, ["a"], "v");

    expect((await lireTombstones()).map((t) => [t.id, t.deleted_at, t.deleted_by])).toEqual([
      ["a", "2026-03-02T10:00:00.000Z", "v"],
      ["b", "2026-03-01T10:00:00.000Z", "u"],
    ]);
  });

  it("au-delà de 2000 tombstones, le plus ancien tombe", async () => {
    const anciens = Array.from({ length: MAX_TOMBSTONES }, (_, i) => ({
      table: TABLE,
      id: `t${i}`,
      deleted_at: "",
      deleted_by: "",
    }));
    await fusionnerTombstones(anciens);
    await supprimerFiches(TABLE, ["nouveau"], "u");

    const liste = await lireTombstones();
    expect(liste).toHaveLength(MAX_TOMBSTONES);
    expect([liste[0]!.id, liste.at(-1)!.id]).toEqual(["t1", "nouveau"]);
  });

  it("réenregistrer une fiche supprimée la recrée en version 1 et retire son tombstone", async () => {
    await enregistrerFiche(TABLE, { id: "f1" }, "u");
    await enregistrerFiche(TABLE, { id: "f1", quantite: 2 }, "u");
    await supprimerFiches(TABLE, ["f1", "f2"], "u");
    const fiche = await enregistrerFiche(TABLE, { id: "f1" }, "u");

    expect(fiche.version_enregistrement).toBe(1);
    expect((await lireTombstones()).map((t) => t.id)).toEqual(["f2"]);
    expect((await actions()).at(-1)).toBe(`CREATION ${TABLE}:f1 version=1`);
  });
});

describe("supprimerFiches en mode formation", () => {
  it.each([
    { cas: "une fiche d'entraînement part", ids: ["f"], retirees: 1, restantes: ["r"] },
    { cas: "une fiche réelle reste", ids: ["r"], retirees: 0, restantes: ["f", "r"] },
    { cas: "mélange, absente et doublon", ids: ["f", "r", "absente", "f"], retirees: 1, restantes: ["r"] },
  ])("$cas, sans tombstone ni ligne de journal", async ({ ids, retirees, restantes }) => {
    await enregistrerFiche(TABLE, { id: "r" }, "u");
    await enregistrerFiche(TABLE, { id: "f" }, "u", true);
    const journal = await lireJournal();

    expect(await supprimerFiches(TABLE, ids, "u", true)).toBe(retirees);

    expect((await lireTable(TABLE)).map((f) => f.id).sort()).toEqual(restantes);
    expect(await lireTombstones()).toEqual([]);
    expect(await lireJournal()).toEqual(journal);
  });

  it("garde les tombstones réels à leur place", async () => {
    await supprimerFiches(TABLE, ["reelle"], "u");
    await enregistrerFiche(TABLE, { id: "f" }, "u", true);
    await supprimerFiches(TABLE, ["f"], "u", true);
    expect((await lireTombstones()).map((t) => t.id)).toEqual(["reelle"]);
  });
});

describe("transaction unique : un échec du journal ne laisse rien", () => {
  /** Every identifier drawn is the same, so the next journal append collides with the last entry. */
  async function journalQuiEchoue(): Promise<void> {
    vi.spyOn(crypto, "getRandomValues").mockImplementation((tableau: ArrayBufferView) => {
      new Uint8Array(tableau.buffer).fill(7);
      return tableau;
    });
    await ajouterJournal("u", "MAJ_PARAMETRES", "structure", "");
  }

  it("enregistrerFiche : ni la fiche, ni le retrait du tombstone, ni la ligne", async () => {
    await enregistrerFiche(TABLE, { id: "f1", nom_client: "avant" }, "u");
    await supprimerFiches(TABLE, ["f2"], "u");
    await journalQuiEchoue();
    const avant = await lireJournal();

    await expect(
      enregistrerFiche(TABLE, { id: "f1", op_uuid: "op-x", nom_client: "apres" }, "u"),
    ).rejects.toMatchObject({ name: "ConstraintError" });
    await expect(enregistrerFiche(TABLE, { id: "f2", op_uuid: "op-y" }, "u")).rejects.toThrow();

    expect(await lireTable(TABLE)).toEqual([
      expect.objectContaining({ id: "f1", nom_client: "avant", version_enregistrement: 1 }),
    ]);
    expect((await lireTombstones()).map((t) => t.id)).toEqual(["f2"]);
    expect(await lireJournal()).toEqual(avant);
    expect((await verifierJournal()).intact).toBe(true);
  });

  it("supprimerFiches : ni la suppression, ni le tombstone, ni la ligne", async () => {
    await enregistrerFiche(TABLE, { id: "f1" }, "u");
    await journalQuiEchoue();
    const avant = await lireJournal();

    await expect(supprimerFiches(TABLE, ["f1"], "u")).rejects.toMatchObject({ name: "ConstraintError" });

    expect((await lireTable(TABLE)).map((f) => f.id)).toEqual(["f1"]);
    expect(await lireTombstones()).toEqual([]);
    expect(await lireJournal()).toEqual(avant);
  });

  it("une valeur impossible à stocker annule aussi tout", async () => {
    await supprimerFiches(TABLE, ["f1"], "u");
    await expect(enregistrerFiche(TABLE, { id: "f1", rappel: () => 1 }, "u")).rejects.toMatchObject({
      name: "DataCloneError",
    });
    expect(await lireTable(TABLE)).toEqual([]);
    expect(await lireTombstones()).toHaveLength(1);
    expect(await lireJournal()).toHaveLength(1);
  });
});
