// The copy of the principal's data handed to the LAN server: registers, pieces and
// payments without their training records, the accounts (the server checks sign-ins against their digests),
// the invitations, the tombstones and the company profile. The server serves devices
// only the register tables and each caller's public account view.
import { TABLES_MODULES } from "../../core/catalogue";
import { TABLES_PIECES } from "../../core/stockage/tables";
import { APPLICATION } from "../../core/identite";
import { CLE_TOMBSTONES, ouvrirBase } from "../../core/stockage";
import { lireTombstonesDe } from "../../core/stockage/tombstones";
import { estObjet, type Fiche } from "../../core/stockage/types";
import { completerStructure, CLE_STRUCTURE, type Structure } from "../../profil/structure";
import { CLE_INVITATIONS } from "../../security/equipe/listeInvitations";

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
  const tx = base.transaction([...TABLES_MODULES, ...TABLES_PIECES, "comptes", "meta", "parametres"], "readonly");
  const [structureStockee, comptes, invitations, tombstones, ...lignes] = await Promise.all([
    tx.objectStore("parametres").get(CLE_STRUCTURE),
    tx.objectStore("comptes").getAll(),
    tx.objectStore("meta").get(CLE_INVITATIONS),
    tx.objectStore("meta").get(CLE_TOMBSTONES),
    ...[...TABLES_MODULES, ...TABLES_PIECES].map((t) => tx.objectStore(t).getAll() as Promise<Fiche[]>),
  ]);
  const tables: Record<string, Fiche[]> = {};
  [...TABLES_MODULES, ...TABLES_PIECES].forEach((table, i) => {
    tables[table] = (lignes[i] as Fiche[]).filter((f) => f.est_formation !== true);
  });
  const valeurStructure = valeurDe(structureStockee);
  return JSON.stringify({
    app_nom: APPLICATION.nom,
    app_version: APPLICATION.version,
    identifiant_paquet: APPLICATION.identifiantPaquet,
    structure:
      valeurStructure === undefined && structureEnMemoire ? structureEnMemoire : completerStructure(valeurStructure),
    comptes,
    invitations: invitationsPourServeur(valeurDe(invitations)),
    tables,
    tombstones: lireTombstonesDe(tombstones),
  });
}
