// Journal benchmark, run in Chromium (as a harness page) and in the desktop
// window (bundled and evaluated in the application's own page): fills the
// journal, then times the bare reads by each route and the verification.
import { verifierJournal, type EntreeJournal } from "../../interface/core/journal";
import { maillon, verifierMaillons } from "../../interface/core/chaineJournal";
import { fermerBase, ouvrirBase } from "../../interface/core/stockage";
import { remplirJournal } from "./journalFactice";

/** Replaces the journal by a valid chain of `nombre` entries. */
async function preparer(nombre: number): Promise<void> {
  await (await ouvrirBase()).clear("journal");
  await remplirJournal(nombre);
}

const parStamp = (a: EntreeJournal, b: EntreeJournal) =>
  a.horodatage < b.horodatage ? -1 : a.horodatage > b.horodatage ? 1 : a.id < b.id ? -1 : a.id > b.id ? 1 : 0;

/** Bare reads of the whole journal, each giving the entries in stamp order. */
const lectures: Record<string, (taille: number) => Promise<EntreeJournal[]>> = {
  "index, entier": async () =>
    (await ouvrirBase()).getAllFromIndex("journal", "horodatage") as Promise<EntreeJournal[]>,
  "index, par lots": async (taille) => {
    const index = (await ouvrirBase()).transaction("journal").store.index("horodatage");
    const tout: EntreeJournal[] = [];
    for (let apres: string | undefined; ;) {
      const lot = (await index.getAll(
        apres === undefined ? null : IDBKeyRange.lowerBound(apres, true),
        taille,
      )) as EntreeJournal[];
      tout.push(...lot);
      if (lot.length < taille) return tout;
      apres = lot[lot.length - 1]!.horodatage;
    }
  },
  "magasin, entier + tri": async () =>
    ((await (await ouvrirBase()).getAll("journal")) as EntreeJournal[]).sort(parStamp),
  "magasin, par lots + tri": async (taille) => {
    const magasin = (await ouvrirBase()).transaction("journal").store;
    const tout: EntreeJournal[] = [];
    for (let apres: string | undefined; ;) {
      const lot = (await magasin.getAll(
        apres === undefined ? null : IDBKeyRange.lowerBound(apres, true),
        taille,
      )) as EntreeJournal[];
      tout.push(...lot);
      if (lot.length < taille) return tout.sort(parStamp);
      apres = lot[lot.length - 1]!.id;
    }
  },
};

async function chronometrer(travail: () => Promise<unknown>): Promise<number> {
  await fermerBase();
  await ouvrirBase();
  const debut = performance.now();
  await travail();
  return performance.now() - debut;
}

const mediane = (v: number[]) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)]!;

export interface MesureJournal {
  lectures: Record<string, number>;
  verification: number;
  progres: number;
  resultat: string;
  /** Parts of the verification timed apart, on entries already read. */
  empreintes: number;
  triEtParcours: number;
}

/** Medians over `tours` rounds, the routes and the verification taking turns within each round. */
async function mesurer(tours: number, taille = 5000): Promise<MesureJournal> {
  const durees: Record<string, number[]> = {};
  const verifications: number[] = [];
  let progres = 0;
  let resultat = "";
  for (let tour = 0; tour < tours; tour++) {
    for (const [nom, lire] of Object.entries(lectures))
      (durees[nom] ??= []).push(await chronometrer(() => lire(taille)));
    progres = 0;
    verifications.push(
      await chronometrer(async () => {
        resultat = JSON.stringify(await verifierJournal(taille, () => progres++));
      }),
    );
  }
  const entrees = (await (await ouvrirBase()).getAll("journal")) as EntreeJournal[];
  let debut = performance.now();
  const maillons = entrees.map(maillon);
  const empreintes = performance.now() - debut;
  debut = performance.now();
  verifierMaillons(maillons);
  const triEtParcours = performance.now() - debut;
  return {
    empreintes,
    triEtParcours,
    lectures: Object.fromEntries(Object.entries(durees).map(([nom, d]) => [nom, mediane(d)])),
    verification: mediane(verifications),
    progres,
    resultat,
  };
}

const banc = { preparer, mesurer };
export type BancJournal = typeof banc;

(globalThis as unknown as { zivaroBancJournal: BancJournal }).zivaroBancJournal = banc;
if (document.body) document.body.dataset.pret = "oui";
