import { describe, expect, it } from "vitest";
import type { ApiWifi, ReponseEcriture, ReponseLecture } from "./api";
import { ClientWifi } from "./clientWifi";
import type { ConflitWifi, FileConflits } from "./contratClient";
import { fauxMagasin } from "../../ui/essais/fauxMagasin";
import { CLE_FILE_HORS_LIGNE, FileHorsLigne } from "./fileHorsLigne";
import type { MutationWifi } from "./mutation";

type Serveur = (m: MutationWifi, force: boolean) => ReponseEcriture;

/** A principal reached through a network the test can cut. */
function monter(serveur: Serveur = () => ({ ok: true }), snapshot: ReponseLecture = { ok: true, tables: {} }) {
  const envoyees: { m: MutationWifi; force: boolean }[] = [];
  const reseau = { coupe: false };
  const api = {
    lireSnapshotWifi: async () => (reseau.coupe ? { ok: false, erreur: "réseau" } : snapshot),
    posterMutation: async (_t: string, m: MutationWifi, force: boolean) => {
      if (reseau.coupe) return { ok: false, horsLigne: true };
      envoyees.push({ m, force });
      return serveur(m, force);
    },
    deconnecterWifi: async () => undefined,
  } as unknown as ApiWifi;
  const conflits: ConflitWifi[] = [];
  const fileConflits: FileConflits = {
    ajouter: (c) => conflits.push(c),
    enAttente: (table, id) => conflits.some((c) => c.table === table && c.id === id),
  };
  const magasin = fauxMagasin();
  const file = new FileHorsLigne(magasin);
  const nouveauClient = (identifiant = "awa") => {
    const client = new ClientWifi({ api, file, conflits: fileConflits, jetons: magasin });
    client.adopterConnexion(`jeton-${identifiant}`, { identifiant }, {});
    return client;
  };
  return { client: nouveauClient(), nouveauClient, envoyees, reseau, conflits, file, magasin };
}

const maj = (id: string, extra: Record<string, unknown> = {}) =>
  ({ type: "upsert", table: "projets_freelance", record: { id, ...extra } }) as const;
const suppr = (id: string) => ({ type: "delete", table: "projets_freelance", record: { id } }) as const;
const ids = (envoyees: { m: MutationWifi }[]) => envoyees.map((e) => `${e.m.type}:${e.m.record?.id ?? e.m.id}`);

