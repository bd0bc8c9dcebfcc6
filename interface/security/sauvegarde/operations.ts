/** Export to a file and restore from one: the edges around encryption. */
import { MODULES } from "../../core/catalogue";
import { journaliserFichesRefusees } from "../../core/fichesRefusees";
import { horodatageFichier } from "../../core/horodatageFichier";
import { APPLICATION } from "../../core/identite";
import { compterFiches, compterFichesFormation, restaurerBase } from "../../core/stockage";
import { estObjet } from "../../core/stockage/types";
import { messageFichesRefusees, trierTables } from "../../core/verificationFiche";
import { enregistrerFichier, texteVersBase64, type ResultatFichier } from "../../hote";
import { completerStructure, type Structure } from "../../profil";
import { chiffrerSauvegarde, dechiffrerSauvegarde } from "./chiffrement";
import { lireContenuSauvegarde } from "./contenu";
import { ecrireEnveloppe } from "./enveloppe";
import {
  MESSAGE_SAUVEGARDE_INVALIDE,
  MESSAGE_SAUVEGARDE_SANS_TABLE,
  PREFIXE_SAUVEGARDE_CREEE,
  messageRestauration,
  messageSecuriteImpossible,
} from "./messages";

/** "orb-sauvegarde-", then `sorte` (for the safety copy a restore makes), then the readable date. */
export function nomFichierSauvegarde(instantMs: number, sorte = ""): string {
  return `${APPLICATION.codeEdition.toLowerCase()}-sauvegarde-${sorte}${horodatageFichier(instantMs)}.zivaro.json`;
}

async function enregistrerChiffree(phrase: string, structure: Structure, nom: string): Promise<ResultatFichier> {
  const contenu = await lireContenuSauvegarde(structure);
  const texte = ecrireEnveloppe(await chiffrerSauvegarde(contenu, phrase));
  return enregistrerFichier(nom, "application/json", texteVersBase64(texte));
}

/**
 * Encrypts the base with the profile in use and saves the file. A failed save is
 * reported in the result; a failure before it (reading, encrypting) is thrown.
 */
export async function exporterSauvegarde(phrase: string, structure: Structure): Promise<ResultatFichier> {
  const resultat = await enregistrerChiffree(phrase, structure, nomFichierSauvegarde(Date.now()));
  return resultat.ok ? { ...resultat, message: PREFIXE_SAUVEGARDE_CREEE + resultat.message } : resultat;
}

/** One register as a restore would change it. */
export interface RegistreSauvegarde {
  table: string;
  nom: string;
  /** Records of the backup; null when the backup does not hold this register (it stays). */
  dansSauvegarde: number | null;
  actuelles: number;
}

/** A decrypted backup, what it holds and what it would replace, shown before anything is written. */
export interface ApercuSauvegarde {
  contenu: Record<string, unknown>;
  /** The backup's export time as written in it, "" when it has none. */
  exporteLe: string;
  appareil: string;
  registres: RegistreSauvegarde[];
}

/**
 * Decrypts a backup's text and compares it with the base, writing nothing. Not JSON,
 * a wrong pass phrase, a damaged file or an authentic content that is not an object
 * are the one invalid-file error; a content without a single register table is refused
 * on its own, as restoring it would replace nothing.
 */
export async function ouvrirSauvegarde(texte: string, phrase: string): Promise<ApercuSauvegarde> {
  let contenu: unknown;
  try {
    contenu = await dechiffrerSauvegarde(JSON.parse(texte), phrase);
  } catch {
    throw new Error(MESSAGE_SAUVEGARDE_INVALIDE);
  }
  if (!estObjet(contenu)) throw new Error(MESSAGE_SAUVEGARDE_INVALIDE);
  if (!MODULES.some((m) => Array.isArray(contenu[m.table]))) throw new Error(MESSAGE_SAUVEGARDE_SANS_TABLE);
  // The whole tables, training records included, as the backup holds them.
  const [reelles, formation] = await Promise.all([compterFiches(), compterFichesFormation()]);
  return {
    contenu,
    exporteLe: typeof contenu.exporte_le === "string" ? contenu.exporte_le : "",
    appareil: typeof contenu.appareil === "string" ? contenu.appareil : "",
    registres: MODULES.map((m) => {
      const liste = contenu[m.table];
      return {
        table: m.table,
        nom: m.nom,
        dansSauvegarde: Array.isArray(liste) ? liste.length : null,
        actuelles: (reelles[m.id] ?? 0) + (formation[m.id] ?? 0),
      };
    }),
  };
}

export interface ResultatRestaurationSauvegarde {
  message: string;
  /** The restored profile over the defaults, to apply at once; null when the file had none. */
  structure: Structure | null;
}

/**
 * Replaces the base with an opened backup, once an encrypted copy of the current data,
 * under the same pass phrase, is saved: when that copy cannot be written nothing is
 * replaced. The message names where the copy went.
 */
export async function appliquerSauvegarde(
  apercu: ApercuSauvegarde,
  phrase: string,
  utilisateur: string,
  structureActuelle: Structure,
): Promise<ResultatRestaurationSauvegarde> {
  const securite = await enregistrerChiffree(phrase, structureActuelle, nomFichierSauvegarde(Date.now(), "securite-"));
  if (!securite.ok) throw new Error(messageSecuriteImpossible(securite.message));
  // Held to the catalogue and the profile's rules where it enters: a forged record or image never lands.
  const source = apercu.contenu;
  const { tables, refusees } = trierTables(source);
  const auteur = utilisateur || "proprietaire";
  let r;
  try {
    r = await restaurerBase(
      {
        ...source,
        ...tables,
        ...(estObjet(source.structure) ? { structure: completerStructure(source.structure) } : {}),
      },
      auteur,
    );
  } catch {
    throw new Error(MESSAGE_SAUVEGARDE_INVALIDE);
  }
  await journaliserFichesRefusees(auteur, "sauvegarde", refusees);
  return {
    message: `${messageRestauration(r.tablesRestaurees, r.lignesRestaurees)}${messageFichesRefusees(refusees)} Copie de sécurité des données remplacées : ${securite.message}`,
    structure: r.structure ? completerStructure(r.structure) : null,
  };
}

/** Opens and applies a backup in one go: the confirmation is the caller's. */
export async function restaurerSauvegarde(
  texte: string,
  phrase: string,
  utilisateur: string,
  structureActuelle: Structure,
): Promise<ResultatRestaurationSauvegarde> {
  return appliquerSauvegarde(await ouvrirSauvegarde(texte, phrase), phrase, utilisateur, structureActuelle);
}
