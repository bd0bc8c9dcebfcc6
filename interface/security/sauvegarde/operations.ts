/** Export to a file and restore from one: the edges around encryption. */
import { journaliserFichesRefusees } from "../../core/fichesRefusees";
import { APPLICATION } from "../../core/identite";
import { restaurerBase } from "../../core/stockage";
import { messageFichesRefusees, trierTables } from "../../core/verificationFiche";
import { enregistrerFichier, texteVersBase64, type ResultatFichier } from "../../hote";
import { completerStructure, type Structure } from "../../profil";
import { chiffrerSauvegarde, dechiffrerSauvegarde } from "./chiffrement";
import { lireContenuSauvegarde } from "./contenu";
import { ecrireEnveloppe } from "./enveloppe";
import { MESSAGE_SAUVEGARDE_INVALIDE, PREFIXE_SAUVEGARDE_CREEE, messageRestauration } from "./messages";

export function nomFichierSauvegarde(instantMs: number): string {
  return `${APPLICATION.codeEdition.toLowerCase()}-sauvegarde-${instantMs}.zivaro.json`;
}

/**
 * Encrypts the base with the profile in use and saves the file. A failed save is
 * reported in the result; a failure before it (reading, encrypting) is thrown.
 */
export async function exporterSauvegarde(phrase: string, structure: Structure): Promise<ResultatFichier> {
  const contenu = await lireContenuSauvegarde(structure);
  const texte = ecrireEnveloppe(await chiffrerSauvegarde(contenu, phrase));
  const resultat = await enregistrerFichier(
    nomFichierSauvegarde(Date.now()),
    "application/json",
    texteVersBase64(texte),
  );
  return resultat.ok ? { ...resultat, message: PREFIXE_SAUVEGARDE_CREEE + resultat.message } : resultat;
}

export interface ResultatRestaurationSauvegarde {
  message: string;
  /** The restored profile over the defaults, to apply at once; null when the file had none. */
  structure: Structure | null;
}

/**
 * Decrypts the file's text and replaces the base with its content. Every failure
 * (not JSON, wrong pass phrase, damaged file, refused write) is the one invalid-file
 * error, and the base is left as it was.
 */
export async function restaurerSauvegarde(
  texte: string,
  phrase: string,
  utilisateur: string,
): Promise<ResultatRestaurationSauvegarde> {
  try {
    const contenu = await dechiffrerSauvegarde(JSON.parse(texte), phrase);
    // Authentic but not a backup's content (a bare number, a list): nothing to restore.
    if (typeof contenu !== "object" || contenu === null || Array.isArray(contenu)) throw new Error();
    // Held to the catalogue and the profile's rules where it enters: a forged record or image never lands.
    const source = contenu as Record<string, unknown>;
    const { tables, refusees } = trierTables(source);
    const profil =
      typeof source.structure === "object" && source.structure !== null && !Array.isArray(source.structure);
    const auteur = utilisateur || "proprietaire";
    const r = await restaurerBase(
      { ...tables, ...(profil ? { structure: completerStructure(source.structure) } : {}) },
      auteur,
    );
    await journaliserFichesRefusees(auteur, "sauvegarde", refusees);
    return {
      message: messageRestauration(r.tablesRestaurees, r.lignesRestaurees) + messageFichesRefusees(refusees),
      structure: r.structure ? completerStructure(r.structure) : null,
    };
  } catch {
    throw new Error(MESSAGE_SAUVEGARDE_INVALIDE);
  }
}
