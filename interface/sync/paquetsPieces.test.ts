import { IDBFactory } from "fake-indexeddb";
import { beforeEach, describe, expect, it } from "vitest";
import { nouvelleBaseDeTest } from "../core/essais/baseDeTest";
import { contenuExemple, VENDEUR_EXEMPLE } from "../core/essais/exemplesPieces";
import { PREFIXES_PAR_DEFAUT } from "../core/pieces/numerotation";
import { fermerBase } from "../core/stockage/base";
import { verifierIntegrite } from "../core/stockage/integrite";
import { enregistrerPaiement, lireReglements } from "../core/stockage/paiementsPieces";
import { emettrePiece, enregistrerBrouillon, lirePieces, lireSeries } from "../core/stockage/pieces";
import { nouvelleFileConflits } from "./conflits";
import { construirePaquet } from "./exportPaquet";
import { importerPaquet } from "./importPaquet";
import { MESSAGE_PAQUET_INVALIDE } from "./messages";
import { textePaquet } from "./paquet";

/** Two machines, each with its own database; `sur` makes one the current. */
const machines = { a: new IDBFactory(), b: new IDBFactory() };
async function sur(machine: keyof typeof machines): Promise<void> {
  await fermerBase();
  globalThis.indexedDB = machines[machine];
}

beforeEach(async () => {
  await nouvelleBaseDeTest();
  machines.a = new IDBFactory();
  machines.b = new IDBFactory();
});

const paquet = async () => textePaquet(await construirePaquet());
const importer = (texte: string) => importerPaquet(texte, "awa", nouvelleFileConflits());
const emettre = (id: string, version = 1) =>
  emettrePiece(
    { id, version, vendeur: VENDEUR_EXEMPLE, prefixes: PREFIXES_PAR_DEFAUT, aujourdhui: "2026-12-14" },
    "proprietaire",
  );
const brouillon = (id: string, objet: string) =>
  enregistrerBrouillon({ id, contenu: { ...contenuExemple("facture", 1), objet } }, "proprietaire");
const integrite = async () => {
  const r = await verifierIntegrite();
  return { intact: r.intact, piecesAlterees: r.piecesAlterees };
};
const numeros = async () => (await lirePieces()).map((p) => [p.id, p.numero]).sort();

describe("pièces dans les paquets entre deux machines", () => {
  it("un brouillon va à la machine qui émet, revient numéroté, et la numérotation de l'autre passe au-delà", async () => {
    await sur("b");
    await brouillon("d1", "Fait sur la machine B");
    const deB = await paquet();

    await sur("a");
    await brouillon("a1", "Fait sur la machine A");
    await emettre("a1");
    expect((await importer(deB)).bilan?.ajoutes).toBe(1);
    await emettre("d1");
    const deA = await paquet();

    await sur("b");
    const issue = await importer(deA);
    expect(issue.bilan).toMatchObject({ ajoutes: 1, remplaces: 1, numerosEnDouble: [] });
    expect(await numeros()).toEqual([
      ["a1", "FAC-2026-0001"],
      ["d1", "FAC-2026-0002"],
    ]);
    expect((await lireSeries()).map((s) => [s.cle, s.dernier])).toEqual([["facture-2026", 2]]);
    expect(await integrite()).toEqual({ intact: true, piecesAlterees: [] });

    // Imported again, nothing changes.
    expect((await importer(deA)).bilan).toMatchObject({ ajoutes: 0, remplaces: 0 });
    await brouillon("b2", "Suivante");
    expect((await emettre("b2")).numero).toBe("FAC-2026-0003");
  });

  it("deux machines qui ont émis le même numéro : les deux pièces sont gardées et une phrase le dit", async () => {
    await sur("a");
    await brouillon("a1", "Site vitrine A");
    await emettre("a1");
    const deA = await paquet();
    await sur("b");
    await brouillon("b1", "Application B");
    await emettre("b1");

    const issue = await importer(deA);
    expect(issue.message).toContain(
      " Le numéro FAC-2026-0001 a été émis sur les deux machines avec des contenus différents : les deux pièces sont gardées telles quelles, et une seule machine doit émettre les numéros (Paramètres).",
    );
    expect(await numeros()).toEqual([
      ["a1", "FAC-2026-0001"],
      ["b1", "FAC-2026-0001"],
    ]);
    const b1 = (await lirePieces()).find((p) => p.id === "b1")!;
    expect(b1.contenu.objet).toBe("Application B");
    expect(await integrite()).toEqual({ intact: true, piecesAlterees: [] });
    await brouillon("b2", "Suivante");
    expect((await emettre("b2")).numero).toBe("FAC-2026-0002");
  });

  it("une pièce émise altérée dans le paquet le fait refuser en entier ; un paiement n'arrive qu'une fois", async () => {
    await sur("a");
    await brouillon("a1", "Site");
    const emise = await emettre("a1");
    await enregistrerPaiement("a1", { date: "2026-12-14", montant: 1000, moyen: "Wave", reference: "WV-1" }, "awa");
    const deA = await construirePaquet();

    await sur("b");
    const alteree = structuredClone(deA);
    alteree.pieces[0]!.figee!.netAPayer = 1;
    expect((await importer(textePaquet(alteree))).message).toBe(MESSAGE_PAQUET_INVALIDE);
    expect(await lirePieces()).toEqual([]);

    await importer(textePaquet(deA));
    await importer(textePaquet(deA));
    expect((await lireReglements()).map((r) => [r.numeroPiece, r.montant])).toEqual([[emise.numero, 1000]]);
  });
});
