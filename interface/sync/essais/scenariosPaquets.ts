// Packet scenarios run twice: by Vitest over fake-indexeddb and, through the harness
// page, in Chromium over its own IndexedDB. Each starts from an empty base and returns
// what it observed beside what it expects, so that both runs hold the same rules.
import { lireJournal, verifierJournal } from "../../core/journal";
import {
  compterFiches,
  dansTransaction,
  enregistrerFiche,
  lireTable,
  lireTombstones,
  ouvrirBase,
  supprimerFiches,
} from "../../core/stockage";
import { nouvelleFileConflits } from "../conflits";
import { construirePaquet } from "../exportPaquet";
import type { FileConflits } from "../fileConflits";
import { importerPaquet } from "../importPaquet";
import {
  MESSAGE_PAQUET_INVALIDE,
  messageFicheChangee,
  messageFicheSupprimee,
  messageImport,
  messageResolu,
} from "../messages";
import type { ChoixConflit, Conflit, FicheEchangee } from "../types";

export interface Scenario {
  executer(): Promise<unknown>;
  attendu: unknown;
}

const PROJETS = "projets_freelance";
const CLIENTS = "clients_pme_dev";
const UTILISATEUR = "awa";

/** A record as another machine stored it. */
function fiche(id: string, version: number, champs: Record<string, unknown> = {}): FicheEchangee {
  return {
    id,
    op_uuid: `op-${id}-${version}`,
    version_enregistrement: version,
    cree_le: "2026-01-05T08:00:00.000Z",
    modifie_le: `2026-0${Math.min(version, 9)}-10T08:00:00.000Z`,
    est_exemple: false,
    est_formation: false,
    nom_client: "Clinique Bon Secours",
    statut: "Devis envoyé",
    ...champs,
  };
}

/** The same record as written elsewhere at another time, with the same values. */
const ailleurs = (f: FicheEchangee): FicheEchangee => ({
  ...f,
  op_uuid: `${f.op_uuid}-ailleurs`,
  modifie_le: "2026-11-30T18:00:00.000Z",
});

const tombstone = (table: string, id: string, deleted_at = "2026-02-01T00:00:00.000Z") => ({
  table,
  id,
  deleted_at,
  deleted_by: "kofi",
});

/** Stores records as received, without the store's stamps. */
async function ecrireLocales(table: string, fiches: readonly FicheEchangee[]): Promise<void> {
  await dansTransaction([table], async (tx) => {
    for (const f of fiches) await tx.objectStore(table).put(f);
  });
}

const texte = (paquet: Record<string, unknown>) => JSON.stringify({ version_format: 1, ...paquet });

const messagePour = (ajoutes: number, remplaces: number, supprimes: number, conflits: number) =>
  messageImport({ ajoutes, remplaces, supprimes, conflits });

async function importer(paquet: Record<string, unknown> | string, file: FileConflits = nouvelleFileConflits()) {
  return (await importerPaquet(typeof paquet === "string" ? paquet : texte(paquet), UTILISATEUR, file)).message;
}

/** Everything the store holds, as one text: to show that something changed nothing. */
async function instantane(): Promise<string> {
  const base = await ouvrirBase();
  const tables = [...base.objectStoreNames].sort();
  return JSON.stringify(await Promise.all(tables.map((t) => base.getAll(t))));
}

const derniereLigne = async () => {
  const e = (await lireJournal()).at(-1);
  return e ? `${e.utilisateur} ${e.action} ${e.cible} ${e.details}` : "";
};

const ids = async (table: string) => (await lireTable<FicheEchangee>(table)).map((f) => f.id).sort();

const resume = (c: Conflit) => ({
  table: c.table,
  id: c.id,
  source: c.source,
  local: `v${String(c.local.version_enregistrement)} ${String(c.local.statut)}`,
  distant: `v${String(c.distant.version_enregistrement)} ${String(c.distant.statut)}`,
});

