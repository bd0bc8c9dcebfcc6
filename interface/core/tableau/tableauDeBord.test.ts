// The dashboard's figures as the home screen gets them: written through the store into a
// real (in-memory) IndexedDB, read back in one transaction, then worked out.
import { beforeEach, describe, expect, it } from "vitest";
import { caisse } from "../catalogue/caisse";
import { hebergements } from "../catalogue/hebergements";
import { projets } from "../catalogue/projets";
import { VENDEUR_EXEMPLE, contenuExemple } from "../essais/exemplesPieces";
import { nouvelleBaseDeTest } from "../essais/baseDeTest";
import { PREFIXES_PAR_DEFAUT } from "../pieces/numerotation";
import type { OriginePiece } from "../pieces/piece";
import type { TypePiece } from "../pieces/types";
import { enregistrerFiche, genererExemples, restaurerBase } from "../stockage";
import { ouvrirBase } from "../stockage/base";
import { TABLES_TABLEAU, lireDonneesTableau } from "../stockage/donneesTableau";
import { enregistrerPaiement } from "../stockage/paiementsPieces";
import { emettrePiece, enregistrerBrouillon, repondreDevis } from "../stockage/pieces";
import { calculerTableau, rappelsRenouvellement } from "./tableauDeBord";

beforeEach(nouvelleBaseDeTest);

const tableau = async (aujourdhui: string) => calculerTableau(await lireDonneesTableau(), aujourdhui);

const mouvement = (date: string, type_operation: string, montant: number, statut = "Encaissée") => ({
  numero_piece: "CAI-1",
  date_operation: date,
  type_operation,
  libelle_operation: "Essai",
  montant,
  mode_paiement: "Wave",
  statut,
});

async function emettre(
  type: TypePiece,
  prix: number,
  dateEmission: string,
  echeance: string,
  origine: OriginePiece | null = null,
) {
  const contenu = { ...contenuExemple(type, 1), echeance };
  contenu.lignes[0] = { ...contenu.lignes[0]!, quantite: 1, remise: 0, prixUnitaire: prix };
  const brouillon = await enregistrerBrouillon({ contenu, origine }, "awa");
  return emettrePiece(
    {
      id: brouillon.id,
      version: brouillon.version,
      vendeur: VENDEUR_EXEMPLE,
      prefixes: PREFIXES_PAR_DEFAUT,
      aujourdhui: dateEmission,
    },
    "awa",
  );
}

describe("les quinze exemples", () => {
  it("donnent le reste à facturer, les renouvellements, le mois et la série", async () => {
    await genererExemples("awa");
    const t = await tableau("2026-11-30");
    expect(t.pieces).toMatchObject({ resteDu: 0, nombreEnRetard: 0, nombreDevis: 0 });
    expect(t.nonFacture).toEqual({ montant: 215000, ids: ["ex-module1-1", "ex-module1-2"] });
    expect(t.mois).toMatchObject({ mois: "2026-11", entrees: 410000, sorties: 28000, net: 382000 });
    expect(t.mois.ids.sort()).toEqual(["ex-module5-1", "ex-module5-2", "ex-module5-3"]);
    expect(t.serie.map((m) => m.mois)).toEqual([
      "2025-12",
      ...Array.from({ length: 11 }, (_, i) => `2026-${String(i + 1).padStart(2, "0")}`),
    ]);
    expect(t.serie.filter((m) => m.entrees || m.sorties)).toHaveLength(1);
    // 15/12 falls 15 days ahead, 01/01/2027 32 days ahead: outside the 30.
    expect(t.renouvellements.map((r) => [r.fiche["code_service"], r.jours, r.client, r.montant])).toEqual([
      ["SRV-ORB-001", 15, "Clinique Médicale Espoir", 65000],
    ]);
    expect(rappelsRenouvellement(t)).toEqual([]);

    const dixDecembre = await tableau("2026-12-10");
    expect(dixDecembre.renouvellements.map((r) => [r.fiche["code_service"], r.jours])).toEqual([
      ["SRV-ORB-001", 5],
      ["SRV-ORB-002", 22],
    ]);
    expect(rappelsRenouvellement(dixDecembre).map((r) => r.fiche["code_service"])).toEqual(["SRV-ORB-001"]);
    expect(dixDecembre.mois).toMatchObject({ entrees: 0, sorties: 0, net: 0, ids: [] });
  });
});

