// The copy of the principal's data handed to the LAN server: registers, pieces and
// payments without their training records, the accounts (the server checks sign-ins against their digests),
// the invitations, the tombstones and the company profile. The server serves devices
// only the register tables and each caller's public account view. After the first, a
// publication carries only what changed: the records written since, by table and id
// (one without `record` was deleted, or is a training record), and the small members
// whose stores were written.
import { TABLES_RELAYEES } from "../../core/stockage/tables";
import { APPLICATION } from "../../core/identite";
import { CLE_TOMBSTONES, ouvrirBase } from "../../core/stockage";
import { lireTombstonesDe } from "../../core/stockage/tombstones";
import { estObjet, type Fiche } from "../../core/stockage/types";
import { completerStructure, CLE_STRUCTURE, type Structure } from "../../profil/structure";
import { CLE_INVITATIONS } from "../../security/equipe/listeInvitations";
import type { LotChangements } from "./changementsEnAttente";

const IDENTITE = {
  app_nom: APPLICATION.nom,
  app_version: APPLICATION.version,
  identifiant_paquet: APPLICATION.identifiantPaquet,
};

function valeurDe(enregistrement: unknown): unknown {
  return estObjet(enregistrement) ? enregistrement.valeur : undefined;
}

/** Each invitation as stored, with the milliseconds of its expiry when it lacks them. */
export function invitationsPourServeur(valeur: unknown): unknown[] {
  if (!Array.isArray(valeur)) return [];
  return valeur.map((i) => {
    if (!estObjet(i) || typeof i.expire_le_ms === "number") return i;
    const ms = Date.parse(String(i.expire_le ?? ""));
    return Number.isFinite(ms) ? { ...i, expire_le_ms: ms } : i;
  });
}

/**
 * The snapshot text, read in one transaction so that it is one state of the store.
 * `structureEnMemoire` stands in when no profile is stored yet.
 */
export async function construireSnapshot(structureEnMemoire?: Structure): Promise<string> {
  const base = await ouvrirBase();
  const tx = base.transaction([...TABLES_RELAYEES, "comptes", "meta", "parametres"], "readonly");
  const [structureStockee, comptes, invitations, tombstones, ...lignes] = await Promise.all([
    tx.objectStore("parametres").get(CLE_STRUCTURE),
    tx.objectStore("comptes").getAll(),
    tx.objectStore("meta").get(CLE_INVITATIONS),
    tx.objectStore("meta").get(CLE_TOMBSTONES),
    ...TABLES_RELAYEES.map((t) => tx.objectStore(t).getAll() as Promise<Fiche[]>),
  ]);
  const tables: Record<string, Fiche[]> = {};
  TABLES_RELAYEES.forEach((table, i) => {
    tables[table] = (lignes[i] as Fiche[]).filter((f) => f.est_formation !== true);
  });
  return JSON.stringify({
    ...IDENTITE,
    structure: structurePubliee(structureStockee, structureEnMemoire),
    comptes,
    invitations: invitationsPourServeur(valeurDe(invitations)),
    tables,
    tombstones: lireTombstonesDe(tombstones),
  });
}

/** One record of a publication of changes. */
export interface Changement {
  table: string;
  id: string;
  record?: Fiche;
}

/** The text of a publication of `lot`, read in one transaction like the whole copy. */
export async function construirePublication(lot: LotChangements, structureEnMemoire?: Structure): Promise<string> {
  const magasins = [
    ...lot.fiches.keys(),
    ...(lot.comptes ? ["comptes"] : []),
    ...(lot.invitations || lot.tombstones ? ["meta"] : []),
    ...(lot.structure ? ["parametres"] : []),
  ];
  const publication: Record<string, unknown> = { ...IDENTITE };
  if (magasins.length === 0) return JSON.stringify({ ...publication, changements: [] });
  const tx = (await ouvrirBase()).transaction(magasins, "readonly");
  const lectures = [...lot.fiches].flatMap(([table, ids]) =>
    [...ids].map(async (id): Promise<Changement> => {
      const fiche = (await tx.objectStore(table).get(id)) as Fiche | undefined;
      return fiche && fiche.est_formation !== true ? { table, id, record: fiche } : { table, id };
    }),
  );
  const [changements, comptes, invitations, tombstones, structure] = await Promise.all([
    Promise.all(lectures),
    lot.comptes ? tx.objectStore("comptes").getAll() : undefined,
    lot.invitations ? tx.objectStore("meta").get(CLE_INVITATIONS) : undefined,
    lot.tombstones ? tx.objectStore("meta").get(CLE_TOMBSTONES) : undefined,
    lot.structure ? tx.objectStore("parametres").get(CLE_STRUCTURE) : undefined,
  ]);
  publication.changements = changements;
  if (lot.comptes) publication.comptes = comptes;
  if (lot.invitations) publication.invitations = invitationsPourServeur(valeurDe(invitations));
  if (lot.tombstones) publication.tombstones = lireTombstonesDe(tombstones);
  if (lot.structure) publication.structure = structurePubliee(structure, structureEnMemoire);
  return JSON.stringify(publication);
}

function structurePubliee(stockee: unknown, enMemoire: Structure | undefined): unknown {
  const valeur = valeurDe(stockee);
  return valeur === undefined && enMemoire ? enMemoire : completerStructure(valeur);
}
