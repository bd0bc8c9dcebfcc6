// The principal, three phones and the real host's LAN server, over loopback: a random run
// of writes and deletions on both sides, phones off the network, signed out and in again,
// and the host restarted, after which every phone shows exactly the principal's tables
// and what a whole read would give. GRAINE replays a run; PAS makes it longer.
import { mkdtempSync, rmSync } from "node:fs";
import { createServer } from "node:net";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { nouvelleBaseDeTest } from "../../core/essais/baseDeTest";
import { enregistrerFiche, supprimerFiches } from "../../core/stockage/fiches";
import { nouvelUuid } from "../../core/stockage/identifiants";
import { ecrireEnregistrement, lireTable } from "../../core/stockage/lectures";
import { TABLES_RELAYEES } from "../../core/stockage/tables";
import { fauxMagasin } from "../../ui/essais/fauxMagasin";
import * as commandesWifi from "../commandesWifi";
import { ApiWifi } from "../appareil/api";
import { ClientWifi } from "../appareil/clientWifi";
import type { ConflitWifi } from "../appareil/contratClient";
import { FileHorsLigne } from "../appareil/fileHorsLigne";
import { PartageWifi } from "../principal/partageWifi";
import { HoteReel, hoteConstruit } from "./hoteReel";

const GRAINE = Number(process.env.GRAINE ?? Date.now() % 1_000_000);
const PAS = Number(process.env.PAS ?? 160);
const TABLES = ["projets_freelance", "clients_pme_dev"] as const;
const CHAMP: Record<(typeof TABLES)[number], string> = {
  projets_freelance: "intitule_projet",
  clients_pme_dev: "nom_organisation",
};

/** mulberry32: a small seeded generator, so that a failing run can be replayed. */
function generateur(graine: number) {
  let a = graine >>> 0;
  const suivant = () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  return {
    suivant,
    entier: (n: number) => Math.floor(suivant() * n),
    parmi: <T>(liste: readonly T[]): T | undefined => liste[Math.floor(suivant() * liste.length)],
  };
}

function portLibre(): Promise<number> {
  return new Promise((resoudre) => {
    const serveur = createServer().listen(0, "127.0.0.1", () => {
      const { port } = serveur.address() as { port: number };
      serveur.close(() => resoudre(port));
    });
  });
}

const compte = (identifiant: string) => ({
  id: `c-${identifiant}`,
  identifiant,
  nom_affiche: identifiant,
  nom_complet: identifiant.toUpperCase(),
  role: "gestionnaire",
  actif: true,
  premier_acces: false,
  sel_hex: "00",
  pin_hash_hex: `pin-${identifiant}`,
  mot_de_passe_hash_hex: `mdp-${identifiant}`,
  cree_le: "2026-12-01T00:00:00.000Z",
});

/** Reads answered with changes only, and whole ones: the run must have had both. */
const lectures = { changements: 0, entieres: 0 };

async function lireEtCompter(adresse: string, options?: RequestInit): Promise<Response> {
  const reponse = await fetch(adresse, options);
  if (!adresse.includes("/api/wifi/snapshot") || reponse.status !== 200) return reponse;
  const corps = (await reponse.clone().json()) as Record<string, unknown>;
  if ("changements" in corps) lectures.changements++;
  if ("tables" in corps) lectures.entieres++;
  return reponse;
}

/** A collaborator's phone: the product's client, its network cut at will. */
class Telephone {
  coupe = false;
  readonly conflits: ConflitWifi[] = [];
  readonly client: ClientWifi;

  constructor(
    readonly identifiant: string,
    private readonly base: string,
  ) {
    const api = new ApiWifi((adresse, options) =>
      this.coupe ? Promise.reject(new TypeError("réseau coupé")) : lireEtCompter(this.base + String(adresse), options),
    );
    this.client = new ClientWifi({
      api,
      file: new FileHorsLigne(fauxMagasin()),
      jetons: fauxMagasin(),
      conflits: {
        ajouter: (c) => this.conflits.push(c),
        enAttente: (table, id) => this.conflits.some((c) => c.table === table && c.id === id),
      },
    });
  }

  get connecte(): boolean {
    return this.client.etat.token !== null;
  }