describe("bornes des mois", () => {
  it.each([
    ["dernier jour du mois", "31/01/2026", "2026-01"],
    ["premier jour du mois suivant", "01/02/2026", "2026-02"],
    ["29 février d'une année bissextile", "29/02/2028", null],
    ["veille du nouvel an, hors des douze mois", "31/12/2025", null],
    ["premier mois de la série", "01/01/2026", "2026-01"],
    ["dernier jour du mois courant", "31/12/2026", "2026-12"],
    ["un mois plus tard", "01/01/2027", null],
    ["date impossible", "31/02/2026", null],
    ["date au mauvais format", "2026-03-04", null],
  ])("%s (%s) compte en %s", async (_cas, date, mois) => {
    await enregistrerFiche(caisse.table, mouvement(date, "Solde livraison projet", 1000), "awa");
    const t = await tableau("2026-12-15");
    expect(t.serie.filter((m) => m.entrees > 0).map((m) => m.mois)).toEqual(mois ? [mois] : []);
  });

  it("le 29 février compte en février quand la série le couvre", async () => {
    await enregistrerFiche(caisse.table, mouvement("29/02/2028", "Frais pro / Déplacement client", 700), "awa");
    const t = await tableau("2028-03-01");
    expect(t.serie.find((m) => m.mois === "2028-02")).toMatchObject({ sorties: 700, net: -700 });
    expect(t.serie[0]!.mois).toBe("2027-04");
  });
});

describe("ce qui ne compte pas", () => {
  it("écarte les mouvements, projets et services annulés ou d'entraînement", async () => {
    await enregistrerFiche(caisse.table, mouvement("05/12/2026", "Solde livraison projet", 50000), "awa");
    await enregistrerFiche(caisse.table, mouvement("06/12/2026", "Solde livraison projet", 9999, "Annulée"), "awa");
    await enregistrerFiche(caisse.table, mouvement("07/12/2026", "Achat domaine / VPS / API", 8888), "awa", true);
    const projet = { nom_client: "Garage", quantite: 1, prix_unitaire: 100000, montant_total: 100000 };
    await enregistrerFiche(
      projets.table,
      { ...projet, id: "p-ok", reste_a_payer: 60000, statut: "Recette client" },
      "awa",
    );
    await enregistrerFiche(projets.table, { ...projet, id: "p-annule", reste_a_payer: 7000, statut: "Annulée" }, "awa");
    await enregistrerFiche(projets.table, { ...projet, id: "p-essai", reste_a_payer: 5000 }, "awa", true);
    const service = { nom_client: "Garage", domaine_service: "garage.example", montant_total: 20000 };
    await enregistrerFiche(
      hebergements.table,
      { ...service, date_echeance: "20/12/2026", statut: "Actif à jour" },
      "awa",
    );
    await enregistrerFiche(hebergements.table, { ...service, date_echeance: "18/12/2026", statut: "Suspendu" }, "awa");
    await enregistrerFiche(hebergements.table, { ...service, date_echeance: "17/12/2026" }, "awa", true);

    const t = await tableau("2026-12-15");
    expect(t.mois).toMatchObject({ entrees: 50000, sorties: 0, net: 50000 });
    expect(t.mois.ids).toHaveLength(2);
    expect(t.nonFacture).toEqual({ montant: 60000, ids: ["p-ok"] });
    expect(t.renouvellements.map((r) => r.echeance)).toEqual(["2026-12-20"]);
  });
});

/** Four invoices (one late and part paid, one late, one paid, one due), three quotes, two projects. */
async function facturesPaiementsDevis() {
  const origine = { table: projets.table, id: "p1", reference: "PRO-1" };
  await enregistrerFiche(projets.table, { id: "p1", reste_a_payer: 300000, statut: "Recette client" }, "awa");
  await enregistrerFiche(projets.table, { id: "p2", reste_a_payer: 40000, statut: "Recette client" }, "awa");
  const ancienne = await emettre("facture", 100000, "2026-10-01", "2026-10-31", origine);
  const recente = await emettre("facture", 80000, "2026-12-01", "2026-12-10");
  const payee = await emettre("facture", 50000, "2026-12-02", "2026-12-30");
  await emettre("facture", 30000, "2026-12-03", "2026-12-31");
  await enregistrerPaiement(ancienne.id, { date: "2026-12-05", montant: 40000, moyen: "Wave", reference: "" }, "awa");
  await enregistrerPaiement(payee.id, { date: "2026-12-06", montant: 50000, moyen: "Wave", reference: "" }, "awa");
  await emettre("devis", 200000, "2026-12-01", "2026-12-31");
  await emettre("devis", 999, "2026-11-01", "2026-11-30");
  const accepte = await emettre("devis", 1, "2026-12-01", "2026-12-31");
  await repondreDevis(accepte.id, "acceptee", "awa");
  return { recente };
}

/** The store's tables as a collaborator's device holds them: JSON from the principal, by table name. */
async function instantane(): Promise<Record<string, unknown[]>> {
  const base = await ouvrirBase();
  const tables = await Promise.all(TABLES_TABLEAU.map(async (t) => [t, await base.getAll(t)] as const));
  return JSON.parse(JSON.stringify(Object.fromEntries(tables))) as Record<string, unknown[]>;
}

