import { beforeEach, describe, expect, it, vi } from "vitest";
import { lireJournal } from "../../core/journal";
import { nouvelleBaseDeTest } from "../../core/essais/baseDeTest";
import { dansTransaction, fermerBase } from "../../core/stockage/base";
import { enregistrerFiche } from "../../core/stockage/fiches";
import { ecrireEnregistrement, ecrireMeta, lireMeta, lireTable } from "../../core/stockage/lectures";
import type { Compte } from "../../security/compte";
import { etatLanParDefaut, type EtatLan } from "../etatLan";
import type { ResultatTirage } from "../commandesWifi";
import { CLE_INVITATIONS } from "../../security/equipe/listeInvitations";
import { MESSAGE_ARRET, MESSAGE_SANS_HOTE } from "./messages";
import { PartageWifi, type Commandes } from "./partageWifi";
import { nouvelleFileConflits, restaurerConflitsReportes } from "../../sync/conflits";
import { supprimerFiches } from "../../core/stockage/fiches";
import { lireTombstones } from "../../core/stockage/tombstones";

beforeEach(nouvelleBaseDeTest);

const ACTIF: EtatLan = {
  ...etatLanParDefaut(),
  actif: true,
  ip: "192.168.1.20",
  url_base: "http://192.168.1.20:47820",
};

/** A server that hands out the pulls given to it and records what it was sent. */
function faux(tirages: Partial<ResultatTirage>[] = []) {
  const publies: unknown[] = [];
  const commandes: Commandes = {
    serveurWifiDisponible: () => true,
    publicationsPartielles: () => true,
    demarrerServeurWifi: vi.fn(async (snapshot: string) => {
      publies.push(JSON.parse(snapshot));
      return ACTIF;
    }),
    arreterServeurWifi: vi.fn(async () => ({ ok: true })),
    etatServeurWifi: vi.fn(async () => ACTIF),
    publierSnapshot: vi.fn(async (snapshot: string) => {
      publies.push(JSON.parse(snapshot));
      return { ok: true, revision: publies.length };
    }),
    tirerMutations: vi.fn(async () => ({ mutations: [], ...tirages.shift() })),
    revoquerSessionWifi: vi.fn(async () => ({ ok: true })),
  };
  return { commandes, publies };
}

// No timers of their own: the tests run each cycle by hand.
const minuteur = { setInterval: () => 0, clearInterval: () => undefined, setTimeout: () => 0 } as never;

async function partageActif(tirages: Partial<ResultatTirage>[] = []) {
  const f = faux(tirages);
  const apports = vi.fn();
  const conflits = nouvelleFileConflits();
  const partage = new PartageWifi({ commandes: f.commandes, minuteur, surApports: apports, conflits });
  await partage.lireEtat();
  return { ...f, partage, apports, conflits };
}

const compte = (id: string, extra: Partial<Compte> = {}): Compte => ({
  id,
  identifiant: id,
  nom_affiche: id,
  nom_complet: id.toUpperCase(),
  role: "operateur",
  sel_hex: "aa",
  pin_hash_hex: "bb",
  mot_de_passe_hash_hex: "cc",
  actif: true,
  premier_acces: true,
  cree_le: "2026-12-01T00:00:00.000Z",
  ...extra,
});

describe("snapshot", () => {
  it("porte les cinq registres, les pièces et leurs paiements sans la formation, les comptes, les invitations avec leur échéance en ms", async () => {
    await enregistrerFiche("projets_freelance", { id: "p1", titre: "Site" }, "proprietaire");
    await enregistrerFiche("projets_freelance", { id: "f1", titre: "Essai" }, "proprietaire", true);
    await ecrireEnregistrement("comptes", { ...compte("awa") });
    await ecrireMeta(CLE_INVITATIONS, [{ code: "012345", expire_le: "2026-12-14T10:15:00.000Z", statut: "active" }]);
    const { publies, partage } = await partageActif();

    await partage.appliquerMutationsWifi();

    const s = publies[0] as Record<string, any>;
    expect(Object.keys(s.tables)).toEqual([
      "projets_freelance",
      "offres_services_dev",
      "hebergements_domaines",
      "clients_pme_dev",
      "caisse_freelance_dev",
      "pieces",
      "reglements",
    ]);
    expect(s.tables.projets_freelance.map((f: { id: string }) => f.id)).toEqual(["p1"]);
    expect(s.comptes[0].pin_hash_hex).toBe("bb");
    expect(s.invitations[0].expire_le_ms).toBe(Date.parse("2026-12-14T10:15:00.000Z"));
    expect(s).toMatchObject({ app_nom: "ZIVARO Orbelle Pro", identifiant_paquet: "com.zivaro.orbelle" });
    expect(s.structure.nomOrganisme).toEqual(expect.any(String));
  });
});