describe("file hors ligne", () => {
  it("garde trois écritures dans l'ordre, les montre, et les rejoue dans l'ordre au retour du réseau", async () => {
    const { client, envoyees, reseau } = monter();
    reseau.coupe = true;
    for (const id of ["a", "b", "c"]) expect((await client.envoyerMutationExterne(maj(id))).horsLigne).toBe(true);
    expect(client.etat.enAttente).toBe(3);
    expect(client.etat.tables.projets_freelance!.map((f) => f.id)).toEqual(["c", "b", "a"]);

    reseau.coupe = false;
    await client.echanger();
    expect(ids(envoyees)).toEqual(["upsert:a", "upsert:b", "upsert:c"]);
    expect(client.etat.enAttente).toBe(0);
  });

  it("une coupure au milieu du rejeu laisse en file l'écriture en cours et les suivantes", async () => {
    const ctx = monter((m) => {
      if (m.record?.id === "a") ctx.reseau.coupe = true;
      return { ok: true };
    });
    ctx.reseau.coupe = true;
    for (const id of ["a", "b", "c"]) await ctx.client.envoyerMutationExterne(maj(id));
    ctx.reseau.coupe = false;
    await ctx.client.viderFileHorsLigne();
    expect(ctx.file.toutes().map((m) => m.record?.id)).toEqual(["b", "c"]);
  });

  it("une écriture faite pendant que la file attend passe derrière elle : une suppression ne ressuscite rien", async () => {
    const { client, envoyees, reseau } = monter();
    reseau.coupe = true;
    await client.envoyerMutationExterne(maj("a"));
    reseau.coupe = false;
    expect((await client.envoyerMutationExterne(suppr("a"))).ok).toBe(true);
    expect(ids(envoyees)).toEqual(["upsert:a", "delete:a"]);
  });

  it("une suppression porte toujours une opération nouvelle", async () => {
    const { client, envoyees } = monter();
    await client.envoyerMutationExterne({
      type: "delete",
      table: "projets_freelance",
      record: { id: "a", op_uuid: "op-de-la-fiche" },
    });
    expect(envoyees[0]!.m.op_uuid).not.toBe("op-de-la-fiche");
  });

  it("n'est rejouée que sous la session de la personne qui l'a faite", async () => {
    const { client, nouveauClient, envoyees, reseau, file } = monter();
    reseau.coupe = true;
    await client.envoyerMutationExterne(maj("de-awa"));
    await client.deconnecter();
    reseau.coupe = false;

    const moussa = nouveauClient("moussa");
    await moussa.envoyerMutationExterne(maj("de-moussa"));
    await moussa.viderFileHorsLigne();
    expect(ids(envoyees)).toEqual(["upsert:de-moussa"]);
    expect(file.toutes().map((m) => m.identifiant)).toEqual(["awa"]);

    await nouveauClient("awa").viderFileHorsLigne();
    expect(ids(envoyees)).toEqual(["upsert:de-moussa", "upsert:de-awa"]);
  });

  it("ne retire que les écritures envoyées : celles ajoutées pendant le rejeu (autre onglet) restent", async () => {
    const ctx = monter((m) => {
      if (m.record?.id === "a")
        ctx.file.ajouter({ ...m, op_uuid: "autre-onglet", record: { id: "z" }, identifiant: "awa" });
      return { ok: true };
    });
    ctx.reseau.coupe = true;
    await ctx.client.envoyerMutationExterne(maj("a"));
    ctx.reseau.coupe = false;
    await ctx.client.viderFileHorsLigne();
    expect(ctx.file.toutes().map((m) => m.op_uuid)).toEqual(["autre-onglet"]);
  });

  it("un refus de l'appareil maître retire l'écriture et dit pourquoi ; une session révoquée laisse la file en place", async () => {
    const refus = "Fiche refusée : le champ « Montant » doit contenir un nombre.";
    const ctx = monter((m) => (m.record?.id === "refusee" ? { ok: false, erreur: refus } : { ok: true }));
    ctx.reseau.coupe = true;
    await ctx.client.envoyerMutationExterne(maj("refusee"));
    await ctx.client.envoyerMutationExterne(maj("b"));
    ctx.reseau.coupe = false;
    expect(ctx.client.etat.message).toBe("");
    await ctx.client.viderFileHorsLigne();
    expect(ctx.file.toutes()).toEqual([]);
    expect(ctx.client.etat.message).toBe(`Opération en attente refusée par l'appareil maître : ${refus}`);

    const revoque = monter(() => ({ ok: false, revoque: true, erreur: "Session révoquée." }));
    revoque.reseau.coupe = true;
    await revoque.client.envoyerMutationExterne(maj("a"));
    revoque.reseau.coupe = false;
    await revoque.client.viderFileHorsLigne();
    expect(revoque.client.etat.token).toBeNull();
    expect(revoque.client.etat.message).toBe("Session révoquée.");
    expect(JSON.parse(revoque.magasin.getItem(CLE_FILE_HORS_LIGNE)!)).toHaveLength(1);
  });
});

