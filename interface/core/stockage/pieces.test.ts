import { beforeEach, describe, expect, it } from "vitest";
import { PREFIXES_PAR_DEFAUT } from "../pieces/numerotation";
import type { ContenuPiece, Piece, Vendeur } from "../pieces/piece";
import { pieceIntacte } from "../pieces/empreintePiece";
import type { TypePiece } from "../pieces/types";
import { nouvelleBaseDeTest } from "../essais/baseDeTest";
import { lireJournal } from "./journal";
import { lireTable } from "./lectures";
import { enregistrerPaiement, lireReglements } from "./paiementsPieces";
import { lirePiecesSauvegarde } from "./piecesSauvegarde";
import { restaurerBase } from "./restauration";
import { verifierIntegrite } from "./integrite";
import {
  MESSAGE_PIECE_EMISE,
  MESSAGE_PIECE_FORMATION,
  MESSAGE_PIECE_MODIFIEE,
  emettrePiece,
  enregistrerBrouillon,
  lirePieces,
  lireSeries,
  supprimerBrouillon,
} from "./pieces";

const vendeur: Vendeur = {
  nom: "Studio Awa",
  formeJuridique: "Entreprise individuelle",
  adresse: "12 rue Mbemba",
  boitePostale: "BP 100",
  ville: "Brazzaville",
  pays: "République du Congo",
  telephone: "+242 06 123 45 67",
  email: "awa@example.org",
  rccm: "CG-BZV-01-2026-A10-00001",
  libelleIdentifiantFiscal: "NIU",
  identifiantFiscal: "M2026000012345",
  regimeFiscal: "Forfait",
  banque: "",
  mobileMoney: [],
  logo: "",
  signature: "",
  cachet: "",
};

function contenu(type: TypePiece, prix = 100_000, quantite = 1): ContenuPiece {
  return {
    type,
    client: {
      ficheId: "",
      nom: "Pharmacie de la Paix",
      contact: "",
      telephone: "",
      adresse: "",
      identifiantFiscal: "",
    },
    lignes: [
      {
        designation: "Site vitrine",
        detail: "",
        quantite,
        unite: "forfait",
        prixUnitaire: prix,
        remise: 0,
        tauxTva: 0,
      },
    ],
    devise: "XAF",
    avecTva: false,
    dateEmission: "",
    echeance: type === "devis" ? "2027-01-31" : "2026-12-31",
    mentions: { tva: "TVA non applicable", conditions: "", retard: "" },
    objet: "",
    acomptesDeduits: [],
  };
}

async function emettre(type: TypePiece, prix = 100_000, pieceLiee = "", aujourdhui = "2026-12-14") {
  const brouillon = await enregistrerBrouillon({ contenu: contenu(type, prix), pieceLiee }, "awa");
  return emettrePiece(
    { id: brouillon.id, version: brouillon.version, vendeur, prefixes: PREFIXES_PAR_DEFAUT, aujourdhui },
    "awa",
  );
}

beforeEach(nouvelleBaseDeTest);

