import { ajusterFormationDans, formationConnueDans } from "./comptesFormation";
import { ajouterJournalDans } from "./journal";
import { dansTransaction, type TransactionEcriture } from "./base";
import { horloge } from "./horloge";
import { nouvelUuid } from "./identifiants";
import { supprimerTous } from "./lot";
import { verifierTableModule } from "./tables";
import { CLE_TOMBSTONES, fusionnerListes, lireTombstonesDe } from "./tombstones";
import type { Fiche } from "./types";

function texteOuNouveau(valeur: unknown): string {
  return valeur === undefined || valeur === null || valeur === "" ? nouvelUuid() : String(valeur);
}

/** Refusals of a save whose base version no longer matches the stored record. */
export const MESSAGE_CONFLIT_VERSION = "Conflit de version : cette fiche a été modifiée ailleurs.";
export const MESSAGE_NON_APPLIQUE = "Enregistrement non appliqué.";

/**
 * The state a write was made on. `op_uuid`, when known, names that state exactly: two
 * machines number their versions apart, the operation identifier is the same on both.
 */
export interface BaseEcriture {
  version: number;
  op_uuid?: string;
}

/** A write refused because its base is no longer the stored record; `stockee` is what is stored (none: deleted). */
export class ConflitEcriture extends Error {
  constructor(readonly stockee: Fiche | undefined) {
    super(stockee ? MESSAGE_CONFLIT_VERSION : MESSAGE_NON_APPLIQUE);
  }
}

/** Whether the stored record is still the one the write was made on. */
function baseRespectee(stockee: Fiche, base: BaseEcriture): boolean {
  if (base.op_uuid !== undefined) return stockee.op_uuid === base.op_uuid;
  return !(Number(stockee.version_enregistrement) > base.version);
}

function versionSuivante(stockee: unknown): number {
  const version = Number(stockee);
  return Number.isFinite(version) && version >= 1 ? Math.trunc(version) + 1 : 1;
}

/**
 * Saves a record over the stored one: the given fields overlay the stored
 * ones and the store stamps the metadata. The read, the write, the tombstone
 * withdrawal and the journal line form one transaction. A repeated
 * `op_uuid` is a write already applied and returns the stored record.
 * With a base version (an edit), the check runs inside the transaction so that a
 * change applied meanwhile is never overwritten nor a deleted record revived: either
 * raises a `ConflitEcriture`.
 */
export async function enregistrerFiche(
  table: string,
  fiche: Readonly<Record<string, unknown>>,
  utilisateur: string,
  formation = false,
  versionBase: number | BaseEcriture | null = null,
): Promise<Fiche> {
  verifierTableModule(table);
  return dansTransaction([table, "journal", "meta"], (tx) =>
    enregistrerFicheDans(tx, table, fiche, utilisateur, formation, versionBase),
  );
}

/**
 * The save of `enregistrerFiche` inside a caller's transaction covering the table,
 * `journal` and `meta`: a record written as the consequence of another change (a
 * payment's cash movement) stands or falls with it.
 */
export async function enregistrerFicheDans(
  tx: TransactionEcriture,
  table: string,
  fiche: Readonly<Record<string, unknown>>,
  utilisateur: string,
  formation = false,
  versionBase: number | BaseEcriture | null = null,
): Promise<Fiche> {
  verifierTableModule(table);
  const maintenant = horloge.maintenantIso();
  const id = texteOuNouveau(fiche.id);
  const opUuid = texteOuNouveau(fiche.op_uuid);

  const magasin = tx.objectStore(table);
  const stockee = (await magasin.get(id)) as Fiche | undefined;
  if (stockee && stockee.op_uuid === opUuid) return stockee;
  if (versionBase !== null) {
    const base = typeof versionBase === "number" ? { version: versionBase } : versionBase;
    if (!stockee || !baseRespectee(stockee, base)) throw new ConflitEcriture(stockee);
  }

  const version = versionSuivante(stockee?.version_enregistrement);
  const nouvelle: Fiche = {
    ...stockee,
    ...fiche,
    id,
    op_uuid: opUuid,
    version_enregistrement: version,
    cree_le: stockee?.cree_le ? stockee.cree_le : maintenant,
    modifie_le: maintenant,
    est_formation: formation,
  };
  await magasin.put(nouvelle);
  await ajusterFormationDans(tx, table, Number(formation) - Number(stockee?.est_formation === true));

  if (!formation) {
    const meta = tx.objectStore("meta");
    const enregistrement: unknown = await meta.get(CLE_TOMBSTONES);
    if (enregistrement !== undefined) {
      const liste = lireTombstonesDe(enregistrement);
      const restantes = liste.filter((t) => !(t.table === table && t.id === id));
      if (restantes.length !== liste.length) await meta.put({ cle: CLE_TOMBSTONES, valeur: restantes });
    }
    await ajouterJournalDans(
      tx,
      utilisateur,
      stockee ? "MODIFICATION" : "CREATION",
      `${table}:${id}`,
      `version=${version}`,
    );
  }
  return nouvelle;
}

/**
 * Deletes records and leaves a tombstone for each identifier given, present
 * or not, in the same transaction as the journal line. In training mode only
 * practice records go, with neither tombstone nor journal line: practice
 * must not travel in snapshots nor push real tombstones out of their bound,
 * and a real record is never removed without its tombstone.
 */
export async function supprimerFiches(
  table: string,
  ids: readonly string[],
  utilisateur: string,
  formation = false,
): Promise<number> {
  verifierTableModule(table);
  if (ids.length === 0) return 0;
  return formation ? supprimerFormation(table, ids) : supprimerReelles(table, ids, utilisateur);
}

async function supprimerReelles(table: string, ids: readonly string[], utilisateur: string): Promise<number> {
  const maintenant = horloge.maintenantIso();
  return dansTransaction([table, "journal", "meta"], async (tx) => {
    const magasin = tx.objectStore(table);
    // The deleted records are read only when the table is known to hold training records.
    let formationRetiree = 0;
    if (await formationConnueDans(tx, table)) {
      const supprimees = await Promise.all(ids.map((id) => magasin.get(id) as Promise<Fiche | undefined>));
      formationRetiree = supprimees.filter((f) => f?.est_formation === true).length;
    }
    await supprimerTous(magasin, ids);
    await ajusterFormationDans(tx, table, -formationRetiree);
    const meta = tx.objectStore("meta");
    const nouvelles = ids.map((id) => ({ table, id, deleted_at: maintenant, deleted_by: utilisateur }));
    const liste = fusionnerListes(lireTombstonesDe(await meta.get(CLE_TOMBSTONES)), nouvelles);
    await meta.put({ cle: CLE_TOMBSTONES, valeur: liste });
    await ajouterJournalDans(tx, utilisateur, "SUPPRESSION_GROUPEE", table, `nb=${ids.length}`);
    return ids.length;
  });
}

/** Practice records among `ids`, removed; returns how many. */
async function supprimerFormation(table: string, ids: readonly string[]): Promise<number> {
  return dansTransaction([table, "meta"], async (tx) => {
    const magasin = tx.objectStore(table);
    const lues = await Promise.all(ids.map((id) => magasin.get(id) as Promise<Fiche | undefined>));
    const cibles = [...new Set(lues.filter((f) => f?.est_formation === true).map((f) => f!.id))];
    await supprimerTous(magasin, cibles);
    await ajusterFormationDans(tx, table, -cibles.length);
    return cibles.length;
  });
}
