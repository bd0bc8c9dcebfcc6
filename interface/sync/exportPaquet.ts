import { MODULES } from "../core/catalogue";
import { lireTombstonesDe, ouvrirBase, CLE_TOMBSTONES } from "../core/stockage";
import { horloge } from "../core/stockage/horloge";
import type { Piece } from "../core/pieces/piece";
import type { Reglement } from "../core/stockage/paiementsPieces";
import { enregistrerFichier, texteVersBase64 } from "../hote";
import { messageExport } from "./messages";
import { APPAREIL_EMETTEUR, TYPE_PAQUET, VERSION_FORMAT, nomFichierPaquet, textePaquet, type Paquet } from "./paquet";
import type { FicheEchangee } from "./types";

/**
 * The packet of this machine, read in one transaction: every module table without its
 * training records (samples travel), the whole tombstone list, and the pieces (practice
 * drafts left out) with their payments.
 */
export async function construirePaquet(): Promise<Paquet> {
  const base = await ouvrirBase();
  const tables = MODULES.map((m) => m.table);
  const tx = base.transaction([...tables, "meta", "pieces", "reglements"], "readonly");
  const [listes, tombstones, pieces, reglements] = await Promise.all([
    Promise.all(tables.map((t) => tx.objectStore(t).getAll() as Promise<FicheEchangee[]>)),
    tx.objectStore("meta").get(CLE_TOMBSTONES),
    tx.objectStore("pieces").getAll() as Promise<Piece[]>,
    tx.objectStore("reglements").getAll() as Promise<Reglement[]>,
  ]);
  await tx.done;
  return {
    version_format: VERSION_FORMAT,
    appareil_emetteur: APPAREIL_EMETTEUR,
    genere_le: horloge.maintenantIso(),
    tables: Object.fromEntries(tables.map((t, i) => [t, listes[i]!.filter((f) => f.est_formation !== true)])),
    tombstones: lireTombstonesDe(tombstones),
    pieces: pieces.filter((p) => !p.est_formation),
    reglements,
  };
}

/** Saves the packet file (Documents on the desktop, a download in a browser); the message to show. */
export async function exporterPaquet(): Promise<string> {
  const paquet = await construirePaquet();
  const resultat = await enregistrerFichier(
    nomFichierPaquet(horloge.maintenantMs()),
    TYPE_PAQUET,
    texteVersBase64(textePaquet(paquet)),
    false,
  );
  return resultat.ok ? messageExport(paquet.tombstones.length, resultat.message) : resultat.message;
}
