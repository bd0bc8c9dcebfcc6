import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { MODULES } from "../../core/catalogue";
import { lireJournal, verifierJournal } from "../../core/journal";
import {
  compterFiches,
  ecrireEnregistrement,
  ecrireMeta,
  enregistrerFiche,
  genererExemples,
  lireMeta,
  lireParametre,
  lireTable,
  lireTombstones,
  supprimerFiches,
} from "../../core/stockage";
import { nouvelleBaseDeTest } from "../../core/essais/baseDeTest";
import { base64VersOctets } from "../../hote";
import { installerBureau, retirerHotes } from "../../hote/essais/fauxHotes";
import { appliquerPays, structureParDefaut, type Structure } from "../../profil";
import { dechiffrerParNode } from "../essais/sauvegardeParNode";
import { MESSAGE_SAUVEGARDE_INVALIDE, MESSAGE_SAUVEGARDE_SANS_TABLE } from "./messages";
import { exporterSauvegarde, ouvrirSauvegarde, restaurerSauvegarde } from "./operations";

const PHRASE = "phrase-du-coffre";
const TABLES = MODULES.map((m) => m.table);
const STRUCTURE: Structure = { ...appliquerPays(structureParDefaut(), "SN"), nomOrganisme: "Atelier Kintélé" };

/** Exports through a desktop host that records the file it is asked to write. */
async function exporter(phrase = PHRASE) {
  const ecrits: Record<string, unknown>[] = [];
  retirerHotes();
  installerBureau((_commande, args) => {
    ecrits.push(args);
    return "/home/awa/Documents/ZIVARO Orbelle Pro/" + String(args.nomFichier);
  });
  const resultat = await exporterSauvegarde(phrase, STRUCTURE);
  const args = ecrits[0]!;
  return { resultat, args, texte: new TextDecoder().decode(base64VersOctets(String(args.contenuBase64))) };
}

async function tablesModules() {
  return Promise.all(TABLES.map((t) => lireTable(t)));
}

/** What a restore must leave alone, and the module tables it may replace. */
async function etatComplet() {
  return Promise.all([...TABLES, "comptes", "journal", "meta", "parametres", "formation"].map((t) => lireTable(t)));
}

/** A machine with its own account, journal, tombstone and invitation, and no module record. */
async function autreMachine() {
  await nouvelleBaseDeTest();
  await ecrireEnregistrement("comptes", { id: "c-moussa", identifiant: "moussa", role: "proprietaire" });
  await enregistrerFiche("clients_pme_dev", { id: "perdu", nom_organisation: "Ancien client" }, "moussa");
  await supprimerFiches("clients_pme_dev", ["perdu"], "moussa");
  await ecrireMeta("invitations_equipe", [{ code: "INV-1", identifiant: "fatou" }]);
}

beforeEach(async () => {
  await nouvelleBaseDeTest();
  await genererExemples("awa");
});
afterEach(retirerHotes);