  async seConnecter(): Promise<void> {
    const r = await fetch(`${this.base}/api/wifi/login`, {
      method: "POST",
      headers: { "Content-Type": "application/json" },
      body: JSON.stringify({
        identifiant: this.identifiant,
        pin_hash_hex: `pin-${this.identifiant}`,
        mot_de_passe_hash_hex: `mdp-${this.identifiant}`,
        device_label: `Téléphone de ${this.identifiant}`,
      }),
    });
    const lu = (await r.json()) as { ok?: boolean; token?: string; compte?: Record<string, unknown>; erreur?: string };
    if (!lu.ok || !lu.token || !lu.compte) throw new Error(`connexion de ${this.identifiant} : ${lu.erreur}`);
    this.client.adopterConnexion(lu.token, lu.compte, {});
    await this.client.rafraichirSnapshot();
  }

  /** Settles its conflicts as a person would, one way or the other. */
  async reglerConflits(choisir: () => "local" | "distant"): Promise<void> {
    while (this.conflits.length > 0) await this.client.resoudreConflit(this.conflits.shift()!, choisir());
  }

  /** A whole read, without cursor: what a phone signing in now would be given. */
  async lectureEntiere(): Promise<Record<string, unknown>> {
    const lu = await new ApiWifi((a, o) => fetch(this.base + String(a), o)).lireSnapshotWifi(
      this.client.etat.token!,
      null,
    );
    return lu.tables as Record<string, unknown>;
  }
}

const parId = (liste: readonly Record<string, unknown>[]) =>
  [...liste].sort((a, b) => String(a.id).localeCompare(String(b.id)));