describe("cycle", () => {
  it("applique les écritures tirées dans l'ordre, sous le nom du collaborateur, et saute celles hors registres", async () => {
    await enregistrerFiche("clients_pme_dev", { id: "c1", nom: "Ancien" }, "proprietaire");
    const { partage, apports } = await partageActif([
      {
        mutations: [
          {
            type: "upsert",
            table: "projets_freelance",
            record: { id: "p1", intitule_projet: "Appli" },
            utilisateur: "awa",
            op_uuid: "o1",
          },
          { type: "upsert", table: "comptes", record: { id: "pirate", role: "proprietaire" }, utilisateur: "awa" },
          { type: "upsert", table: "meta", record: { cle: "x" }, utilisateur: "awa" },
          { type: "delete", table: "clients_pme_dev", id: "c1", utilisateur: "awa" },
          {
            type: "upsert",
            table: "projets_freelance",
            record: { id: "p1", intitule_projet: "Appli v2" },
            utilisateur: "awa",
            op_uuid: "o2",
          },
        ],
      },
    ]);

    await partage.appliquerMutationsWifi();

    expect(await lireTable("projets_freelance")).toEqual([
      expect.objectContaining({
        id: "p1",
        intitule_projet: "Appli v2",
        version_enregistrement: 2,
        est_formation: false,
      }),
    ]);
    expect(await lireTable("clients_pme_dev")).toEqual([]);
    expect((await lireTable("comptes")).map((c) => c.id)).toEqual([]);
    expect(await lireMeta("x")).toBeUndefined();
    const journal = (await lireJournal()).filter((e) => e.utilisateur === "awa").map((e) => `${e.action} ${e.cible}`);
    expect(journal).toEqual([
      "CREATION projets_freelance:p1",
      "MUTATION_WIFI_REFUSEE comptes:pirate",
      "MUTATION_WIFI_REFUSEE meta:",
      "SUPPRESSION_GROUPEE clients_pme_dev",
      "MODIFICATION projets_freelance:p1",
    ]);
    expect(apports).toHaveBeenCalledWith({ fiches: 3, comptes: false, invitations: false });
  });

  it("refuse entière, avec sa raison au journal, une fiche hors du catalogue, et applique la suivante", async () => {
    const ecriture = (record: Record<string, unknown>) => ({
      type: "upsert",
      table: "projets_freelance",
      record,
      utilisateur: "awa",
    });
    const { partage } = await partageActif([
      {
        mutations: [
          ecriture({ id: "p1", nom_client: { toString: "x" }, intitule_projet: "Site" }),
          ecriture({ id: "p2", nom_client: "Clinique", montant_verse: "=1+1" }),
          ecriture({ id: "p3", nom_client: "Clinique", observations: "x".repeat(100_001) }),
          ecriture({ id: "p4", nom_client: "Garage", quantite: 2, pirate: { a: 1 }, base_version: 0 }),
        ],
      },
    ]);

    await partage.appliquerMutationsWifi();

    const [fiche, ...autres] = await lireTable("projets_freelance");
    expect(autres).toEqual([]);
    expect(fiche).toMatchObject({ id: "p4", nom_client: "Garage", quantite: 2 });
    expect(Object.keys(fiche!)).not.toContain("pirate");
    const journal = (await lireJournal()).filter((e) => e.utilisateur === "awa").map((e) => `${e.cible} ${e.details}`);
    expect(journal).toEqual([
      "projets_freelance:p1 Fiche refusée : le champ « Client PME / Commerce » doit être un texte.",
      "projets_freelance:p2 Fiche refusée : le champ « Acompte / Encaissé » doit être un nombre.",
      expect.stringMatching(/^projets_freelance:p3 Fiche refusée : le champ « .+ » dépasse 100\s000 caractères\.$/),
      "projets_freelance:p4 version=1",
    ]);
  });

  describe("une écriture d'appareil faite sur un état que le maître a changé ou supprimé depuis", () => {
    const P = "projets_freelance";
    /** The owner's record p1 saved twice here (v2), and p2 deleted here after the snapshot the phone read. */
    async function maitreEnAvance() {
      await enregistrerFiche(P, { id: "p1", nom_client: "Maître v1", op_uuid: "m1" }, "proprietaire");
      await enregistrerFiche(P, { id: "p1", nom_client: "Maître v2", op_uuid: "m2" }, "proprietaire", false, 1);
      await enregistrerFiche(P, { id: "p2", nom_client: "Supprimée", op_uuid: "m3" }, "proprietaire");
      await supprimerFiches(P, ["p2"], "proprietaire");
    }
    const ecriture = (id: string, op: string, base?: Record<string, unknown>) => ({
      type: "upsert",
      table: P,
      op_uuid: op,
      record: { id, nom_client: `Téléphone ${op}`, op_uuid: op, version_enregistrement: 9 },
      utilisateur: "awa",
      appareil: "iPhone / iPad",
      ...base,
    });

    it.each([
      [
        "sur la v1 que le maître a dépassée",
        ecriture("p1", "t1", { base_version: 1, base_op_uuid: "m1" }),
        "p1",
        false,
      ],
      [
        "sur une autre v2 que celle du maître",
        ecriture("p1", "t2", { base_version: 2, base_op_uuid: "t0" }),
        "p1",
        false,
      ],
      [
        "d'un serveur ancien, sur une version dépassée",
        ecriture("p1", "t3", { base_version: 1, appareil: undefined }),
        "p1",
        false,
      ],
      ["sur une fiche supprimée ici", ecriture("p2", "t4", { base_version: 1, base_op_uuid: "m3" }), "p2", true],
    ])("%s : rien n'est appliqué, un conflit et une ligne de journal l'attendent", async (_cas, m, id, supprimee) => {
      await maitreEnAvance();
      const { partage, conflits } = await partageActif([{ mutations: [m] }]);
      await partage.appliquerMutationsWifi();

      const fiches = await lireTable(P);
      expect(fiches.map((f) => `${f.id} ${f.nom_client} v${f.version_enregistrement}`)).toEqual(["p1 Maître v2 v2"]);
      expect((await lireTombstones()).map((t) => t.id)).toEqual(["p2"]);
      const [conflit] = conflits.lire().conflits;
      expect(conflit).toMatchObject({ table: P, id, source: "appareil", distant: { nom_client: m.record.nom_client } });
      expect(conflit!.origine).toBe(m.appareil ? "awa (iPhone / iPad)" : "awa");
      expect(conflit!.supprime).toBe(supprimee ? "local" : undefined);
      const journal = (await lireJournal()).filter((e) => e.utilisateur === "awa").map((e) => `${e.action} ${e.cible}`);
      expect(journal).toEqual([`CONFLIT_WIFI_DETECTE ${P}:${id}`]);
    });

    it.each([
      ["sur l'état que le maître a", ecriture("p1", "t5", { base_version: 2, base_op_uuid: "m2" })],
      ["d'un serveur ancien, sur la version du maître", ecriture("p1", "t6", { base_version: 2 })],
    ])("%s : appliquée", async (_cas, m) => {
      await maitreEnAvance();
      const { partage, conflits } = await partageActif([{ mutations: [m] }]);
      await partage.appliquerMutationsWifi();
      expect((await lireTable(P)).map((f) => `${f.nom_client} v${f.version_enregistrement}`)).toEqual([
        `${m.record.nom_client} v3`,
      ]);
      expect(conflits.lire().conflits).toEqual([]);
    });

    it.each([
      ["garder la version du maître", "p1", "local", ["p1 Maître v2 v10"], ["p2"]],
      ["prendre celle du téléphone", "p1", "distant", ["p1 Téléphone t1 v10"], ["p2"]],
      ["garder la suppression", "p2", "local", ["p1 Maître v2 v2"], ["p2"]],
      ["restaurer la fiche", "p2", "distant", ["p1 Maître v2 v2", "p2 Téléphone t1 v10"], []],
    ] as const)("résolu chez le maître : %s", async (_cas, id, choix, fiches, tombstones) => {
      await maitreEnAvance();
      const { partage, conflits } = await partageActif([
        { mutations: [ecriture(id, "t1", { base_version: 1, base_op_uuid: id === "p1" ? "m1" : "m3" })] },
      ]);
      await partage.appliquerMutationsWifi();
      await conflits.resoudrePremier(choix, "proprietaire");

      expect(conflits.lire().conflits).toEqual([]);
      const lues = (await lireTable(P)).sort((a, b) => String(a.id).localeCompare(String(b.id)));
      expect(lues.map((f) => `${f.id} ${f.nom_client} v${f.version_enregistrement}`)).toEqual(fiches);
      expect((await lireTombstones()).map((t) => t.id)).toEqual(tombstones);
      const action = choix === "local" ? "CONFLIT_RESOLU_LOCAL" : "CONFLIT_RESOLU_DISTANT";
      expect((await lireJournal()).some((e) => e.action === action && e.cible === `${P}:${id}`)).toBe(true);
    });

    it("mis de côté par « Reporter », survit à la fermeture de l'application puis quitte la base une fois tranché", async () => {
      await maitreEnAvance();
      const { partage, conflits } = await partageActif([
        { mutations: [ecriture("p1", "t1", { base_version: 1, base_op_uuid: "m1" })] },
      ]);
      await partage.appliquerMutationsWifi();
      await conflits.reporter();

      // A new session: the connection closed, a queue rebuilt from the store.
      const rouvrir = async () => {
        await fermerBase();
        const file = nouvelleFileConflits();
        await restaurerConflitsReportes(file);
        return file;
      };
      const apres = await rouvrir();
      expect(apres.lire().conflits).toEqual([]);
      expect(apres.lire().reportes).toEqual(conflits.lire().reportes);
      expect(apres.lire().reportes).toMatchObject([{ id: "p1", distant: { nom_client: "Téléphone t1" } }]);

      apres.rouvrir();
      expect((await rouvrir()).lire().reportes).toHaveLength(1);
      await apres.resoudrePremier("distant", "proprietaire");
      expect((await lireTable(P)).map((f) => f.nom_client)).toEqual(["Téléphone t1"]);
      expect((await rouvrir()).lire().reportes).toEqual([]);
    });
  });

  it("une écriture déjà appliquée (même op_uuid) ne l'est pas deux fois", async () => {
    const m = { type: "upsert", table: "projets_freelance", record: { id: "p1", op_uuid: "o1" }, utilisateur: "awa" };
    const { partage } = await partageActif([{ mutations: [m] }, { mutations: [m] }]);
    await partage.appliquerMutationsWifi();
    await partage.appliquerMutationsWifi();
    expect((await lireTable("projets_freelance"))[0]!.version_enregistrement).toBe(1);
  });

  it("ne reprend du serveur que sel, empreintes et premier accès : un compte révoqué entre-temps le reste", async () => {
    await ecrireEnregistrement("comptes", { ...compte("awa", { actif: false }) });
    const { partage, apports } = await partageActif([
      {
        comptes_maj: [
          compte("awa", {
            sel_hex: "11",
            pin_hash_hex: "22",
            mot_de_passe_hash_hex: "33",
            premier_acces: false,
            role: "gestionnaire",
          }),
          compte("inconnu"),
        ],
      },
    ]);

    await partage.appliquerMutationsWifi();

    expect(await lireTable("comptes")).toEqual([
      compte("awa", {
        actif: false,
        sel_hex: "11",
        pin_hash_hex: "22",
        mot_de_passe_hash_hex: "33",
        premier_acces: false,
      }),
    ]);
    expect(apports).toHaveBeenCalledWith({ fiches: 0, comptes: true, invitations: false });
  });

  it("fusionne les invitations renvoyées par code : une invitation créée depuis reste, le statut le plus avancé l'emporte", async () => {
    const inv = (code: string, statut: string) => ({ code, cree_le: `2026-12-14T10:00:0${code.at(-1)}.000Z`, statut });
    await ecrireMeta(CLE_INVITATIONS, [inv("000003", "active"), inv("000002", "consommee"), inv("000001", "active")]);
    const { partage } = await partageActif([
      { invitations_maj: [inv("000002", "reservee"), inv("000001", "reservee")] },
    ]);

    await partage.appliquerMutationsWifi();

    expect(await lireMeta(CLE_INVITATIONS)).toEqual([
      inv("000003", "active"),
      inv("000002", "consommee"),
      inv("000001", "reservee"),
    ]);
  });

  it("ne republie qu'après un changement des données publiées", async () => {
    const { partage, publies } = await partageActif([{}, {}, {}]);
    await partage.appliquerMutationsWifi();
    expect(publies).toHaveLength(1);

    await partage.appliquerMutationsWifi();
    expect(publies).toHaveLength(1);

    await enregistrerFiche("offres_services_dev", { id: "o1" }, "proprietaire");
    await partage.appliquerMutationsWifi();
    expect(publies).toHaveLength(2);
  });

  it("garde la liste des appareils du dernier tirage", async () => {
    const session = { token: "t".repeat(32), identifiant: "awa", device_label: "Tecno" };
    const { partage } = await partageActif([{ sessions: [session, { pas: "de jeton" }] }]);
    const vus: EtatLan[] = [];
    partage.abonner((e) => vus.push(e));
    await partage.appliquerMutationsWifi();
    expect(partage.etat.sessions).toEqual([session]);
    expect(vus).toHaveLength(1);
  });
});

