// Writes of the devices, pulled from the LAN server and applied through the record
// store one by one, in order. The server has forgotten them once pulled: one the store
// refuses is journalled and skipped, and the next ones still apply. An edit carries the
// state it was made on; when this store has changed or deleted the record since, the
// write is not applied but set aside as a conflict for the owner to settle.
import { moduleParTable } from "../../core/catalogue";
import { texteErreur } from "../../core/erreurs";
import { ajouterJournal } from "../../core/journal";
import { ConflitEcriture, enregistrerFiche, supprimerFiches, type BaseEcriture } from "../../core/stockage";
import { estObjet } from "../../core/stockage/types";
import { verifierFiche } from "../../core/verificationFiche";
import { TABLES_PIECES } from "../../core/stockage/tables";
import { chargerProfil } from "../../profil/profil";
import type { Conflit, FicheEchangee } from "../../sync/types";
import { libelleAppareil } from "./presentation";
import { appliquerMutationPiece, emetteurDepuisProfil, type Emetteur } from "./mutationsPieces";

export const UTILISATEUR_WIFI_PAR_DEFAUT = "collab_wifi";
export const ACTION_MUTATION_REFUSEE = "MUTATION_WIFI_REFUSEE";
export const ACTION_CONFLIT_DETECTE = "CONFLIT_WIFI_DETECTE";

function texte(v: unknown): string {
  return typeof v === "string" ? v : "";
}

/** The base an edit was made on; none for a creation or a write from an older server. */
function baseDe(mutation: Record<string, unknown>): BaseEcriture | null {
  const version = mutation.base_version;
  if (typeof version !== "number" || !Number.isInteger(version) || version < 0) return null;
  const op = mutation.base_op_uuid;
  return typeof op === "string" && op !== "" ? { version, op_uuid: op } : { version };
}

/** The conflict a refused write makes, seen from this store; `origine` names the device that wrote. */
function conflitDe(table: string, record: FicheEchangee, refus: ConflitEcriture, origine: string): Conflit {
  const id = record.id;
  if (refus.stockee === undefined) {
    return { table, id, local: { id }, distant: record, source: "appareil", supprime: "local", origine };
  }
  return { table, id, local: refus.stockee, distant: record, source: "appareil", origine };
}

/** The record a pulled write is about: the table and id it names. */
export function cleMutation(m: unknown): { table: string; id: string } {
  const mutation = estObjet(m) ? m : {};
  const record = estObjet(mutation.record) ? mutation.record : undefined;
  const id = mutation.type === "upsert" || mutation.type === "paiement" ? texte(record?.id) : texte(mutation.id);
  return { table: texte(mutation.table), id };
}

export interface ApportTirage {
  appliquees: number;
  conflits: Conflit[];
}

/**
 * Applies the pulled mutations; answers how many reached the store and the conflicts met.
 * `emetteur` gives what an issue request needs (seller, prefixes, today).
 */
export async function appliquerMutationsTirees(
  mutations: readonly unknown[],
  emetteur: () => Promise<Emetteur> = async () => emetteurDepuisProfil(await chargerProfil()),
): Promise<ApportTirage> {
  const apport: ApportTirage = { appliquees: 0, conflits: [] };
  for (const m of mutations) {
    const mutation = estObjet(m) ? m : {};
    const utilisateur = texte(mutation.utilisateur) || UTILISATEUR_WIFI_PAR_DEFAUT;
    const record = estObjet(mutation.record) ? mutation.record : undefined;
    const { table, id } = cleMutation(mutation);
    try {
      if ((TABLES_PIECES as readonly string[]).includes(table)) {
        await appliquerMutationPiece(mutation, utilisateur, emetteur);
        apport.appliquees++;
        continue;
      }
      // Only the registers: an account, the journal or the metadata never take a device's write.
      const module = moduleParTable(table);
      if (!module) throw new Error(`table non autorisée « ${table} »`);
      if (mutation.type === "upsert" && record && id !== "") {
        const verification = verifierFiche(module, record, { idRequis: true });
        if (!verification.ok) throw new Error(verification.raison);
        await enregistrerFiche(table, verification.fiche, utilisateur, false, baseDe(mutation));
      } else if (mutation.type === "delete" && id !== "") {
        await supprimerFiches(table, [id], utilisateur);
      } else {
        throw new Error("mutation incomplète");
      }
      apport.appliquees++;
    } catch (e) {
      if (e instanceof ConflitEcriture && record) {
        const origine = libelleAppareil({ identifiant: utilisateur, device_label: texte(mutation.appareil) });
        apport.conflits.push(conflitDe(table, { ...record, id }, e, origine));
        const locale = e.stockee ? `locale=${String(e.stockee.version_enregistrement)}` : "locale=supprimee";
        const details = `base=${String(mutation.base_version)};${locale}`;
        await ajouterJournal(utilisateur, ACTION_CONFLIT_DETECTE, `${table}:${id}`, details).catch(() => undefined);
        continue;
      }
      await ajouterJournal(utilisateur, ACTION_MUTATION_REFUSEE, `${table}:${id}`, texteErreur(e)).catch(
        () => undefined,
      );
    }
  }
  return apport;
}