describe("déconnexion volontaire", () => {
  it("envoie d'abord la file ; sans réseau, ne déconnecte pas et dit combien restent ; abandonner ne retire que les siennes", async () => {
    const { client, nouveauClient, reseau, file, envoyees } = monter();
    reseau.coupe = true;
    await nouveauClient("moussa").envoyerMutationExterne(maj("m"));
    for (const id of ["a", "b"]) await client.envoyerMutationExterne(maj(id));

    expect(await client.deconnexionVolontaire()).toBe(2);
    expect(client.etat.token).not.toBeNull();
    expect(file.de("awa")).toHaveLength(2);

    expect(await client.deconnexionVolontaire(true)).toBe(0);
    expect(client.etat.token).toBeNull();
    expect(file.toutes().map((m) => m.identifiant)).toEqual(["moussa"]);
    expect(envoyees).toEqual([]);
  });

  it("le réseau revenu, la file part avant la déconnexion", async () => {
    const { client, reseau, file, envoyees } = monter();
    reseau.coupe = true;
    await client.envoyerMutationExterne(maj("a"));
    reseau.coupe = false;
    expect(await client.deconnexionVolontaire()).toBe(0);
    expect(ids(envoyees)).toEqual(["upsert:a"]);
    expect(file.toutes()).toEqual([]);
    expect(client.etat.token).toBeNull();
  });
});

describe("conflits", () => {
  const serveurEnConflit: Serveur = (m, force) =>
    m.record?.id === "x" && !force
      ? { ok: false, conflit: true, current: { id: "x", titre: "Maître", version_enregistrement: 4 } }
      : { ok: true, record: { ...m.record, version_enregistrement: 5 } };

  it("les écritures suivantes de la fiche en conflit attendent le choix ; les autres passent", async () => {
    const { client, envoyees, reseau, conflits, file } = monter(serveurEnConflit);
    reseau.coupe = true;
    await client.envoyerMutationExterne(maj("x", { titre: "v1" }));
    await client.envoyerMutationExterne(maj("x", { titre: "v2" }));
    await client.envoyerMutationExterne(maj("y"));
    reseau.coupe = false;
    await client.viderFileHorsLigne();

    expect(conflits).toHaveLength(1);
    expect(ids(envoyees)).toEqual(["upsert:x", "upsert:y"]);
    expect(file.toutes().map((m) => m.record?.titre)).toEqual(["v2"]);

    await client.resoudreConflit(conflits[0]!, "local");
    expect(envoyees.at(-1)).toMatchObject({ force: true, m: { base_version: 4, record: { titre: "v1" } } });
    expect(file.toutes()[0]).toMatchObject({ base_version: 5, record: { titre: "v2" } });
  });

  it("prendre la version distante abandonne les écritures en attente de la fiche ; reporter remet l'écriture en tête", async () => {
    const { client, reseau, conflits, file } = monter(serveurEnConflit);
    reseau.coupe = true;
    await client.envoyerMutationExterne(maj("x", { titre: "v1" }));
    await client.envoyerMutationExterne(maj("x", { titre: "v2" }));
    await client.envoyerMutationExterne(maj("z"));
    reseau.coupe = false;
    await client.viderFileHorsLigne();

    client.reporterConflit(conflits[0]!);
    expect(file.toutes().map((m) => m.record?.titre ?? m.record?.id)).toEqual(["v1", "v2"]);

    await client.resoudreConflit(conflits[0]!, "distant");
    expect(file.toutes().map((m) => m.record?.titre)).toEqual([]);
  });
});

describe("conflit sur une fiche supprimée chez le maître", () => {
  const serveurSansLaFiche: Serveur = (m, force) =>
    m.record?.id === "x" && !force && m.base_version !== undefined
      ? { ok: false, conflit: true, supprime: true }
      : { ok: true, record: { ...m.record, version_enregistrement: 1 } };

  it.each([
    ["restaurer renvoie la fiche, forcée, sans version de base", "local", [{ force: true, base: undefined }]],
    ["garder la suppression n'envoie rien", "distant", []],
  ] as const)("%s", async (_cas, choix, renvois) => {
    const { client, envoyees, conflits } = monter(serveurSansLaFiche);
    const envoi = await client.envoyerMutationExterne(maj("x", { titre: "Téléphone", base_version: 3 }));

    expect(envoi).toMatchObject({ ok: false, conflit: true });
    expect(conflits).toEqual([expect.objectContaining({ id: "x", supprime: "distant", distant: { id: "x" } })]);
    await client.resoudreConflit(conflits[0]!, choix);
    expect(envoyees.slice(1).map((e) => ({ force: e.force, base: e.m.base_version }))).toEqual(renvois);
  });
});

