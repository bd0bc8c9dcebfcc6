import { beforeEach, describe, expect, it } from "vitest";
import { moduleParId } from "../../core/catalogue";
import { calculerChamps } from "../../core/formules";
import { dansTransaction, enregistrerFiche, lireTable, type Fiche } from "../../core/stockage";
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
    expect(await importerCsv(fichier("Montant;Motif & référence\n1;a\n2;b\n3;c"), caisse, canal)).toEqual({
      message: "2 ligne(s) importée(s) depuis le fichier CSV. Espace de stockage plein.",
      erreur: true,
      enregistrees: 2,
    });
  });

  it.each([
    [
      "un en-tête qui ne nomme aucun champ",
      "Produit;Prix\nVPS;5000",
      "Aucune colonne de ce fichier ne correspond à un champ du registre « Facturation & Caisse » : la première " +
        "ligne doit porter les libellés ou les clés des champs. Rien n'a été importé.",
    ],
    [
      "une ligne sans le motif obligatoire",
      "Motif & référence;Montant\nVPS;5000\n;12000\nDomaine;3000",
      "Ligne 3 du fichier CSV : Le champ « Motif & référence » est obligatoire. Rien n'a été importé.",
    ],
    [
      "une ligne dont une note dépasse la borne",
      `Motif & référence;Observations\nVPS;${"x".repeat(100_001)}`,
      expect.stringMatching(
        /^Ligne 2 du fichier CSV : Fiche refusée : le champ « .+ » dépasse 100\s000 caractères\. Rien/,
      ),
    ],
  ])("%s : refusé avec sa raison, rien n'est créé", async (_cas, texte, message) => {
    expect(await importerCsv(fichier(texte), caisse, canalPrincipal("u", false), { maintenant: MAINTENANT })).toEqual({
      message,
      erreur: true,
      enregistrees: 0,
    });
    expect(await lireTable(caisse.table)).toEqual([]);
  });

  it("un choix obligatoire absent prend la valeur d'une fiche neuve, un nombre absent 0", async () => {
    await importerCsv(fichier("Motif & référence\nVPS"), caisse, canalPrincipal("u", false), {
      maintenant: MAINTENANT,
    });
    const [f] = await lireTable<Fiche>(caisse.table);
    const premiere = (cle: string) => caisse.champs.find((c) => c.cle === cle)!.options![0];
    expect(f).toMatchObject({
      libelle_operation: "VPS",
      montant: 0,
      type_operation: premiere("type_operation"),
      mode_paiement: premiere("mode_paiement"),
      statut: premiere("statut"),
    });
  });

  it("annulé en cours de route : les lignes enregistrées restent et sont dites, aucune autre ne l'est", async () => {
    const arret = new AbortController();
    const issue = await importerCsv(fichier("Motif & référence\na\nb\nc\nd"), caisse, canalPrincipal("u", false), {
      maintenant: MAINTENANT,
      arret: arret.signal,
      progression: (traitees) => traitees === 2 && arret.abort(),
    });
    expect(issue).toEqual({
      message: "Import CSV annulé : 2 ligne(s) importée(s) avant l'arrêt, gardée(s).",
      erreur: false,
      enregistrees: 2,
    });
    expect((await lireTable<Fiche>(caisse.table)).map((f) => f.libelle_operation).sort()).toEqual(["a", "b"]);
  });

  it("au-delà de 10 000 numéros dans l'année, chaque ligne reçoit un numéro libre, à plus de quatre chiffres", async () => {
    const annee = MAINTENANT.getFullYear();
    await dansTransaction([caisse.table], async (tx) => {
      const magasin = tx.objectStore(caisse.table);
      for (let n = 0; n < 10_000; n++) {
        void magasin.put({ id: `p${n}`, numero_piece: `CAI-${annee}-${String(n).padStart(4, "0")}` });
      }
    });
    const lignes = Array.from({ length: 30 }, (_, i) => `Ligne ${i}`).join("\n");
    const issue = await importerCsv(fichier(`Motif & référence\n${lignes}`), caisse, canalPrincipal("u", false), {
      maintenant: MAINTENANT,
    });
    expect(issue.enregistrees).toBe(30);
    const numeros = (await lireTable<Fiche>(caisse.table)).map((f) => String(f.numero_piece));
    expect(new Set(numeros).size).toBe(10_030);
    expect(numeros.filter((n) => n.length > `CAI-${annee}-0000`.length).sort()).toEqual(
      Array.from({ length: 30 }, (_, i) => `CAI-${annee}-${10_000 + i}`).sort(),
    );
  }, 60_000);
});
