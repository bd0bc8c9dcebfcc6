import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { comparerOrdreJournal, premiereRupture, verifierMaillons, type Maillon } from "./chaineJournal";
import { empreinteSha256, empreinteSha256Synchrone } from "./empreinte";
import {
  EMPREINTE_INITIALE,
  ajouterJournal,
  empreinteEntree,
  lireDernieresEntreesJournal,
  lireJournal,
  parcourirJournal,
  verifierChaine,
  verifierJournal,
  type EntreeJournal,
} from "./journal";
import { ouvrirBase } from "./stockage/base";
import { horloge as horlogeStockage } from "./stockage/horloge";
import { nouvelleBaseDeTest } from "./essais/baseDeTest";

beforeEach(nouvelleBaseDeTest);
afterEach(() => vi.restoreAllMocks());

async function journalDe(nombre: number): Promise<EntreeJournal[]> {
  for (let i = 0; i < nombre; i++) await ajouterJournal("proprietaire", "MAJ_PARAMETRES", "structure", `n=${i}`);
  return lireJournal();
}

describe("empreinteSha256", () => {
  it.each([
    ["abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"],
    ["Été — 5 000 FCFA", "a909a114807caf58974395494f4a00880c6adb11c98c62829e19188cedeae6a4"],
  ])("%s (UTF-8) par WebCrypto et en synchrone", async (texte, attendu) => {
    expect(empreinteSha256Synchrone(texte)).toBe(attendu);
    expect(await empreinteSha256(texte)).toBe(attendu);
  });

  it("garde le séparateur final quand les détails sont vides", () => {
    const entree = {
      hash_precedent: EMPREINTE_INITIALE,
      horodatage: "2026-11-24T09:15:02.417Z",
      utilisateur: "proprietaire",
      action: "INITIALISATION",
      cible: "appareil_maitre",
      details: "",
    };
    expect(empreinteEntree(entree)).toBe("1a99335cf56d8cbb228286158006b5dc6ae9e83ef895e7dc9b9f427fa7a708cb");
  });
});

describe("ajouterJournal", () => {
  it("chaîne chaque entrée à la précédente, la première à 64 zéros", async () => {
    const entrees = await journalDe(3);
    expect(entrees.map((e) => e.details)).toEqual(["n=0", "n=1", "n=2"]);
    expect(entrees[0]!.hash_precedent).toBe(EMPREINTE_INITIALE);
    expect(entrees[1]!.hash_precedent).toBe(entrees[0]!.hash_courant);
    expect(entrees[2]!.hash_precedent).toBe(entrees[1]!.hash_courant);
    expect(entrees[0]!.id).toMatch(/^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/);
    expect(entrees[0]!.horodatage).toMatch(/^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z$/);
    expect((await lireDernieresEntreesJournal(2)).map((e) => e.details)).toEqual(["n=2", "n=1"]);
  });

  it.each([
    ["dans la même milliseconde", [1_800_000_000_000, 1_800_000_000_000, 1_800_000_000_000, 1_800_000_000_000]],
    ["quand l'horloge recule", [1_800_000_005_000, 1_800_000_000_000, 1_799_999_000_000, 1_800_000_005_001]],
  ])("relit les entrées dans l'ordre d'écriture %s", async (_cas, instants) => {
    const horloge = vi.spyOn(horlogeStockage, "maintenantMs");
    for (const instant of instants) horloge.mockReturnValueOnce(instant);
    const entrees = await journalDe(instants.length);

    expect(entrees.map((e) => e.details)).toEqual(instants.map((_, i) => `n=${i}`));
    const temps = entrees.map((e) => Date.parse(e.horodatage));
    for (let i = 1; i < temps.length; i++) expect(temps[i]).toBeGreaterThan(temps[i - 1]!);
    expect(await verifierJournal()).toEqual({ intact: true, total: instants.length });
  });

  it("sérialise des ajouts lancés ensemble", async () => {
    vi.spyOn(horlogeStockage, "maintenantMs").mockReturnValue(1_800_000_000_000);
    await Promise.all(
      Array.from({ length: 8 }, (_, i) => ajouterJournal("u", "MAJ_PARAMETRES", "structure", `n=${i}`)),
    );
    const entrees = await lireJournal();
    expect(entrees.map((e) => e.details)).toEqual(Array.from({ length: 8 }, (_, i) => `n=${i}`));
    expect(await verifierJournal()).toEqual({ intact: true, total: 8 });
  });
});

