// Writes of the devices, pulled from the LAN server and applied through the record
// store one by one, in order. The server has forgotten them once pulled: one the store
// refuses is journalled and skipped, and the next ones still apply.
import { moduleParTable } from "../../core/catalogue";
import { texteErreur } from "../../core/erreurs";
import { ajouterJournal } from "../../core/journal";
import { enregistrerFiche, supprimerFiches } from "../../core/stockage";
import { estObjet } from "../../core/stockage/types";
import { verifierFiche } from "../../core/verificationFiche";

export const UTILISATEUR_WIFI_PAR_DEFAUT = "collab_wifi";
export const ACTION_MUTATION_REFUSEE = "MUTATION_WIFI_REFUSEE";

function texte(v: unknown): string {
  return typeof v === "string" ? v : "";
}

/** Applies the pulled mutations; answers how many reached the store. */
export async function appliquerMutationsTirees(mutations: readonly unknown[]): Promise<number> {
  let appliquees = 0;
  for (const m of mutations) {
    const mutation = estObjet(m) ? m : {};
    const utilisateur = texte(mutation.utilisateur) || UTILISATEUR_WIFI_PAR_DEFAUT;
    const table = texte(mutation.table);
    const record = estObjet(mutation.record) ? mutation.record : undefined;
    const id = mutation.type === "upsert" ? texte(record?.id) : texte(mutation.id);
    try {
      // Only the registers: an account, the journal or the metadata never take a device's write.
      const module = moduleParTable(table);
      if (!module) throw new Error(`table non autorisée « ${table} »`);
      if (mutation.type === "upsert" && record && id !== "") {
        const verification = verifierFiche(module, record, { idRequis: true });
        if (!verification.ok) throw new Error(verification.raison);
        await enregistrerFiche(table, verification.fiche, utilisateur, false);
      } else if (mutation.type === "delete" && id !== "") {
        await supprimerFiches(table, [id], utilisateur);
      } else {
        throw new Error("mutation incomplète");
      }
      appliquees++;
    } catch (e) {
      await ajouterJournal(utilisateur, ACTION_MUTATION_REFUSEE, `${table}:${id}`, texteErreur(e)).catch(
        () => undefined,
      );
    }
  }
  return appliquees;
}
