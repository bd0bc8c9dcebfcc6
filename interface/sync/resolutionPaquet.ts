import { ajouterJournalDans } from "../core/journal";
import {
  CLE_TOMBSTONES,
  ajusterFormationDans,
  dansTransaction,
  fusionnerListes,
  lireTombstonesDe,
  nouvelUuid,
  type TransactionEcriture,
} from "../core/stockage";
import { horloge } from "../core/stockage/horloge";
import { versionDe } from "./comparaison";
import { solderConflitReporteDans } from "./conflitsReportes";
import type { IssueResolution } from "./fileConflits";
import { messageFicheChangee, messageFicheRevenue, messageFicheSupprimee, messageResolu } from "./messages";
import { nomConflit } from "./presentationConflit";
import type { ChoixConflit, Conflit, FicheEchangee } from "./types";

const estFormation = (fiche: unknown) => (fiche as { est_formation?: unknown } | undefined)?.est_formation === true;

/** The stored record is still the conflict's local side (none when that side is the deleted one). */
function toujoursLocale(conflit: Conflit, stockee: Record<string, unknown> | undefined): boolean {
  if (conflit.supprime === "local") return stockee === undefined;
  return stockee !== undefined && JSON.stringify(stockee) === JSON.stringify(conflit.local);
}

/** Writes (or removes) the record's tombstone in the resolving transaction. */
async function poserTombstone(tx: TransactionEcriture, conflit: Conflit, utilisateur: string | null): Promise<void> {
  const meta = tx.objectStore("meta");
  const liste = lireTombstonesDe(await meta.get(CLE_TOMBSTONES));
  const autres = liste.filter((t) => !(t.table === conflit.table && t.id === conflit.id));
  if (utilisateur === null) {
    if (autres.length !== liste.length) await meta.put({ cle: CLE_TOMBSTONES, valeur: autres });
    return;
  }
  const tombstone = {
    table: conflit.table,
    id: conflit.id,
    deleted_at: horloge.maintenantIso(),
    deleted_by: utilisateur,
  };
  await meta.put({ cle: CLE_TOMBSTONES, valeur: fusionnerListes(liste, [tombstone]) });
}

/**
 * Settles a conflict in this machine's store: a packet's, or a device's write the
 * principal pulled. The chosen record is written above both versions, so that the other
 * side takes it as a plain replacement; a chosen deletion removes the record and leaves
 * its tombstone; a restored record loses its tombstone. The stored record is read again
 * inside the writing transaction: when it changed since the conflict was found, nothing
 * is written and the conflict is rebuilt with it.
 */
export function resoudreConflitPaquet(
  conflit: Conflit,
  choix: ChoixConflit,
  utilisateur: string,
): Promise<IssueResolution> {
  return dansTransaction([conflit.table, "journal", "meta"], async (tx) => {
    const issue = await trancher(tx, conflit, choix, utilisateur);
    await solderConflitReporteDans(tx, conflit, issue.remplacant);
    return issue;
  });
}

/** The choice written in `tx`, or the conflict rebuilt when the stored record moved. */
async function trancher(
  tx: TransactionEcriture,
  conflit: Conflit,
  choix: ChoixConflit,
  utilisateur: string,
): Promise<IssueResolution> {
  const { table, id } = conflit;
  const magasin = tx.objectStore(table);
  const stockee = (await magasin.get(id)) as Record<string, unknown> | undefined;
  if (!toujoursLocale(conflit, stockee)) {
    if (stockee === undefined) return { message: messageFicheSupprimee(nomConflit(conflit)) };
    const { supprime: _ancien, ...sansSuppression } = conflit;
    const remplacant: Conflit = { ...sansSuppression, local: stockee as FicheEchangee };
    return {
      message:
        conflit.supprime === "local"
          ? messageFicheRevenue(nomConflit(conflit))
          : messageFicheChangee(nomConflit(conflit)),
      remplacant: conflit.supprime === "distant" ? { ...remplacant, supprime: "distant" } : remplacant,
    };
  }
  const action = choix === "local" ? "CONFLIT_RESOLU_LOCAL" : "CONFLIT_RESOLU_DISTANT";
  if (conflit.supprime === choix) {
    if (stockee !== undefined) {
      await magasin.delete(id);
      await ajusterFormationDans(tx, table, -Number(estFormation(stockee)));
    }
    await poserTombstone(tx, conflit, utilisateur);
    await ajouterJournalDans(tx, utilisateur, action, `${table}:${id}`, "suppression");
    return { message: messageResolu(nomConflit(conflit), choix) };
  }
  const version = Math.max(versionDe(conflit.local), versionDe(conflit.distant)) + 1;
  const choisie = {
    ...(choix === "local" ? conflit.local : conflit.distant),
    version_enregistrement: version,
    op_uuid: nouvelUuid(),
    modifie_le: horloge.maintenantIso(),
  };
  await magasin.put(choisie);
  await ajusterFormationDans(tx, table, Number(estFormation(choisie)) - Number(estFormation(stockee)));
  if (stockee === undefined) await poserTombstone(tx, conflit, null);
  await ajouterJournalDans(tx, utilisateur, action, `${table}:${id}`, `version=${version}`);
  return { message: messageResolu(nomConflit(conflit), choix) };
}
