/** One journal line per record refused at its entry: where it came from, which record, why. */
import { ajouterJournal } from "./journal";
import type { FicheRefusee } from "./verificationFiche";

export const ACTION_FICHE_REFUSEE = "FICHE_REFUSEE";

/** Appends the lines one after the other, as the chain requires. */
export async function journaliserFichesRefusees(
  utilisateur: string,
  source: string,
  refusees: readonly FicheRefusee[],
): Promise<void> {
  for (const r of refusees) {
    await ajouterJournal(utilisateur, ACTION_FICHE_REFUSEE, `${r.table}:${r.id}`, `${source} : ${r.raison}`);
  }
}
