import { beforeEach, describe, expect, it } from "vitest";
import { moduleParId } from "../../core/catalogue";
import { calculerChamps } from "../../core/formules";
import { enregistrerFiche, lireTable, type Fiche } from "../../core/stockage";
import { nouvelleBaseDeTest } from "../../core/essais/baseDeTest";
import { canalPrincipal, type Canal } from "../liste/canal";
import { texteCsv } from "./exportCsv";
import { importerCsv } from "./importerCsv";

const caisse = moduleParId("module5");
const MAINTENANT = new Date(2026, 2, 7, 10, 0, 0);
beforeEach(nouvelleBaseDeTest);

const fichier = (contenu: BlobPart) => new Blob([contenu]);

describe("import d'un fichier CSV dans le registre", () => {
  it("exporter le registre puis importer le fichier double ses fiches, valeurs comprises", async () => {
    for (const [i, exemple] of caisse.exemples.entries()) {
      await enregistrerFiche(caisse.table, { id: `e${i}`, ...calculerChamps(caisse.champs, exemple) }, "u");
    }
    const canal = canalPrincipal("u", false);
    const avant = await canal.lire(caisse);
    const progression: [number, number][] = [];
    const issue = await importerCsv(fichier(texteCsv(caisse, avant)), caisse, canal, {
      maintenant: MAINTENANT,
      progression: (traitees, total) => progression.push([traitees, total]),
    });
    expect(progression).toEqual([
      [0, 3],
      [1, 3],
      [2, 3],
      [3, 3],
    ]);
    expect(issue).toEqual({
      message: "3 ligne(s) importée(s) depuis le fichier CSV.",
      erreur: false,
      enregistrees: 3,
    });
    const apres = await lireTable<Fiche>(caisse.table);
    expect(apres).toHaveLength(6);
    const valeurs = (f: Fiche) => caisse.champs.map((c) => (c.auto ? "" : f[c.cle]));
    expect(
      apres
        .filter((f) => !/^e\d$/.test(f.id))
        .map(valeurs)
        .sort(),
    ).toEqual(avant.map(valeurs).sort());
  });

  it("lit un fichier Windows-1252 sans caractère de remplacement", async () => {
    const latin1 = Uint8Array.from("Motif & référence\r\nRéglement ", (c) => c.charCodeAt(0));
    const octets = Uint8Array.from([...latin1, 0x80]);
    expect(
      (await importerCsv(fichier(octets), caisse, canalPrincipal("u", false), { maintenant: MAINTENANT })).enregistrees,
    ).toBe(1);
    expect((await lireTable<Fiche>(caisse.table))[0]!.libelle_operation).toBe("Réglement €");
  });

  it.each([
    [
      "un en-tête seul",
      fichier("Montant;Motif & référence\r\n"),
      "Le fichier CSV ne contient aucune donnée à importer.",
    ],
    [
      "un fichier illisible",
      { arrayBuffer: () => Promise.reject(new Error("lecture")) } as unknown as Blob,
      "Impossible de lire ce fichier CSV. Vérifiez l'encodage UTF-8 et les colonnes.",
    ],
  ])("%s ne crée rien", async (_, contenu, message) => {
    expect(await importerCsv(contenu, caisse, canalPrincipal("u", false))).toEqual({
      message,
      erreur: true,
      enregistrees: 0,
    });
    expect(await lireTable(caisse.table)).toEqual([]);
  });

  it("après un échec en cours de route, dit combien de lignes sont enregistrées", async () => {
    const canal = {
      importer: async () => ({ enregistrees: 2, echec: "Espace de stockage plein." }),
    } as unknown as Canal;
    expect(await importerCsv(fichier("Montant\n1\n2\n3"), caisse, canal)).toEqual({
      message: "2 ligne(s) importée(s) depuis le fichier CSV. Espace de stockage plein.",
      erreur: true,
      enregistrees: 2,
    });
  });
});
