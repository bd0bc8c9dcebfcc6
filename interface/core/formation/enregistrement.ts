/**
 * The learner's results in the `formation` table: plain puts of whole records, with no
 * journal, tombstone or version, outside backups, packets and snapshots.
 */
import { dateDuJour } from "../dates";
import { compterFichesFormation, dansTransaction, lireTable } from "../stockage";
import { ficheApresEvaluation, type Correction } from "./notation";
import { referenceCertificat } from "./references";
import { lireResultats, referencesDonnees, type FicheFormation, type ResultatModule } from "./resultats";

const TABLE = "formation";

export async function resultatsFormation(apprenant: string): Promise<Record<string, ResultatModule>> {
  return lireResultats(await lireTable(TABLE), apprenant);
}

/** What the training screen loads: the learner's results and the practice records by module. */
export async function chargerFormation(
  apprenant: string,
): Promise<{ resultats: Record<string, ResultatModule>; pratiques: Record<string, number> }> {
  const [resultats, pratiques] = await Promise.all([resultatsFormation(apprenant), compterFichesFormation()]);
  return { resultats, pratiques };
}

/**
 * Keeps a marked evaluation. The read of the kept result, the draw of a reference unlike
 * every other and the put form one transaction, so two evaluations cannot share one.
 */
export async function enregistrerEvaluation(
  apprenant: string,
  moduleId: string,
  correction: Correction,
  maintenant: Date = new Date(),
): Promise<FicheFormation> {
  return dansTransaction([TABLE], async (tx) => {
    const magasin = tx.objectStore(TABLE);
    const tous: unknown[] = await magasin.getAll();
    const fiche = ficheApresEvaluation({
      apprenant,
      moduleId,
      garde: lireResultats(tous, apprenant)[moduleId],
      note: correction.note,
      aujourdhui: dateDuJour(maintenant),
      nouvelleReference: () => referenceCertificat(moduleId, maintenant.getTime(), referencesDonnees(tous)),
    });
    await magasin.put(fiche);
    return fiche;
  });
}