describe("issuing", () => {
  it("hands out each number of a year's series once, with no gap, even when issues overlap", async () => {
    const brouillons = await Promise.all(
      Array.from({ length: 12 }, () => enregistrerBrouillon({ contenu: contenu("facture") }, "awa")),
    );
    const emises = await Promise.all(
      brouillons.map((b) =>
        emettrePiece(
          { id: b.id, version: b.version, vendeur, prefixes: PREFIXES_PAR_DEFAUT, aujourdhui: "2026-12-14" },
          "awa",
        ),
      ),
    );
    expect(emises.map((p) => p.numero).sort()).toEqual(
      Array.from({ length: 12 }, (_, i) => `FAC-2026-${String(i + 1).padStart(4, "0")}`),
    );
    expect((await emettre("facture", 1, "", "2027-01-02")).numero).toBe("FAC-2027-0001");
    expect((await emettre("devis")).numero).toBe("DEV-2026-0001");
  });

  it("freezes the piece under its digest and journals number, total and digest", async () => {
    const piece = await emettre("facture", 150_000);
    expect(piece.figee).toMatchObject({ numero: "FAC-2026-0001", netAPayer: 150_000, vendeur: { nom: "Studio Awa" } });
    expect(pieceIntacte(piece.figee!)).toBe(true);
    expect(pieceIntacte({ ...piece.figee!, netAPayer: 1 })).toBe(false);
    const ligne = (await lireJournal()).at(-1)!;
    expect([ligne.action, ligne.cible, ligne.details]).toEqual([
      "EMISSION_PIECE",
      "pieces:FAC-2026-0001",
      `type=facture;ttc=150000;empreinte=${piece.figee!.empreinte}`,
    ]);
  });

  it("answers a repeated request with the first issue, and refuses a stale or issued draft", async () => {
    const b = await enregistrerBrouillon({ contenu: contenu("facture") }, "awa");
    const demande = { id: b.id, version: b.version, vendeur, prefixes: PREFIXES_PAR_DEFAUT, aujourdhui: "2026-12-14" };
    const premiere = await emettrePiece(demande, "awa");
    expect(await emettrePiece(demande, "awa")).toEqual(premiere);
    await expect(emettrePiece({ ...demande, version: 7 }, "awa")).rejects.toThrow(MESSAGE_PIECE_EMISE);
    await expect(enregistrerBrouillon({ id: b.id, contenu: contenu("facture", 1) }, "awa")).rejects.toThrow(
      MESSAGE_PIECE_EMISE,
    );
    await expect(supprimerBrouillon(b.id, "awa")).rejects.toThrow(MESSAGE_PIECE_EMISE);

    const autre = await enregistrerBrouillon({ contenu: contenu("facture") }, "awa");
    await enregistrerBrouillon({ id: autre.id, contenu: contenu("facture", 5) }, "awa");
    await expect(emettrePiece({ ...demande, id: autre.id, version: autre.version }, "awa")).rejects.toThrow(
      MESSAGE_PIECE_MODIFIEE,
    );
    expect((await lirePieces()).filter((p) => p.numero !== "")).toHaveLength(1);
  });

  it("refuses a draft that cannot be issued and a practice draft, without spending a number", async () => {
    const vide = await enregistrerBrouillon({ contenu: { ...contenu("facture"), lignes: [] } }, "awa");
    const base = { vendeur, prefixes: PREFIXES_PAR_DEFAUT, aujourdhui: "2026-12-14" };
    await expect(emettrePiece({ ...base, id: vide.id, version: vide.version }, "awa")).rejects.toThrow(
      "Ajoutez au moins une ligne.",
    );
    const pratique = await enregistrerBrouillon({ contenu: contenu("facture") }, "awa", true);
    await expect(emettrePiece({ ...base, id: pratique.id, version: pratique.version }, "awa")).rejects.toThrow(
      MESSAGE_PIECE_FORMATION,
    );
    expect((await emettre("facture")).numero).toBe("FAC-2026-0001");
  });

  it("deducts the deposit invoices issued for the quote when the final invoice is issued", async () => {
    const devis = await emettre("devis", 300_000);
    await emettre("facture_acompte", 90_000, devis.id);
    const finale = await emettre("facture", 300_000, devis.id);
    expect(finale.figee!.contenu.acomptesDeduits).toEqual([{ numero: "FAA-2026-0001", montant: 90_000 }]);
    expect(finale.figee!.netAPayer).toBe(210_000);
  });

  it("lets credit notes correct an invoice up to what it is worth, never more", async () => {
    const facture = await emettre("facture", 100_000);
    expect((await emettre("avoir", 60_000, facture.id)).numero).toBe("AVO-2026-0001");
    await expect(emettre("avoir", 50_000, facture.id)).rejects.toThrow(
      "L'avoir dépasse ce qui reste à créditer sur la facture FAC-2026-0001.",
    );
    await expect(emettre("avoir", 10)).rejects.toThrow("Un avoir doit corriger une facture émise.");
  });
});

