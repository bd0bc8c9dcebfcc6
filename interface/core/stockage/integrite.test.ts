import { beforeEach, describe, expect, it } from "vitest";
import { PREFIXES_PAR_DEFAUT } from "../pieces/numerotation";
import { empreintePiece } from "../pieces/empreintePiece";
import type { Piece } from "../pieces/piece";
import { contenuExemple, VENDEUR_EXEMPLE } from "../essais/exemplesPieces";
import { ouvrirBase } from "./base";
import { nouvelleBaseDeTest } from "../essais/baseDeTest";
import { verifierIntegrite } from "./integrite";
import { emettrePiece, enregistrerBrouillon } from "./pieces";

beforeEach(nouvelleBaseDeTest);

async function emettre(): Promise<Piece> {
  const b = await enregistrerBrouillon({ contenu: contenuExemple("facture", 2) }, "awa");
  return emettrePiece(
    { id: b.id, version: b.version, vendeur: VENDEUR_EXEMPLE, prefixes: PREFIXES_PAR_DEFAUT, aujourdhui: "2026-12-14" },
    "awa",
  );
}

async function reecrire(piece: Piece) {
  await (await ouvrirBase()).put("pieces", piece);
}

describe("integrity of issued pieces", () => {
  it("reports a piece changed outside the application, even with its digest recomputed", async () => {
    const intacte = await emettre();
    const cible = await emettre();
    expect(await verifierIntegrite()).toMatchObject({ intact: true, piecesAlterees: [] });

    const figee = { ...cible.figee!, netAPayer: 1 };
    await reecrire({ ...cible, figee: { ...figee, empreinte: empreintePiece(figee) } });
    expect(await verifierIntegrite()).toMatchObject({ intact: true, piecesAlterees: [cible.numero] });
    expect(intacte.numero).not.toBe(cible.numero);
  });

  it("reports an issued piece that no issue line accounts for", async () => {
    const piece = await emettre();
    await reecrire({
      ...piece,
      id: "forgee",
      numero: "FAC-2026-0099",
      figee: { ...piece.figee!, numero: "FAC-2026-0099" },
    });
    expect((await verifierIntegrite()).piecesAlterees).toEqual(["FAC-2026-0099"]);
  });
});