describe("verifierJournal", () => {
  it("un journal vide est intact", async () => {
    expect(await verifierJournal()).toEqual({ intact: true, total: 0 });
  });

  it.each<[string, (base: Awaited<ReturnType<typeof ouvrirBase>>, e: EntreeJournal[]) => Promise<unknown>, object]>([
    [
      "détails modifiés de l'entrée 2",
      (base, e) => base.put("journal", { ...e[2], details: "n=99" }),
      { intact: false, total: 5, anomalieIndex: 2 },
    ],
    [
      "première entrée modifiée",
      (base, e) => base.put("journal", { ...e[0], utilisateur: "intrus" }),
      { intact: false, total: 5, anomalieIndex: 0 },
    ],
    [
      "entrée 1 supprimée",
      (base, e) => base.delete("journal", e[1]!.id),
      { intact: false, total: 4, anomalieIndex: 1 },
    ],
    ["dernière entrée supprimée", (base, e) => base.delete("journal", e[4]!.id), { intact: true, total: 4 }],
    [
      "entrée insérée avec une empreinte cohérente mais un mauvais prédécesseur",
      (base, e) => {
        const inseree = {
          id: "insere",
          horodatage: new Date(Date.parse(e[2]!.horodatage) + 5).toISOString(),
          utilisateur: "intrus",
          action: "MODIFICATION",
          cible: "x",
          details: "",
          hash_precedent: e[0]!.hash_courant,
        };
        return base.put("journal", { ...inseree, hash_courant: empreinteEntree(inseree) });
      },
      { intact: false, total: 6, anomalieIndex: 3 },
    ],
  ])("%s", async (_cas, alterer, attendu) => {
    const horloge = vi.spyOn(horlogeStockage, "maintenantMs");
    for (let i = 0; i < 5; i++) horloge.mockReturnValueOnce(1_800_000_000_000 + 10 * i);
    const entrees = await journalDe(5);
    await alterer(await ouvrirBase(), entrees);
    expect(await verifierJournal()).toEqual(attendu);
  });
});

describe("lecture par lots", () => {
  /** Entries stored directly, several sharing a stamp, as a base written elsewhere could hold. */
  async function journalAvecEgalites(): Promise<EntreeJournal[]> {
    const base = await ouvrirBase();
    const stamps = ["A", "A", "A", "B", "B", "C", "D", "D", "D", "D"].map(
      (l) => `2026-01-01T00:00:00.00${"ABCD".indexOf(l)}Z`,
    );
    let precedent = EMPREINTE_INITIALE;
    for (const [i, horodatage] of stamps.entries()) {
      const contenu = {
        hash_precedent: precedent,
        horodatage,
        utilisateur: "u",
        action: "A",
        cible: "c",
        details: `${i}`,
      };
      const entree = { id: `id-${(i * 7) % 10}`, ...contenu, hash_courant: empreinteEntree(contenu) };
      await base.put("journal", entree);
      precedent = entree.hash_courant;
    }
    return lireJournal();
  }

  it.each([1, 2, 3, 4, 100])(
    "par lots de %i, chaque entrée est rendue une fois, dans l'ordre des clés",
    async (taille) => {
      const attendu = await journalAvecEgalites();
      const rendus: string[] = [];
      await parcourirJournal(taille, (lot) => {
        expect(lot.length).toBeLessThanOrEqual(taille);
        rendus.push(...lot.map((e) => e.id));
      });
      expect(rendus).toEqual(attendu.map((e) => e.id).sort());
    },
  );

  it.each([1, 2, 3, 4, 100])(
    "par lots de %i, la vérification suit l'ordre de l'index, égalités comprises",
    async (taille) => {
      // Written in an order that is neither the key order nor, within a stamp, the index order.
      const dansLOrdreDeLIndex = verifierChaine(await journalAvecEgalites());
      expect(dansLOrdreDeLIndex).toMatchObject({ intact: false, total: 10 });
      expect(await verifierJournal(taille)).toEqual(dansLOrdreDeLIndex);
    },
  );

  it.each([1, 3, 5000])(
    "la vérification par lots de %i donne le même résultat que sur la liste entière",
    async (taille) => {
      const horloge = vi.spyOn(horlogeStockage, "maintenantMs");
      for (let i = 0; i < 7; i++) horloge.mockReturnValueOnce(1_800_000_000_000 + 10 * i);
      const entrees = await journalDe(7);
      expect(await verifierJournal(taille)).toEqual({ intact: true, total: 7 });
      await (await ouvrirBase()).put("journal", { ...entrees[4], cible: "autre" });
      expect(await verifierJournal(taille)).toEqual({ intact: false, total: 7, anomalieIndex: 4 });
    },
  );

  /** A valid chain of 7 entries whose ids run against their stamps, so key order is the reverse of stamp order. */
  async function journalAReboursDesCles(): Promise<EntreeJournal[]> {
    const base = await ouvrirBase();
    let precedent = EMPREINTE_INITIALE;
    const entrees: EntreeJournal[] = [];
    for (let i = 0; i < 7; i++) {
      const contenu = {
        hash_precedent: precedent,
        horodatage: new Date(1_800_000_000_000 + i).toISOString(),
        utilisateur: "u",
        action: "A",
        cible: "c",
        details: `${i}`,
      };
      const entree = { id: `id-${9 - i}`, ...contenu, hash_courant: empreinteEntree(contenu) };
      await base.put("journal", entree);
      entrees.push(entree);
      precedent = entree.hash_courant;
    }
    return entrees;
  }

  it.each<[string, (e: EntreeJournal[]) => object | null, object]>([
    ["intact", () => null, { intact: true, total: 7 }],
    ["première entrée modifiée", (e) => ({ ...e[0], details: "x" }), { intact: false, total: 7, anomalieIndex: 0 }],
    ["entrée 4 modifiée", (e) => ({ ...e[4], cible: "x" }), { intact: false, total: 7, anomalieIndex: 4 }],
    ["dernière entrée modifiée", (e) => ({ ...e[6], utilisateur: "x" }), { intact: false, total: 7, anomalieIndex: 6 }],
    [
      "horodatage de l'entrée 3 qui n'est plus un texte",
      (e) => ({ ...e[3], horodatage: 5 }),
      { intact: false, total: 7, anomalieIndex: 0 },
    ],
  ])(
    "lu dans l'ordre des clés, le journal est vérifié dans l'ordre des horodatages : %s",
    async (_cas, alteration, attendu) => {
      const entrees = await journalAReboursDesCles();
      const modifiee = alteration(entrees);
      if (modifiee) await (await ouvrirBase()).put("journal", modifiee);
      for (const taille of [1, 2, 3, 7, 5000]) expect(await verifierJournal(taille)).toEqual(attendu);
    },
  );

  it("reports its progress after each lot, against the journal's size", async () => {
    await journalDe(7);
    const progres: [number, number][] = [];
    await verifierJournal(3, (verifiees, total) => progres.push([verifiees, total]));
    expect(progres).toEqual([
      [3, 7],
      [6, 7],
      [7, 7],
    ]);
  });
});

