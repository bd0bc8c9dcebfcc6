import { MODULES } from "../core/catalogue";
import { lireTombstonesDe, ouvrirBase, CLE_TOMBSTONES } from "../core/stockage";
import { horloge } from "../core/stockage/horloge";
import { enregistrerFichier, texteVersBase64 } from "../hote";
import { messageExport } from "./messages";
import { APPAREIL_EMETTEUR, TYPE_PAQUET, VERSION_FORMAT, nomFichierPaquet, textePaquet, type Paquet } from "./paquet";
import type { FicheEchangee } from "./types";

/**
 * The packet of this machine, read in one transaction: every module table without its
 * training records (samples travel), and the whole tombstone list.
 */
export async function construirePaquet(): Promise<Paquet> {
  const base = await ouvrirBase();
  const tables = MODULES.map((m) => m.table);
  const tx = base.transaction([...tables, "meta"], "readonly");
  const [listes, tombstones] = await Promise.all([
    Promise.all(tables.map((t) => tx.objectStore(t).getAll() as Promise<FicheEchangee[]>)),
    tx.objectStore("meta").get(CLE_TOMBSTONES),
  ]);
  await tx.done;
  return {
    version_format: VERSION_FORMAT,
    appareil_emetteur: APPAREIL_EMETTEUR,
    genere_le: horloge.maintenantIso(),
    tables: Object.fromEntries(tables.map((t, i) => [t, listes[i]!.filter((f) => f.est_formation !== true)])),
    tombstones: lireTombstonesDe(tombstones),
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