describe("exporterSauvegarde", () => {
  it("écrit un fichier chiffré nommé et indenté, dont le contenu suit l'ordre des membres", async () => {
    const avant = Date.now();
    const { resultat, args, texte } = await exporter();

    const nom = String(args.nomFichier);
    expect(nom).toMatch(/^orb-sauvegarde-\d{4}-\d{2}-\d{2}_\d{2}-\d{2}-\d{2}-\d{13}\.zivaro\.json$/);
    expect(Number(nom.slice(-25, -12))).toBeGreaterThanOrEqual(avant);
    expect(args).toMatchObject({ dossierApp: "ZIVARO Orbelle Pro", ouvrirApres: false });
    expect(resultat).toEqual({
      ok: true,
      chemin: "/home/awa/Documents/ZIVARO Orbelle Pro/" + nom,
      message:
        "Sauvegarde chiffrée AES-256-GCM créée. Fichier enregistré dans : /home/awa/Documents/ZIVARO Orbelle Pro/" +
        nom,
    });
    expect(texte).toMatch(
      /^\{\n {2}"version": 1,\n {2}"algorithme": "AES-256-GCM",\n {2}"kdf": "PBKDF2-SHA-256",\n {2}"iterations": 600000,\n {2}"sel": \[\n {4}\d{1,3},\n/,
    );

    const contenu = dechiffrerParNode(texte, PHRASE) as Record<string, unknown>;
    expect(Object.keys(contenu)).toEqual([
      "application",
      "exporte_le",
      "appareil",
      "structure",
      ...TABLES,
      "pieces",
      "reglements",
      "numerotation",
    ]);
    expect(contenu.application).toBe("com.zivaro.orbelle");
    expect(Date.parse(String(contenu.exporte_le))).toBeGreaterThanOrEqual(avant);
    expect(contenu.structure).toEqual(STRUCTURE);
    expect(TABLES.map((t) => contenu[t])).toEqual(await tablesModules());
  });

  it("emporte aussi les fiches de formation", async () => {
    await enregistrerFiche("projets_freelance", { id: "f-formation", nom_client: "Exercice" }, "awa", true);
    const contenu = dechiffrerParNode((await exporter()).texte, PHRASE) as Record<string, unknown[]>;
    expect(contenu.projets_freelance).toContainEqual(
      expect.objectContaining({ id: "f-formation", est_formation: true }),
    );
  });

  it("deux exportations des mêmes données donnent des fichiers différents", async () => {
    const a = JSON.parse((await exporter()).texte) as Record<string, number[]>;
    const b = JSON.parse((await exporter()).texte) as Record<string, number[]>;
    for (const membre of ["sel", "iv", "donnees"]) expect(a[membre]).not.toEqual(b[membre]);
  });

  it("un enregistrement refusé par l'hôte ne rend que son propre message", async () => {
    installerBureau(() => {
      throw new Error("Écriture fichier impossible : disque plein");
    });
    expect(await exporterSauvegarde(PHRASE, STRUCTURE)).toEqual({
      ok: false,
      message: "Échec d'enregistrement Windows : Écriture fichier impossible : disque plein",
    });
  });
});

// Each restore derives the key three times (the file's export, its decryption, the safety copy).
describe("restaurerSauvegarde", { timeout: 60_000 }, () => {
  it("sur une base vide, rend les 15 exemples identiques, métadonnées comprises, et garde le reste de la machine", async () => {
    const attendues = await tablesModules();
    const { texte } = await exporter();
    await autreMachine();
    const [comptes, journal] = await Promise.all([lireTable("comptes"), lireJournal()]);
    const [tombstones, invitations] = await Promise.all([lireTombstones(), lireMeta("invitations_equipe")]);
    expect([tombstones.length, invitations]).toEqual([1, [{ code: "INV-1", identifiant: "fatou" }]]);

    const resultat = await restaurerSauvegarde(texte, PHRASE, "moussa", STRUCTURE);

    expect(resultat).toEqual({
      message: expect.stringMatching(
        /^Sauvegarde restaurée : 5 module\(s\), 15 fiche\(s\)\. Copie de sécurité des données remplacées : Fichier enregistré dans : \/home\/awa\/Documents\/ZIVARO Orbelle Pro\/orb-sauvegarde-securite-.+\.zivaro\.json$/,
      ),
      structure: STRUCTURE,
    });
    expect(await tablesModules()).toEqual(attendues);
    expect(await lireParametre("structure")).toEqual(STRUCTURE);
    expect(await compterFiches()).toEqual({ module1: 3, module2: 3, module3: 3, module4: 3, module5: 3 });
    expect(await lireTable("comptes")).toEqual(comptes);
    expect(await lireTombstones()).toEqual(tombstones);
    expect(await lireMeta("invitations_equipe")).toEqual(invitations);
    const apres = await lireJournal();
    expect(apres.slice(0, -1)).toEqual(journal);
    expect(apres.at(-1)).toMatchObject({
      utilisateur: "moussa",
      action: "RESTAURATION_SAUVEGARDE",
      cible: "base_locale",
      details: "tables=5;lignes=15;pieces=0",
    });
    expect((await verifierJournal()).intact).toBe(true);
  });

  it("sans identifiant connecté, journalise au nom du propriétaire", async () => {
    await restaurerSauvegarde((await exporter()).texte, PHRASE, "", STRUCTURE);
    expect((await lireJournal()).at(-1)!.utilisateur).toBe("proprietaire");
  });

  it("complète un profil partiel par les valeurs par défaut avant de le rendre", async () => {
    const { chiffrerParNode } = await import("../essais/sauvegardeParNode");
    const texte = chiffrerParNode({ structure: { nomOrganisme: "Seul" }, offres_services_dev: [] }, PHRASE);
    await exporter();
    const resultat = await restaurerSauvegarde(texte, PHRASE, "awa", STRUCTURE);
    expect(resultat).toEqual({
      message: expect.stringMatching(/^Sauvegarde restaurée : 1 module\(s\), 0 fiche\(s\)\. Copie de sécurité/),
      structure: { ...structureParDefaut(), nomOrganisme: "Seul" },
    });
  });

  it("laisse de côté, avec leur raison au journal, les fiches hors du catalogue et un visuel illisible", async () => {
    const { chiffrerParNode } = await import("../essais/sauvegardeParNode");
    const fiche = (id: string, champs: Record<string, unknown>) => ({ id, op_uuid: `op-${id}`, ...champs });
    const texte = chiffrerParNode(
      {
        structure: { nomOrganisme: "Forgé", afficherLogo: true, logoDataUrl: "http://192.168.1.5/logo.png" },
        projets_freelance: [
          fiche("saine", { nom_client: "Clinique", quantite: 2, champ_inconnu: "x" }),
          fiche("objet", { nom_client: { toString: "x" } }),
          fiche("formule", { quantite: "=1+1" }),
          { nom_client: "sans identifiant" },
        ],
      },
      PHRASE,
    );

    await exporter();
    const resultat = await restaurerSauvegarde(texte, PHRASE, "awa", STRUCTURE);

    expect(resultat.message).toMatch(
      "Sauvegarde restaurée : 1 module(s), 1 fiche(s). 3 fiche(s) refusée(s), détail au journal — " +
        "Fiche refusée : le champ « Client PME / Commerce » doit être un texte. Copie de sécurité",
    );
    expect(await lireTable("projets_freelance")).toEqual([
      { id: "saine", op_uuid: "op-saine", nom_client: "Clinique", quantite: 2 },
    ]);
    expect(resultat.structure).toEqual({ ...structureParDefaut(), nomOrganisme: "Forgé", afficherLogo: true });
    expect(await lireParametre("structure")).toEqual(resultat.structure);
    expect((await lireJournal()).slice(-3).map((e) => `${e.action} ${e.cible} ${e.details}`)).toEqual([
      "FICHE_REFUSEE projets_freelance:objet sauvegarde : Fiche refusée : le champ « Client PME / Commerce » doit être un texte.",
      "FICHE_REFUSEE projets_freelance:formule sauvegarde : Fiche refusée : le champ « Nb jalons / packs » doit être un nombre.",
      "FICHE_REFUSEE projets_freelance: sauvegarde : Fiche refusée : identifiant manquant.",
    ]);
    expect((await verifierJournal()).intact).toBe(true);
  });

  it.each([
    ["une phrase différente d'un caractère", (t: string) => t, PHRASE.slice(0, -1) + "S"],
    [
      "un octet de donnees changé",
      (t: string) => t.replace(/("donnees": \[\n\s+)(\d+)/, (_m, a: string, n: string) => a + ((Number(n) + 1) % 256)),
      PHRASE,
    ],
    [
      "un octet de iv changé",
      (t: string) => t.replace(/("iv": \[\n\s+)(\d+)/, (_m, a: string, n: string) => a + ((Number(n) + 1) % 256)),
      PHRASE,
    ],
    [
      "un octet de sel changé",
      (t: string) => t.replace(/("sel": \[\n\s+)(\d+)/, (_m, a: string, n: string) => a + ((Number(n) + 1) % 256)),
      PHRASE,
    ],
    ["un texte qui n'est pas du JSON", (t: string) => t.slice(0, -2), PHRASE],
  ])("%s : le seul message d'échec, et rien ne change", async (_cas, alterer, phrase) => {
    const { texte } = await exporter();
    await autreMachine();
    const avant = await etatComplet();
    const altere = alterer(texte);
    await expect(restaurerSauvegarde(altere, phrase, "moussa", STRUCTURE)).rejects.toThrow(
      new Error(MESSAGE_SAUVEGARDE_INVALIDE),
    );
    expect(await etatComplet()).toEqual(avant);
  });

  it.each([
    ["n'est pas un objet", [1, 2], MESSAGE_SAUVEGARDE_INVALIDE],
    [
      "ne tient aucun registre lisible",
      { application: "x", structure: {}, projets_freelance: "3 fiches" },
      MESSAGE_SAUVEGARDE_SANS_TABLE,
    ],
  ])("un contenu authentique qui %s est refusé sans rien écrire", async (_cas, contenu, message) => {
    const { chiffrerParNode } = await import("../essais/sauvegardeParNode");
    await exporter();
    const avant = await etatComplet();
    await expect(restaurerSauvegarde(chiffrerParNode(contenu, PHRASE), PHRASE, "awa", STRUCTURE)).rejects.toThrow(
      new Error(message),
    );
    expect(await etatComplet()).toEqual(avant);
  });

  it("montre d'abord la date, l'appareil et les fiches de la sauvegarde à côté des actuelles, sans rien écrire", async () => {
    const { texte } = await exporter();
    await enregistrerFiche("projets_freelance", { id: "en-plus" }, "awa");
    const avant = await Promise.all([tablesModules(), lireJournal()]);
    const apercu = await ouvrirSauvegarde(texte, PHRASE);
    expect(await Promise.all([tablesModules(), lireJournal()])).toEqual(avant);
    expect(Date.parse(apercu.exporteLe)).not.toBeNaN();
    expect(apercu.appareil).not.toBe("");
    expect(apercu.registres.map((r) => [r.table, r.dansSauvegarde, r.actuelles])).toEqual(
      TABLES.map((t) => [t, 3, t === "projets_freelance" ? 4 : 3]),
    );
  });

  it("écrit d'abord une copie de sécurité chiffrée des données actuelles ; si elle échoue, rien n'est remplacé", async () => {
    const { texte } = await exporter();
    await enregistrerFiche("projets_freelance", { id: "en-plus", nom_client: "Après la sauvegarde" }, "awa");
    const actuelles = await tablesModules();
    const journal = await lireJournal();
    retirerHotes();
    installerBureau(() => {
      throw new Error("disque plein");
    });
    await expect(restaurerSauvegarde(texte, PHRASE, "awa", STRUCTURE)).rejects.toThrow(
      /^Copie de sécurité des données actuelles impossible, rien n'a été restauré : .*disque plein$/,
    );
    expect(await Promise.all([tablesModules(), lireJournal()])).toEqual([actuelles, journal]);

    const ecrits: Record<string, unknown>[] = [];
    retirerHotes();
    installerBureau((_c, args) => (ecrits.push(args), "/tmp/" + String(args.nomFichier)));
    await restaurerSauvegarde(texte, PHRASE, "awa", STRUCTURE);
    const copie = dechiffrerParNode(
      new TextDecoder().decode(base64VersOctets(String(ecrits[0]!.contenuBase64))),
      PHRASE,
    ) as Record<string, unknown>;
    expect(String(ecrits[0]!.nomFichier)).toMatch(/^orb-sauvegarde-securite-/);
    expect(TABLES.map((t) => copie[t])).toEqual(actuelles);
    expect((await lireTable("projets_freelance")).some((f) => f.id === "en-plus")).toBe(false);
  });
});