/** Two records in version 4 on both sides: e1 differs only by its write traces, e2 by its status. */
async function deuxVersionsQuatre(): Promise<{ paquet: Record<string, unknown> }> {
  const e1 = fiche("e1", 4);
  const e2 = fiche("e2", 4);
  await ecrireLocales(PROJETS, [e1, e2]);
  return { paquet: { tables: { [PROJETS]: [ailleurs(e1), ailleurs({ ...e2, statut: "Livré & Soldé" })] } } };
}

async function resolutionQuatreQuatre(choix: ChoixConflit) {
  const { paquet } = await deuxVersionsQuatre();
  const file = nouvelleFileConflits();
  await importer(paquet, file);
  await file.resoudrePremier(choix, UTILISATEUR);
  const stockee = (await lireTable<FicheEchangee>(PROJETS)).find((f) => f.id === "e2")!;
  return {
    version: stockee.version_enregistrement,
    statut: stockee.statut,
    nouvelOpUuid: !String(stockee.op_uuid).startsWith("op-e2-") && String(stockee.op_uuid).length === 36,
    modifieMaintenant:
      stockee.modifie_le !== "2026-04-10T08:00:00.000Z" && stockee.modifie_le !== "2026-11-30T18:00:00.000Z",
    journal: await derniereLigne(),
    chaine: await verifierJournal(),
    message: file.lire().message,
    restants: file.lire().conflits.length,
  };
}