describe("lecture du snapshot", () => {
  it("un snapshot confirmé inchangé n'est ni réadopté ni redessiné ; une révocation renvoie à l'écran de connexion", async () => {
    const ctx = monter(undefined, { ok: true, tables: { projets_freelance: [{ id: "p" }] }, etiquette: "e1" } as never);
    await ctx.client.rafraichirSnapshot();
    const etat = ctx.client.etat;
    const vus: boolean[] = [];
    ctx.client.abonner((e) => vus.push(e.enLigne));
    (ctx as unknown as { client: ClientWifi }).client["api"].lireSnapshotWifi = async () => ({
      ok: true,
      inchange: true,
    });
    await ctx.client.rafraichirSnapshot();
    expect(ctx.client.etat).toBe(etat);
    expect(vus).toEqual([]);

    // Out of reach, then confirmed again: both are shown.
    ctx.client["api"].lireSnapshotWifi = async () => ({ ok: false, erreur: "réseau" });
    await ctx.client.rafraichirSnapshot();
    ctx.client["api"].lireSnapshotWifi = async () => ({ ok: true, inchange: true });
    await ctx.client.rafraichirSnapshot();
    expect(vus).toEqual([false, true]);
    expect(ctx.client.etat.revision).toBe(etat.revision);

    ctx.client["api"].lireSnapshotWifi = async () => ({ ok: false, revoque: true, erreur: "Session révoquée." });
    await ctx.client.rafraichirSnapshot();
    expect(ctx.client.etat).toMatchObject({ token: null, compte: null, message: "Session révoquée." });
  });

  it("lit ensuite ce qui a changé depuis son curseur, file laissée par-dessus ; une déconnexion l'oublie", async () => {
    const ctx = monter();
    const demandes: (string | null)[] = [];
    const reponses: ReponseLecture[] = [
      { ok: true, tables: { projets_freelance: [{ id: "a" }], clients_pme_dev: [{ id: "c" }] }, curseur: "i.5" },
      { ok: true, changements: { modifies: { projets_freelance: [{ id: "b" }] } }, curseur: "i.7" },
      { ok: true, tables: { projets_freelance: [] }, curseur: "i.9" },
    ];
    ctx.client["api"].lireSnapshotWifi = async (_t: string, _e: string | null, curseur: string | null = null) => {
      demandes.push(curseur);
      return reponses.shift()!;
    };
    await ctx.client.rafraichirSnapshot();
    const clients = ctx.client.etat.tables.clients_pme_dev;
    ctx.reseau.coupe = true;
    await ctx.client.envoyerMutationExterne(maj("q"));
    ctx.reseau.coupe = false;

    await ctx.client.rafraichirSnapshot();
    expect(ctx.client.etat.tables.projets_freelance!.map((f) => f.id)).toEqual(["q", "a", "b"]);
    expect(ctx.client.etat.tables.clients_pme_dev).toBe(clients);

    await ctx.client.deconnecter();
    ctx.client.adopterConnexion("jeton-2", { identifiant: "awa" }, {});
    await ctx.client.rafraichirSnapshot();
    expect(demandes).toEqual([null, "i.5", null]);
  });

  it("une écriture sortie de la file ne se montre plus, même quand le serveur n'a rien de neuf", async () => {
    const ctx = monter(undefined, { ok: true, tables: { projets_freelance: [{ id: "a" }] } });
    await ctx.client.rafraichirSnapshot();
    ctx.reseau.coupe = true;
    await ctx.client.envoyerMutationExterne(maj("q"));
    const vue = () => ctx.client.etat.tables.projets_freelance!.map((f) => f.id);
    expect(vue()).toEqual(["q", "a"]);

    ctx.client["api"].lireSnapshotWifi = async () => ({ ok: true, inchange: true });
    ctx.client.reprendreConflit({ mutation: ctx.file.toutes()[0]! } as ConflitWifi);
    expect(vue()).toEqual(["a"]);
  });
});