describe.skipIf(!hoteConstruit)("partage Wi-Fi de bout en bout, au hasard", () => {
  const maison = mkdtempSync(join(tmpdir(), "zivaro-convergence-"));
  let hote: HoteReel;
  let partage: PartageWifi;
  let port = 0;

  async function demarrerPartage(): Promise<void> {
    hote = new HoteReel(maison);
    hote.brancher();
    partage = new PartageWifi({
      commandes: { ...commandesWifi, demarrerServeurWifi: (s) => commandesWifi.demarrerServeurWifi(s, port) },
      minuteur: { setInterval: () => 0, clearInterval: () => undefined, setTimeout: () => 0 } as never,
      conflits: { ajouter: () => undefined },
    });
    expect(await partage.basculerPartageWifi("proprietaire")).toMatch(/^Partage Wi-Fi local actif/);
  }

  beforeAll(async () => {
    await nouvelleBaseDeTest();
    for (const id of ["awa", "binta", "chris"]) await ecrireEnregistrement("comptes", compte(id));
    port = await portLibre();
    await demarrerPartage();
  });

  afterAll(async () => {
    partage?.fermer();
    await hote?.arreter();
    rmSync(maison, { recursive: true, force: true });
  });

  it(
    `trois téléphones finissent avec les tables du poste principal (graine ${GRAINE})`,
    { timeout: 120_000 },
    async () => {
      const hasard = generateur(GRAINE);
      const base = `http://127.0.0.1:${port}`;
      const telephones = ["awa", "binta", "chris"].map((id) => new Telephone(id, base));
      for (const t of telephones) await t.seConnecter();
      const journal: string[] = [];

      const ficheAuHasard = (lignes: readonly Record<string, unknown>[]) => hasard.parmi(lignes);
      // A few records per table, mostly edited: writes from both sides meet on the same ones.
      const modifier = (lignes: readonly Record<string, unknown>[]) =>
        lignes.length >= 6 || hasard.suivant() < 0.5 ? ficheAuHasard(lignes) : undefined;
      const nouvelle = (table: (typeof TABLES)[number]) => ({
        id: `f${hasard.entier(1e9)}`,
        [CHAMP[table]]: `n${hasard.entier(1e6)}`,
      });

      const actions: [number, () => Promise<void>][] = [
        [
          14,
          async () => {
            const table = hasard.parmi(TABLES)!;
            const existante = modifier(await lireTable(table));
            const fiche = existante ? { ...existante, [CHAMP[table]]: `p${hasard.entier(1e6)}` } : nouvelle(table);
            journal.push(`principal écrit ${table}/${String(fiche.id)}`);
            await enregistrerFiche(table, fiche, "proprietaire");
          },
        ],
        [
          5,
          async () => {
            const table = hasard.parmi(TABLES)!;
            const existante = ficheAuHasard(await lireTable(table));
            if (!existante) return;
            journal.push(`principal supprime ${table}/${String(existante.id)}`);
            await supprimerFiches(table, [String(existante.id)], "proprietaire");
          },
        ],
        [
          26,
          async () => {
            const t = hasard.parmi(telephones)!;
            if (!t.connecte) return;
            const table = hasard.parmi(TABLES)!;
            const existante = modifier(t.client.etat.tables[table] ?? []);
            const record = existante
              ? {
                  id: String(existante.id),
                  [CHAMP[table]]: `t${hasard.entier(1e6)}`,
                  op_uuid: nouvelUuid(),
                  base_version: Number(existante.version_enregistrement),
                }
              : { ...nouvelle(table), op_uuid: nouvelUuid() };
            journal.push(`${t.identifiant} écrit ${table}/${String(record.id)}${t.coupe ? " hors ligne" : ""}`);
            await t.client.envoyerMutationExterne({ type: "upsert", table, record });
          },
        ],
        [
          8,
          async () => {
            const t = hasard.parmi(telephones)!;
            const table = hasard.parmi(TABLES)!;
            const existante = ficheAuHasard(t.client.etat.tables[table] ?? []);
            if (!t.connecte || !existante) return;
            journal.push(`${t.identifiant} supprime ${table}/${String(existante.id)}${t.coupe ? " hors ligne" : ""}`);
            await t.client.envoyerMutationExterne({ type: "delete", table, record: { id: String(existante.id) } });
          },
        ],
        [
          9,
          async () => {
            const t = hasard.parmi(telephones)!;
            t.coupe = !t.coupe;
            journal.push(`${t.identifiant} ${t.coupe ? "perd" : "retrouve"} le réseau`);
          },
        ],
        [
          4,
          async () => {
            const t = hasard.parmi(telephones)!;
            if (t.coupe) return;
            journal.push(`${t.identifiant} se déconnecte et se reconnecte`);
            if (t.connecte) await t.client.deconnecter();
            await t.seConnecter();
          },
        ],
        [
          2,
          async () => {
            journal.push("l'hôte redémarre");
            partage.fermer();
            await hote.arreter();
            await demarrerPartage();
          },
        ],
        [
          16,
          async () => {
            journal.push("cycle du poste principal");
            await partage.appliquerMutationsWifi();
          },
        ],
        [
          16,
          async () => {
            const t = hasard.parmi(telephones)!;
            if (!t.connecte) return;
            journal.push(`${t.identifiant} échange`);
            await t.reglerConflits(() => (hasard.suivant() < 0.5 ? "local" : "distant"));
            await t.client.echanger();
          },
        ],
      ];
      const total = actions.reduce((n, [poids]) => n + poids, 0);
      const tirer = () => {
        let r = hasard.entier(total);
        for (const [poids, action] of actions) if ((r -= poids) < 0) return action;
        return actions[0]![1];
      };

      /** Everyone back on the network; queues sent and conflicts settled until nothing moves; then compared. */
      const comparer = async () => {
        for (const t of telephones) {
          t.coupe = false;
          if (!t.connecte) await t.seConnecter();
        }
        for (let tour = 0; tour < 12; tour++) {
          for (const t of telephones) {
            await t.reglerConflits(() => "distant");
            await t.client.echanger();
          }
          await partage.appliquerMutationsWifi();
          const calme = telephones.every((t) => t.client.etat.enAttente === 0 && t.conflits.length === 0);
          if (calme && tour > 0) break;
        }
        await partage.appliquerMutationsWifi();
        for (const t of telephones) await t.client.rafraichirSnapshot();

        for (const t of telephones) {
          expect(t.client.etat.enAttente, t.identifiant).toBe(0);
          const entiere = await t.lectureEntiere();
          for (const table of TABLES_RELAYEES) {
            const principal = (await lireTable(table)).filter((f) => f.est_formation !== true);
            const vue = t.client.etat.tables[table] ?? [];
            expect(parId(vue), `${t.identifiant}, ${table}`).toEqual(parId(principal));
            expect(parId(vue), `${t.identifiant}, ${table}, lecture entière`).toEqual(
              parId((entiere[table] as Record<string, unknown>[]) ?? []),
            );
          }
        }
      };

      try {
        // Compared every forty steps, so that most comparisons come after changes read as changes.
        for (let pas = 1; pas <= PAS; pas++) {
          await tirer()();
          if (pas % 40 === 0 || pas === PAS) {
            journal.push(`comparaison après ${pas} pas`);
            await comparer();
          }
        }
        expect(lectures.changements).toBeGreaterThan(PAS / 10);
      } catch (e) {
        const bilan = `${lectures.changements} lectures de changements, ${lectures.entieres} entières`;
        throw new Error(
          `graine ${GRAINE}, ${PAS} pas, ${bilan} ; derniers pas :\n${journal.slice(-25).join("\n")}\n${String(e)}`,
          { cause: e },
        );
      }
    },
  );
});