describe("verifierMaillons", () => {
  /** Links of a chain of `n`, then one random change: the cases an intact chain's shortcut must not take. */
  function maillonsAleatoires(hasard: () => number): Maillon[] {
    const n = Math.floor(hasard() * 6);
    const maillons: Maillon[] = [];
    for (let i = 0; i < n; i++) {
      maillons.push({
        id: `id-${Math.floor(hasard() * 4)}`,
        horodatage: `2026-01-01T00:00:00.00${i}Z`,
        hash_precedent: i === 0 ? EMPREINTE_INITIALE : `h${i - 1}`,
        hash_courant: `h${i}`,
        empreinteJuste: true,
      });
    }
    const m = maillons[Math.floor(hasard() * n)];
    const autre = maillons[Math.floor(hasard() * n)];
    const changements = [
      () => undefined,
      () => m && autre && ([m.horodatage, autre.horodatage] = [autre.horodatage, m.horodatage]),
      () => m && autre && (m.horodatage = autre.horodatage),
      () => m && autre && (m.hash_precedent = autre.hash_precedent),
      () => m && autre && (m.hash_courant = autre.hash_courant),
      () => m && autre && (m.hash_precedent = autre.hash_courant),
      () => m && (m.empreinteJuste = false),
      () => m && maillons.push({ ...m, id: `${m.id}-copie` }),
      () => m && maillons.splice(maillons.indexOf(m), 1),
    ];
    changements[Math.floor(hasard() * changements.length)]!();
    // Gathered in any order, as lots read in key order give them.
    return maillons.sort(() => hasard() - 0.5);
  }

  it("donne le verdict du parcours dans l'ordre des horodatages, chaîne intacte ou non", () => {
    let graine = 7;
    const hasard = () => (graine = (graine * 1_103_515_245 + 12_345) % 2 ** 31) / 2 ** 31;
    for (let essai = 0; essai < 2000; essai++) {
      const maillons = maillonsAleatoires(hasard);
      const rupture = premiereRupture([...maillons].sort(comparerOrdreJournal), EMPREINTE_INITIALE);
      const attendu =
        rupture < 0
          ? { intact: true, total: maillons.length }
          : { intact: false, total: maillons.length, anomalieIndex: rupture };
      expect(verifierMaillons(maillons), JSON.stringify(maillons)).toEqual(attendu);
    }
  });
});