export const SCENARIOS: Record<string, Scenario> = {
  "base vide : tout est ajouté, rien d'autre": {
    async executer() {
      const message = await importer({
        appareil_emetteur: "autre poste",
        tables: { [PROJETS]: [fiche("a", 1), fiche("b", 2)], [CLIENTS]: [fiche("c", 1)], caisse_freelance_dev: [] },
        tombstones: [tombstone("offres_services_dev", "x")],
      });
      return {
        message,
        projets: await ids(PROJETS),
        clients: await ids(CLIENTS),
        tombstones: (await lireTombstones()).map((t) => `${t.table}|${t.id}`),
        comptes: await compterFiches(),
        journal: await derniereLigne(),
      };
    },
    attendu: {
      message: messagePour(3, 0, 0, 0),
      projets: ["a", "b"],
      clients: ["c"],
      tombstones: ["offres_services_dev|x"],
      comptes: { module1: 2, module2: 0, module3: 0, module4: 1, module5: 0 },
      journal: "",
    },
  },

  "le même paquet deux fois : la seconde fois, tout est à zéro": {
    async executer() {
      await ecrireLocales(PROJETS, [fiche("vieux", 1), fiche("local", 2)]);
      const paquet = {
        tables: { [PROJETS]: [fiche("nouveau", 1), fiche("local", 3)] },
        tombstones: [tombstone(PROJETS, "vieux")],
      };
      const file = nouvelleFileConflits();
      return {
        premier: await importer(paquet, file),
        second: await importer(paquet, file),
        projets: await ids(PROJETS),
      };
    },
    attendu: {
      premier: messagePour(1, 1, 1, 0),
      second: messagePour(0, 0, 0, 0),
      projets: ["local", "nouveau"],
    },
  },

  "règles de version : 3 contre 4 remplacé tel que reçu, 5 contre 4 laissé": {
    async executer() {
      await ecrireLocales(PROJETS, [fiche("p3", 3), fiche("p5", 5)]);
      const recu = fiche("p3", 4, { statut: "Recette client" });
      const message = await importer({ tables: { [PROJETS]: [recu, fiche("p5", 4)] } });
      const stockees = await lireTable<FicheEchangee>(PROJETS);
      return {
        message,
        versions: stockees.map((f) => `${f.id}:${String(f.version_enregistrement)}`).sort(),
        telQueRecu: JSON.stringify(stockees.find((f) => f.id === "p3")) === JSON.stringify(recu),
      };
    },
    attendu: { message: messagePour(0, 1, 0, 0), versions: ["p3:4", "p5:5"], telQueRecu: true },
  },

  "versions égales : les traces d'écriture ne font pas conflit, le statut si, une fois par fiche": {
    async executer() {
      const { paquet } = await deuxVersionsQuatre();
      const file = nouvelleFileConflits();
      const premier = await importer(paquet, file);
      const second = await importer(paquet, file);
      return { premier, second, file: file.lire().conflits.map(resume) };
    },
    attendu: {
      premier: messagePour(0, 0, 0, 1),
      second: messagePour(0, 0, 0, 1),
      file: [{ table: PROJETS, id: "e2", source: "paquet", local: "v4 Devis envoyé", distant: "v4 Livré & Soldé" }],
    },
  },

  "résolution 4/4 en gardant la version locale": {
    executer: () => resolutionQuatreQuatre("local"),
    attendu: {
      version: 5,
      statut: "Devis envoyé",
      nouvelOpUuid: true,
      modifieMaintenant: true,
      journal: `${UTILISATEUR} CONFLIT_RESOLU_LOCAL ${PROJETS}:e2 version=5`,
      chaine: { intact: true, total: 1 },
      message: messageResolu("Clinique Bon Secours", "local"),
      restants: 0,
    },
  },

  "résolution 4/4 en prenant la version distante": {
    executer: () => resolutionQuatreQuatre("distant"),
    attendu: {
      version: 5,
      statut: "Livré & Soldé",
      nouvelOpUuid: true,
      modifieMaintenant: true,
      journal: `${UTILISATEUR} CONFLIT_RESOLU_DISTANT ${PROJETS}:e2 version=5`,
      chaine: { intact: true, total: 1 },
      message: messageResolu("Clinique Bon Secours", "distant"),
      restants: 0,
    },
  },

  "une tombstone plus ancienne que la dernière modification d'ici est un conflit : garder, ou supprimer": {
    async executer() {
      const issues: Record<string, unknown> = {};
      for (const choix of ["local", "distant"] as const) {
        await dansTransaction([PROJETS, "meta"], async (tx) => {
          await tx.objectStore(PROJETS).clear();
          await tx.objectStore("meta").clear();
        });
        await ecrireLocales(PROJETS, [
          fiche("r1", 3, { modifie_le: "2026-06-01T00:00:00.000Z" }),
          fiche("r2", 1, { modifie_le: "2025-12-01T00:00:00.000Z" }),
        ]);
        const file = nouvelleFileConflits();
        const message = await importer(
          {
            tombstones: [
              tombstone(PROJETS, "r1", "2026-01-01T00:00:00.000Z"),
              tombstone(PROJETS, "r2", "2026-01-01T00:00:00.000Z"),
            ],
          },
          file,
        );
        const conflit = file.lire().conflits.map((c) => `${c.id} ${c.supprime ?? ""}`);
        const avant = await ids(PROJETS);
        await file.resoudrePremier(choix, UTILISATEUR);
        issues[choix] = {
          message,
          conflit,
          avant,
          apres: await ids(PROJETS),
          tombstones: (await lireTombstones()).map((t) => t.id),
        };
      }
      return issues;
    },
    attendu: {
      local: {
        message: messagePour(0, 0, 1, 1),
        conflit: ["r1 distant"],
        avant: ["r1"],
        apres: ["r1"],
        tombstones: ["r2"],
      },
      distant: {
        message: messagePour(0, 0, 1, 1),
        conflit: ["r1 distant"],
        avant: ["r1"],
        apres: [],
        tombstones: ["r2", "r1"],
      },
    },
  },

  "la suppression gagne : une fiche supprimée ici ne revient pas": {
    async executer() {
      const supprimee = await enregistrerFiche(PROJETS, { nom_client: "Ancien client" }, UTILISATEUR);
      await supprimerFiches(PROJETS, [supprimee.id], UTILISATEUR);
      const message = await importer({ tables: { [PROJETS]: [{ ...supprimee }, fiche("autre", 1)] } });
      return {
        message,
        projets: await ids(PROJETS),
        tombstoneGardee: (await lireTombstones()).some((t) => t.id === supprimee.id),
      };
    },
    attendu: { message: messagePour(1, 0, 0, 0), projets: ["autre"], tombstoneGardee: true },
  },

  "les fiches d'entraînement ne partent jamais, les exemples si": {
    async executer() {
      await enregistrerFiche(PROJETS, { id: "reelle" }, UTILISATEUR);
      await enregistrerFiche(PROJETS, { id: "entrainement" }, UTILISATEUR, true);
      await ecrireLocales(PROJETS, [fiche("ex-module1-1", 1, { est_exemple: true })]);
      await supprimerFiches(CLIENTS, ["parti"], UTILISATEUR);
      const paquet = await construirePaquet();
      return {
        format: paquet.version_format,
        tables: Object.keys(paquet.tables),
        projets: paquet.tables[PROJETS]!.map((f) => f.id).sort(),
        tombstones: paquet.tombstones.map((t) => `${t.table}|${t.id}`),
      };
    },
    attendu: {
      format: 1,
      tables: [PROJETS, "offres_services_dev", "hebergements_domaines", CLIENTS, "caisse_freelance_dev"],
      projets: ["ex-module1-1", "reelle"],
      tombstones: [`${CLIENTS}|parti`],
    },
  },

  "les comptes de l'accueil suivent les fiches reçues et supprimées": {
    async executer() {
      await ecrireLocales(PROJETS, [fiche("local", 1), fiche("local-formation", 1, { est_formation: true })]);
      const avant = (await compterFiches()).module1;
      await importer({
        tables: { [PROJETS]: [fiche("recue", 1), fiche("recue-formation", 1, { est_formation: true })] },
        tombstones: [tombstone(PROJETS, "local-formation")],
      });
      return { avant, apres: (await compterFiches()).module1, projets: await ids(PROJETS) };
    },
    attendu: { avant: 1, apres: 2, projets: ["local", "recue", "recue-formation"] },
  },

  "un paquet invalide ne change rien": {
    async executer() {
      await ecrireLocales(PROJETS, [fiche("garde", 1)]);
      const partiel = {
        tables: { [PROJETS]: [fiche("nouvelle", 1)], [CLIENTS]: [fiche("c1", 1), { nom_client: "sans id" }] },
        tombstones: [tombstone(PROJETS, "garde")],
      };
      const cas = {
        "fiche sans id": texte(partiel),
        "sauvegarde choisie par erreur": texte({ [PROJETS]: [fiche("s1", 1)], structure: { nomOrganisme: "X" } }),
        "pas du JSON": '{"tables": {',
        "tables qui n'est pas un objet": texte({ tables: [fiche("n1", 1)] }),
        "table qui n'est pas une liste": texte({ tables: { [PROJETS]: { id: "n2" } } }),
        "tombstones qui n'est pas une liste": texte({ tombstones: tombstone(PROJETS, "garde") }),
      };
      const avant = await instantane();
      const file = nouvelleFileConflits();
      const issues: Record<string, string> = {};
      for (const [nom, contenu] of Object.entries(cas)) issues[nom] = await importer(contenu, file);
      return { issues, inchange: (await instantane()) === avant, enFile: file.lire().conflits.length };
    },
    attendu: {
      issues: {
        "fiche sans id": MESSAGE_PAQUET_INVALIDE,
        "sauvegarde choisie par erreur": MESSAGE_PAQUET_INVALIDE,
        "pas du JSON": MESSAGE_PAQUET_INVALIDE,
        "tables qui n'est pas un objet": MESSAGE_PAQUET_INVALIDE,
        "table qui n'est pas une liste": MESSAGE_PAQUET_INVALIDE,
        "tombstones qui n'est pas une liste": MESSAGE_PAQUET_INVALIDE,
      },
      inchange: true,
      enFile: 0,
    },
  },

  "une fiche hors du catalogue est refusée seule, sa raison au message et au journal ; les autres passent": {
    async executer() {
      const message = await importer({
        tables: {
          [PROJETS]: [
            fiche("objet", 1, { nom_client: { toString: "x" } }),
            fiche("formule", 1, { montant_verse: '=HYPERLINK("http://x")' }),
            fiche("saine", 1, { quantite: 2, inconnue: "x" }),
          ],
        },
      });
      const [saine, ...autres] = await lireTable<FicheEchangee>(PROJETS);
      const journal = (await lireJournal()).map((e) => `${e.action} ${e.cible} ${e.details}`);
      return { message, ids: [saine?.id, ...autres.map((f) => f.id)], cles: Object.keys(saine ?? {}).sort(), journal };
    },
    attendu: {
      message:
        messagePour(1, 0, 0, 0) +
        " 2 fiche(s) refusée(s), détail au journal — Fiche refusée : le champ « Client PME / Commerce » doit être un texte.",
      ids: ["saine"],
      cles: [
        "cree_le",
        "est_exemple",
        "est_formation",
        "id",
        "modifie_le",
        "nom_client",
        "op_uuid",
        "quantite",
        "statut",
        "version_enregistrement",
      ],
      journal: [
        "FICHE_REFUSEE projets_freelance:objet paquet : Fiche refusée : le champ « Client PME / Commerce » doit être un texte.",
        "FICHE_REFUSEE projets_freelance:formule paquet : Fiche refusée : le champ « Acompte / Encaissé » doit être un nombre.",
      ],
    },
  },

  "un conflit dont la fiche locale a changé entre-temps est reconstruit, pas écrasé": {
    async executer() {
      const { paquet } = await deuxVersionsQuatre();
      const file = nouvelleFileConflits();
      await importer(paquet, file);
      await enregistrerFiche(PROJETS, { id: "e2", statut: "Maintenance active" }, "telephone");
      await file.resoudrePremier("distant", UTILISATEUR);
      const reconstruit = { message: file.lire().message, file: file.lire().conflits.map(resume) };
      const stockeeEntreDeux = (await lireTable<FicheEchangee>(PROJETS)).find((f) => f.id === "e2")!.statut;
      await file.resoudrePremier("local", UTILISATEUR);
      const stockee = (await lireTable<FicheEchangee>(PROJETS)).find((f) => f.id === "e2")!;
      return {
        reconstruit,
        stockeeEntreDeux,
        finale: `v${String(stockee.version_enregistrement)} ${String(stockee.statut)}`,
        journal: await derniereLigne(),
        restants: file.lire().conflits.length,
      };
    },
    attendu: {
      reconstruit: {
        message: messageFicheChangee("Clinique Bon Secours"),
        file: [
          { table: PROJETS, id: "e2", source: "paquet", local: "v5 Maintenance active", distant: "v4 Livré & Soldé" },
        ],
      },
      stockeeEntreDeux: "Maintenance active",
      finale: "v6 Maintenance active",
      journal: `${UTILISATEUR} CONFLIT_RESOLU_LOCAL ${PROJETS}:e2 version=6`,
      restants: 0,
    },
  },

  "un conflit dont la fiche a été supprimée ici entre-temps est retiré sans rien écrire": {
    async executer() {
      const { paquet } = await deuxVersionsQuatre();
      const file = nouvelleFileConflits();
      await importer(paquet, file);
      await supprimerFiches(PROJETS, ["e2"], "telephone");
      await file.resoudrePremier("distant", UTILISATEUR);
      return {
        message: file.lire().message,
        restants: file.lire().conflits.length,
        projets: await ids(PROJETS),
        journal: await derniereLigne(),
      };
    },
    attendu: {
      message: messageFicheSupprimee("Clinique Bon Secours"),
      restants: 0,
      projets: ["e1"],
      journal: `telephone SUPPRESSION_GROUPEE ${PROJETS} nb=1`,
    },
  },

  "Reporter avec trois conflits : rien n'est écrit, ils attendent à part, le conflit Wi-Fi retourne à sa file puis en revient":
    {
      async executer() {
        const { paquet } = await deuxVersionsQuatre();
        await ecrireLocales(CLIENTS, [fiche("c4", 4)]);
        const file = nouvelleFileConflits();
        const rendus: string[] = [];
        file.enregistrerGestion("wifi", {
          resoudre: () => Promise.reject(new Error("pas attendu")),
          reporter: (conflits) => rendus.push(...conflits.map((c) => `${c.source}:${c.table}|${c.id}`)),
          reprendre: (conflits) => rendus.push(...conflits.map((c) => `reprise ${c.source}:${c.table}|${c.id}`)),
        });
        await importer(
          { tables: { ...(paquet.tables as object), [CLIENTS]: [fiche("c4", 4, { statut: "Relance" })] } },
          file,
        );
        const w = fiche("w1", 2);
        file.ajouter([
          { table: CLIENTS, id: "w1", local: w, distant: { ...w, version_enregistrement: 3 }, source: "wifi" },
        ]);
        const enFile = file.lire().conflits.length;
        const avant = await instantane();
        file.reporter();
        const apres = { restants: file.lire().conflits.length, reportes: file.lire().reportes.length };
        // Found again by a new import: that one is shown again, the others stay aside.
        await importer({ tables: { [CLIENTS]: [fiche("c4", 4, { statut: "Relance" })] } }, file);
        const retrouve = { montres: file.lire().conflits.map((c) => c.id), reportes: file.lire().reportes.length };
        file.rouvrir();
        return {
          enFile,
          apres,
          retrouve,
          rouverts: file.lire().conflits.map((c) => c.id),
          inchange: (await instantane()) === avant,
          rendus,
        };
      },
      attendu: {
        enFile: 3,
        apres: { restants: 0, reportes: 3 },
        retrouve: { montres: ["c4"], reportes: 2 },
        rouverts: ["c4", "e2", "w1"],
        inchange: true,
        rendus: [`wifi:${CLIENTS}|w1`, `reprise wifi:${CLIENTS}|w1`],
      },
    },

  "un conflit Wi-Fi se règle par la gestion que le client LAN enregistre": {
    async executer() {
      const file = nouvelleFileConflits();
      const appels: string[] = [];
      file.enregistrerGestion("wifi", {
        resoudre: (c, choix, utilisateur) => {
          appels.push(`${c.id} ${choix} ${utilisateur}`);
          return Promise.resolve({ message: "renvoyé au maître" });
        },
      });
      const w = fiche("w1", 2);
      const p = fiche("p1", 1);
      file.ajouter([
        { table: CLIENTS, id: "w1", local: w, distant: w, source: "wifi" },
        { table: PROJETS, id: "p1", local: p, distant: p, source: "paquet" },
      ]);
      await file.resoudrePremier("local", "kofi");
      return { appels, message: file.lire().message, file: file.lire().conflits.map((c) => c.id) };
    },
    attendu: { appels: ["w1 local kofi"], message: "renvoyé au maître", file: ["p1"] },
  },

  "sans gestion enregistrée, un conflit Wi-Fi reste en file": {
    async executer() {
      const file = nouvelleFileConflits();
      const w = fiche("w1", 2);
      file.ajouter([{ table: CLIENTS, id: "w1", local: w, distant: w, source: "wifi" }]);
      await file.resoudrePremier("distant", UTILISATEUR);
      return { message: file.lire().message, file: file.lire().conflits.map((c) => c.id), occupe: file.lire().occupe };
    },
    attendu: {
      message: "Résolution impossible : aucun gestionnaire pour ce type de conflit.",
      file: ["w1"],
      occupe: false,
    },
  },
};