describe("publication des changements", () => {
  /** Sharing on, its first (whole) publication made; answers what follows. */
  async function apresPremiere(tirages: Partial<ResultatTirage>[] = []) {
    const p = await partageActif([{}, ...tirages]);
    await p.partage.appliquerMutationsWifi();
    expect(p.publies[0]).toHaveProperty("tables");
    p.publies.length = 0;
    return p;
  }

  it("après la copie entière, ne publie que les fiches écrites, une supprimée ou de formation sans contenu", async () => {
    await enregistrerFiche("clients_pme_dev", { id: "c1", nom: "Awa" }, "proprietaire");
    const { partage, publies } = await apresPremiere([{}]);

    await enregistrerFiche("projets_freelance", { id: "p1", titre: "Site" }, "proprietaire");
    await enregistrerFiche("projets_freelance", { id: "f1", titre: "Essai" }, "proprietaire", true);
    await supprimerFiches("clients_pme_dev", ["c1"], "proprietaire");
    await partage.appliquerMutationsWifi();

    expect(publies).toHaveLength(1);
    const p = publies[0] as Record<string, any>;
    expect(p.tables).toBeUndefined();
    expect(p.comptes).toBeUndefined();
    const parCle = Object.fromEntries(p.changements.map((c: any) => [`${c.table}/${c.id}`, c.record]));
    expect(parCle).toEqual({
      "projets_freelance/p1": expect.objectContaining({ titre: "Site", version_enregistrement: 1 }),
      "projets_freelance/f1": undefined,
      "clients_pme_dev/c1": undefined,
    });
    expect(p.tombstones.map((t: { id: string }) => t.id)).toEqual(["c1"]);
  });

  it.each([
    ["un compte", () => ecrireEnregistrement("comptes", { ...compte("awa") }), ["comptes"]],
    ["les invitations", () => ecrireMeta(CLE_INVITATIONS, []), ["invitations"]],
    ["une autre clé de meta", () => ecrireMeta("conflits_reportes", []), null],
  ])("%s : publie ce membre seul, ou rien", async (_nom, ecrire, membres) => {
    const { partage, publies } = await apresPremiere([{}]);
    await ecrire();
    await partage.appliquerMutationsWifi();
    if (membres === null) return expect(publies).toHaveLength(0);
    expect(publies).toHaveLength(1);
    const p = publies[0] as Record<string, unknown>;
    for (const m of membres) expect(p).toHaveProperty(m);
    expect(p.changements).toEqual([]);
  });

  it("les écritures tirées des appareils repartent telles que ce poste les a faites, une table réécrite entière comme copie entière", async () => {
    const { partage, publies } = await apresPremiere([
      {
        mutations: [
          {
            type: "upsert",
            table: "projets_freelance",
            record: { id: "p9", intitule_projet: "Appli" },
            utilisateur: "awa",
            op_uuid: "o9",
          },
          // An edit of a record this store does not hold: set aside, and the server's copy of it withdrawn.
          {
            type: "upsert",
            table: "projets_freelance",
            record: { id: "p7", intitule_projet: "Fantôme" },
            base_version: 3,
            utilisateur: "awa",
            op_uuid: "o7",
          },
        ],
      },
      {},
    ]);
    await partage.appliquerMutationsWifi();
    expect((publies[0] as any).changements).toEqual([
      { table: "projets_freelance", id: "p9", record: expect.objectContaining({ intitule_projet: "Appli" }) },
      { table: "projets_freelance", id: "p7" },
    ]);

    await dansTransaction(["projets_freelance"], async (tx) => tx.objectStore("projets_freelance").clear());
    await partage.appliquerMutationsWifi();
    expect(publies[1]).toHaveProperty("tables");
  });

  it("un hôte qui ne prend pas les changements reçoit chaque fois la copie entière", async () => {
    const { partage, publies, commandes } = await apresPremiere([{}]);
    commandes.publicationsPartielles = () => false;
    await enregistrerFiche("projets_freelance", { id: "p1" }, "proprietaire");
    await partage.appliquerMutationsWifi();
    expect((publies[0] as any).tables.projets_freelance.map((f: { id: string }) => f.id)).toEqual(["p1"]);
  });

  it("après une publication qui échoue, la suivante est la copie entière : rien de perdu", async () => {
    const { partage, publies, commandes } = await apresPremiere([{}, {}]);
    await enregistrerFiche("projets_freelance", { id: "p1" }, "proprietaire");
    vi.mocked(commandes.publierSnapshot).mockRejectedValueOnce(new Error("hôte occupé"));
    await partage.appliquerMutationsWifi();
    expect(publies).toHaveLength(0);

    await partage.appliquerMutationsWifi();
    expect((publies[0] as any).tables.projets_freelance.map((f: { id: string }) => f.id)).toEqual(["p1"]);
  });
});

