import { beforeEach, describe, expect, it } from "vitest";
import { nouvelleBaseDeTest } from "../../../core/essais/baseDeTest";
import { contenuExemple, VENDEUR_EXEMPLE } from "../../../core/essais/exemplesPieces";
import { totauxContenu } from "../../../core/pieces/figer";
import { PREFIXES_PAR_DEFAUT } from "../../../core/pieces/numerotation";
import { suivrePieces } from "../../../core/pieces/suivi";
import type { TypePiece } from "../../../core/pieces/types";
import { enregistrerPaiement, lireReglements } from "../../../core/stockage/paiementsPieces";
import { emettrePiece, enregistrerBrouillon, lirePieces } from "../../../core/stockage/pieces";
import { texteRegistreFactures } from "./registreFactures";

beforeEach(nouvelleBaseDeTest);

async function emise(type: TypePiece, client: string, pieceLiee = "") {
  const contenu = { ...contenuExemple(type, 1, true), client: { ...contenuExemple(type, 1).client, nom: client } };
  const b = await enregistrerBrouillon({ contenu, pieceLiee }, "awa");
  return emettrePiece(
    { id: b.id, version: 1, vendeur: VENDEUR_EXEMPLE, prefixes: PREFIXES_PAR_DEFAUT, aujourdhui: "2026-12-14" },
    "awa",
  );
}

describe("registre des factures", () => {
  it("les factures, acomptes et avoirs émis, par numéro, avec payé, solde et statut ; ni devis ni brouillon", async () => {
    const f2 = await emise("facture", "Clinique Espoir");
    const f1 = await emise("facture", "=Pharmacie; de la Paix");
    await emise("devis", "Boutique Awa");
    await emise("facture_acompte", "Boutique Awa");
    await enregistrerBrouillon({ contenu: contenuExemple("facture", 1) }, "awa");
    await emise("avoir", "Clinique Espoir", f2.id);
    await enregistrerPaiement(f1.id, { date: "2026-12-14", montant: 10_000, moyen: "Wave", reference: "" }, "awa");

    const lignes = suivrePieces(
      await lirePieces(),
      await lireReglements(),
      "2026-12-15",
      (p) => totauxContenu(p.contenu).netAPayer,
    );
    const { totalHt, totalTva, totalTtc } = f1.figee!.totaux;
    expect(texteRegistreFactures(lignes).split("\r\n")).toEqual([
      "\uFEFFNuméro;Date;Client;Total HT;TVA;Total TTC;Payé;Solde;Statut",
      `AVO-2026-0001;14/12/2026;Clinique Espoir;${totalHt};${totalTva};${totalTtc};0;0;Émise`,
      `FAA-2026-0001;14/12/2026;Boutique Awa;${totalHt};${totalTva};${totalTtc};0;${totalTtc};Émise`,
      `FAC-2026-0001;14/12/2026;Clinique Espoir;${totalHt};${totalTva};${totalTtc};0;0;Annulée par avoir`,
      `FAC-2026-0002;14/12/2026;"'=Pharmacie; de la Paix";${totalHt};${totalTva};${totalTtc};10000;${totalTtc - 10_000};Partiellement payée`,
    ]);
  });
});
