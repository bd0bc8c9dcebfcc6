/** Loading and saving the company profile, with the save's journal line. */
import { texteErreur } from "../core/erreurs";
import { ajouterJournalDans } from "../core/journal";
import { dansTransaction, lireParametre } from "../core/stockage";
import { CLE_STRUCTURE, completerStructure, structureParDefaut, type Structure } from "./structure";

export const MESSAGE_PROFIL_ENREGISTRE = "Identité et préférences documentaires enregistrées.";

/** Outcome of a save: the profile to adopt and the sentence to show, or the failure's sentence. */
export type ResultatProfil = { ok: true; structure: Structure; message: string } | { ok: false; message: string };

/** The stored profile over the defaults; the defaults when it is missing or unreadable. */
export async function chargerProfil(): Promise<Structure> {
  try {
    return completerStructure(await lireParametre(CLE_STRUCTURE));
  } catch {
    return structureParDefaut();
  }
}

/**
 * Writes the profile and its journal line in one transaction. The caller
 * adopts `structure` only on success: a write refused (quota, a huge image)
 * must not look saved and then vanish at the next start.
 */
export async function enregistrerProfil(
  structure: Structure,
  utilisateur: string | undefined,
  message = MESSAGE_PROFIL_ENREGISTRE,
): Promise<ResultatProfil> {
  const aEcrire = completerStructure(structure);
  try {
    await dansTransaction(["parametres", "journal"], async (tx) => {
      await tx.objectStore("parametres").put({ cle: CLE_STRUCTURE, valeur: aEcrire });
      await ajouterJournalDans(
        tx,
        utilisateur || "proprietaire",
        "MAJ_PARAMETRES",
        CLE_STRUCTURE,
        aEcrire.nomOrganisme,
      );
    });
    return { ok: true, structure: aEcrire, message };
  } catch (erreur) {
    return { ok: false, message: "Enregistrement de l'identité impossible : " + texteErreur(erreur) };
  }
}