describe("payments", () => {
  it("writes the cash movement in the billing register and the journal with the payment", async () => {
    const facture = await emettre("facture", 200_000);
    const paiement = { date: "2026-12-15", montant: 50_000, moyen: "Wave", reference: "WAVE-TX-88" };
    await enregistrerPaiement(facture.id, paiement, "awa");
    await enregistrerPaiement(facture.id, { ...paiement, montant: 150_000 }, "awa");
    const mouvements = await lireTable("caisse_freelance_dev");
    expect(
      mouvements.map((f) => [f.numero_piece, f.date_operation, f.type_operation, f.montant, f.statut, f.observations]),
    ).toEqual(
      expect.arrayContaining([
        ["FAC-2026-0001", "15/12/2026", "Acompte projet encaissé", 50_000, "Encaissée", "WAVE-TX-88"],
        ["FAC-2026-0001", "15/12/2026", "Solde livraison projet", 150_000, "Encaissée", "WAVE-TX-88"],
      ]),
    );
    expect((await lireJournal()).map((e) => e.action).slice(-2)).toEqual(["CREATION", "PAIEMENT_PIECE"]);
  });

  it.each([
    [{ montant: 0 }, "Le montant du paiement doit être positif."],
    [{ montant: 100_001 }, "Le paiement dépasse le reste dû sur FAC-2026-0001 (100000)."],
    [{ moyen: "Bitcoin" }, "Choisissez le moyen de paiement dans la liste."],
    [{ date: "15/12/2026" }, "Indiquez la date du paiement."],
  ])("refuses %j and writes nothing", async (ecart, message) => {
    const facture = await emettre("facture", 100_000);
    const paiement = { date: "2026-12-15", montant: 10_000, moyen: "Wave", reference: "", ...ecart };
    await expect(enregistrerPaiement(facture.id, paiement, "awa")).rejects.toThrow(message);
    expect(await lireTable("caisse_freelance_dev")).toEqual([]);
  });
});

describe("backups", () => {
  it("carry pieces, payments and series but no practice draft, and a restore puts back exactly them", async () => {
    const facture = await emettre("facture", 80_000);
    await enregistrerPaiement(
      facture.id,
      { date: "2026-12-15", montant: 30_000, moyen: "Wave", reference: "R1" },
      "awa",
    );
    await enregistrerBrouillon({ contenu: contenu("devis") }, "awa", true);
    const sauvegarde = await lirePiecesSauvegarde();
    expect(sauvegarde.pieces!.map((p) => (p as { numero: string }).numero)).toEqual(["FAC-2026-0001"]);

    await emettre("facture", 1);
    await restaurerBase({ ...sauvegarde, pieces: [...sauvegarde.pieces!, 7, { id: "" }] }, "awa");
    expect((await lirePieces()).map((p) => p.numero)).toEqual(["FAC-2026-0001"]);
    expect(await lireReglements()).toHaveLength(1);
    expect((await lireSeries()).map((s) => [s.cle, s.dernier])).toEqual([["facture-2026", 1]]);
    // The next number follows the restored series.
    expect((await emettre("facture")).numero).toBe("FAC-2026-0002");
  });

  it("restored on another machine, issued pieces pass the journal check; one altered before the backup does not", async () => {
    const saine = await emettre("facture", 80_000);
    const alteree = await emettre("facture", 50_000);
    const sauvegarde = await lirePiecesSauvegarde();
    const pieces = (sauvegarde.pieces as Piece[]).map((p) =>
      p.id === alteree.id ? { ...p, figee: { ...p.figee!, netAPayer: 1 } } : p,
    );
    // Altered here too, before the backup: the seal of this journal still catches it.
    await restaurerBase({ ...sauvegarde, pieces }, "awa");
    expect((await verifierIntegrite()).piecesAlterees).toEqual([alteree.numero]);

    await nouvelleBaseDeTest();
    await restaurerBase(sauvegarde, "awa");
    expect(await verifierIntegrite()).toMatchObject({ intact: true, piecesAlterees: [] });
    const sceaux = (await lireJournal()).filter((l) => l.action === "RECEPTION_PIECE");
    expect(sceaux.map((l) => l.cible).sort()).toEqual([`pieces:${saine.numero}`, `pieces:${alteree.numero}`]);
    await restaurerBase(sauvegarde, "awa");
    expect((await lireJournal()).filter((l) => l.action === "RECEPTION_PIECE")).toHaveLength(2);
  });
});