describe("bascule et révocation", () => {
  it("sans hôte, ne fait que le dire", async () => {
    const f = faux();
    const partage = new PartageWifi({ commandes: { ...f.commandes, serveurWifiDisponible: () => false }, minuteur });
    expect(await partage.basculerPartageWifi("proprietaire")).toBe(MESSAGE_SANS_HOTE);
    expect(f.commandes.demarrerServeurWifi).not.toHaveBeenCalled();
  });

  it("démarre, puis arrête après un dernier tirage, avec leurs lignes de journal", async () => {
    const f = faux([
      { mutations: [{ type: "upsert", table: "projets_freelance", record: { id: "p9" }, utilisateur: "awa" }] },
    ]);
    const partage = new PartageWifi({ commandes: f.commandes, minuteur });

    expect(await partage.basculerPartageWifi("proprietaire")).toBe(
      "Partage Wi-Fi local actif sur http://192.168.1.20:47820. Vos collaborateurs peuvent scanner le QR Code ou ouvrir le lien d'invitation.",
    );
    expect(partage.etat.url_base).toBe("http://192.168.1.20:47820");
    expect(await partage.basculerPartageWifi("proprietaire")).toBe(MESSAGE_ARRET);

    expect((await lireTable("projets_freelance")).map((f) => f.id)).toEqual(["p9"]);
    expect(partage.etat).toEqual(etatLanParDefaut());
    const actions = (await lireJournal()).map((e) => `${e.action} ${e.cible} ${e.details}`);
    expect(actions).toContain("DEMARRAGE_WIFI_LOCAL http://192.168.1.20:47820 actif");
    expect(actions).toContain("ARRET_WIFI_LOCAL serveur_lan arrete");
  });

  it("un échec de démarrage garde l'état et donne le message de l'hôte", async () => {
    const f = faux();
    f.commandes.demarrerServeurWifi = async () => {
      throw new Error("Impossible d'ouvrir le port Wi-Fi local : Address in use");
    };
    const partage = new PartageWifi({ commandes: f.commandes, minuteur });
    expect(await partage.basculerPartageWifi("proprietaire")).toBe(
      "Impossible de basculer le serveur Wi-Fi local : Impossible d'ouvrir le port Wi-Fi local : Address in use",
    );
    expect(partage.etat.actif).toBe(false);
  });

  it("révoque un appareil : ligne retirée, journal avec les 10 premiers caractères du jeton", async () => {
    const token = "abcdefghij0123456789";
    const { partage, commandes } = await partageActif([{ sessions: [{ token, identifiant: "awa" }] }]);
    await partage.appliquerMutationsWifi();
    expect(await partage.revoquerAppareil(token, "awa (Tecno)", "proprietaire")).toBe(
      "Appareil « awa (Tecno) » déconnecté et révoqué immédiatement.",
    );
    expect(commandes.revoquerSessionWifi).toHaveBeenCalledWith(token);
    expect(partage.etat.sessions).toEqual([]);
    expect((await lireJournal()).at(-1)).toMatchObject({
      action: "REVOCATION_APPAREIL_WIFI",
      cible: "awa (Tecno)",
      details: "abcdefghij",
    });
  });
});
