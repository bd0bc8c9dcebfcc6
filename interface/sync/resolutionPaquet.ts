import { ajouterJournalDans } from "../core/journal";
import { ajusterFormationDans, dansTransaction, nouvelUuid } from "../core/stockage";
import { horloge } from "../core/stockage/horloge";
import { versionDe } from "./comparaison";
import type { IssueResolution } from "./fileConflits";
import { messageFicheChangee, messageFicheSupprimee, messageResolu } from "./messages";
import type { ChoixConflit, Conflit, FicheEchangee } from "./types";

const estFormation = (fiche: unknown) => (fiche as { est_formation?: unknown } | undefined)?.est_formation === true;

/**
 * Writes the chosen version of a packet conflict above both, so that the other machine
 * takes it as a plain replacement. The stored record is read again inside the writing
 * transaction: when it changed since the conflict was found (a LAN write pulled
 * meanwhile), nothing is written and the conflict is rebuilt with it.
 */
export function resoudreConflitPaquet(
  conflit: Conflit,
  choix: ChoixConflit,
  utilisateur: string,
): Promise<IssueResolution> {
  const { table, id } = conflit;
  return dansTransaction([table, "journal", "meta"], async (tx) => {
    const magasin = tx.objectStore(table);
    const stockee = (await magasin.get(id)) as Record<string, unknown> | undefined;
    if (stockee === undefined) return { message: messageFicheSupprimee(id) };
    if (JSON.stringify(stockee) !== JSON.stringify(conflit.local)) {
      return { message: messageFicheChangee(id), remplacant: { ...conflit, local: stockee as FicheEchangee } };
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
    const action = choix === "local" ? "CONFLIT_RESOLU_LOCAL" : "CONFLIT_RESOLU_DISTANT";
    await ajouterJournalDans(tx, utilisateur, action, `${table}:${id}`, `version=${version}`);
    return { message: messageResolu(id, choix) };
  });
}
