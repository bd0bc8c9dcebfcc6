// Benchmark page: fills the store in bulk, then times the store's operations
// in Chromium's own IndexedDB. Figures only; the driver prints them.
import { MODULES } from "../../interface/core/catalogue";
import { lireJournal, verifierChaine, verifierJournal, type EntreeJournal } from "../../interface/core/journal";
import { NOM_BASE, enregistrerFiche, fermerBase, lireTable, supprimerFiches } from "../../interface/core/stockage";
import { ficheFactice, remplirTables } from "./fichesFactices";
import { remplirJournal } from "./journalFactice";

async function reinitialiser(): Promise<void> {
  await fermerBase();
  await new Promise<void>((resolu, rejete) => {
    const demande = indexedDB.deleteDatabase(NOM_BASE);
    demande.onsuccess = () => resolu();
    demande.onerror = () => rejete(demande.error);
  });
}

async function chronometrer<T>(travail: () => Promise<T>): Promise<number> {
  const debut = performance.now();
  await travail();
  return performance.now() - debut;
}

/** Durations of `nombre` saves on a table of `taille` records: creations and modifications alternate. */
async function mesurerEnregistrements(taille: number, nombre: number): Promise<number[]> {
  await reinitialiser();
  await remplirTables([0], taille);
  const table = MODULES[0]!.table;
  const durees: number[] = [];
  for (let n = 0; n < nombre; n++) {
    const fiche =
      n % 2 === 0
        ? { ...ficheFactice(0, taille + n), op_uuid: undefined }
        : { id: `bench-module1-${n * 7}`, quantite: n };
    durees.push(await chronometrer(() => enregistrerFiche(table, fiche, "proprietaire")));
  }
  return durees;
}

async function mesurerSuppression(taille: number, nombre: number): Promise<number> {
  await reinitialiser();
  await remplirTables([0], taille);
  const ids = Array.from({ length: nombre }, (_, n) => `bench-module1-${n * 3}`);
  return chronometrer(() => supprimerFiches(MODULES[0]!.table, ids, "proprietaire"));
}

async function mesurerLectureTables(taille: number): Promise<{ duree: number; fiches: number }> {
  await reinitialiser();
  await remplirTables([0, 1, 2, 3, 4], taille);
  await fermerBase();
  let fiches = 0;
  const duree = await chronometrer(async () => {
    for (const module of MODULES) fiches += (await lireTable(module.table)).length;
  });
  return { duree, fiches };
}

async function preparerJournal(nombre: number): Promise<void> {
  await reinitialiser();
  await remplirJournal(nombre);
  await fermerBase();
}

/** Whole verification (reading included), then its two parts apart: the plain read and the hashing. */
async function mesurerVerification(
  tailleLot?: number,
): Promise<{ totale: number; lecture: number; empreintes: number; intact: boolean; total: number }> {
  const debut = performance.now();
  const resultat = await verifierJournal(tailleLot);
  const totale = performance.now() - debut;
  await fermerBase();
  let entrees: EntreeJournal[] = [];
  const lecture = await chronometrer(async () => {
    entrees = await lireJournal();
  });
  const empreintes = await chronometrer(async () => verifierChaine(entrees));
  return { totale, lecture, empreintes, intact: resultat.intact, total: resultat.total };
}

const banc = { mesurerEnregistrements, mesurerSuppression, mesurerLectureTables, preparerJournal, mesurerVerification };
export type Banc = typeof banc;

(window as unknown as { zivaroBanc: Banc }).zivaroBanc = banc;
document.body.dataset.pret = "oui";