describe("factures, paiements et devis", () => {
  it("reste dû, retard le plus ancien, devis en attente et projet facturé mis à part", async () => {
    const { recente } = await facturesPaiementsDevis();
    const t = await tableau("2026-12-15");
    expect(t.pieces).toEqual({
      resteDu: 60000 + 80000 + 30000,
      nombreARegler: 3,
      enRetard: 60000 + 80000,
      nombreEnRetard: 2,
      plusAncienRetard: 45,
      nombreDevis: 1,
      montantDevis: 200000,
    });
    expect(recente.numero).toBe("FAC-2026-0002");
    expect(t.nonFacture).toEqual({ montant: 40000, ids: ["p2"] });
    // Payments write their cash movements: receipts of the month.
    expect(t.mois).toMatchObject({ entrees: 90000, sorties: 0 });
  });

  it("sur l'appareil d'un collaborateur, l'instantané donne les mêmes chiffres que le poste principal", async () => {
    await genererExemples("awa");
    await facturesPaiementsDevis();
    const tables = await instantane();
    expect(tables["pieces"]).toHaveLength(7);
    expect(tables["reglements"]).toHaveLength(2);
    const figures = async (jour: string) => calculerTableau(await lireDonneesTableau((t) => tables[t] ?? []), jour);
    for (const jour of ["2026-11-30", "2026-12-15", "2027-01-20"]) {
      expect(await figures(jour)).toEqual(await tableau(jour));
    }
    expect((await figures("2026-12-15")).pieces).toMatchObject({ resteDu: 170000, nombreEnRetard: 2, nombreDevis: 1 });
  });
});

describe("une restauration", () => {
  it("remplace ce que le tableau lit par le contenu de la sauvegarde", async () => {
    await genererExemples("awa");
    await restaurerBase(
      {
        [caisse.table]: [
          { id: "r1", ...mouvement("03/12/2026", "Maintenance / Hébergement", 45000) },
          { id: "r2", ...mouvement("04/12/2026", "Fibre / Outils / Matériel dev", 15000) },
        ],
        [hebergements.table]: [],
      },
      "awa",
    );
    const t = await tableau("2026-12-10");
    expect(t.mois).toMatchObject({ entrees: 45000, sorties: 15000, net: 30000 });
    expect(t.serie.find((m) => m.mois === "2026-11")).toMatchObject({ entrees: 0, sorties: 0 });
    expect(t.renouvellements).toEqual([]);
    // Projects were not in the backup: the samples stay.
    expect(t.nonFacture.montant).toBe(215000);
  });
});

describe("une année d'activité", () => {
  it("chaque mois m de 2026 : m recettes de 10 000 du premier au dernier jour, deux dépenses de 3 000", async () => {
    const dernierJour = (m: number) => new Date(Date.UTC(2026, m, 0)).getUTCDate();
    const deuxChiffres = (n: number) => String(n).padStart(2, "0");
    for (let m = 1; m <= 12; m++) {
      for (let i = 0; i < m; i++) {
        const jour = 1 + Math.round((i * (dernierJour(m) - 1)) / Math.max(1, m - 1));
        const date = `${deuxChiffres(jour)}/${deuxChiffres(m)}/2026`;
        const nature = ["Acompte projet encaissé", "Solde livraison projet", "Maintenance / Hébergement"][i % 3]!;
        await enregistrerFiche(caisse.table, mouvement(date, nature, 10000), "awa");
      }
      await enregistrerFiche(
        caisse.table,
        mouvement(`01/${deuxChiffres(m)}/2026`, "Achat domaine / VPS / API", 3000),
        "awa",
      );
      const fin = `${dernierJour(m)}/${deuxChiffres(m)}/2026`;
      await enregistrerFiche(caisse.table, mouvement(fin, "Fibre / Outils / Matériel dev", 3000), "awa");
      await enregistrerFiche(caisse.table, mouvement(fin, "Solde livraison projet", 777777, "Annulée"), "awa");
    }
    const t = await tableau("2026-12-31");
    expect(t.serie.map((m) => [m.mois, m.entrees, m.sorties, m.net])).toEqual(
      Array.from({ length: 12 }, (_, i) => [
        `2026-${deuxChiffres(i + 1)}`,
        (i + 1) * 10000,
        6000,
        (i + 1) * 10000 - 6000,
      ]),
    );
    expect(t.mois.ids).toHaveLength(12 + 2 + 1);
    const janvierSuivant = await tableau("2027-01-01");
    expect(janvierSuivant.serie[0]).toMatchObject({ mois: "2026-02", entrees: 20000 });
    expect(janvierSuivant.mois).toMatchObject({ mois: "2027-01", entrees: 0, ids: [] });
  });
});
