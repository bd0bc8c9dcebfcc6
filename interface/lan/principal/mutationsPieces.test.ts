import { beforeEach, describe, expect, it } from "vitest";
import { contenuExemple, VENDEUR_EXEMPLE } from "../../core/essais/exemplesPieces";
import { nouvelleBaseDeTest } from "../../core/essais/baseDeTest";
import { lireJournal } from "../../core/journal";
import { formaterMontantPiece } from "../../core/pieces/format";
import { PREFIXES_PAR_DEFAUT } from "../../core/pieces/numerotation";
import { texteRefusPaiement } from "../../core/pieces/refusPaiement";
import { lireReglements } from "../../core/stockage/paiementsPieces";
import { emettrePiece, enregistrerBrouillon, lirePieces, lireSeries } from "../../core/stockage/pieces";
import type { Emetteur } from "./mutationsPieces";
import { appliquerMutationsTirees } from "./mutationsTirees";

beforeEach(nouvelleBaseDeTest);

const emetteur = async (): Promise<Emetteur> => ({
  vendeur: VENDEUR_EXEMPLE,
  prefixes: PREFIXES_PAR_DEFAUT,
  aujourdhui: "2026-12-14",
});

let op = 0;
const brouillon = (id: string, base?: number, objet = "Site") => ({
  op_uuid: `op-${++op}`,
  type: "upsert",
  table: "pieces",
  utilisateur: "awa",
  record: { id, contenu: { ...contenuExemple("facture", 1), objet }, pieceLiee: "", origine: null },
  ...(base === undefined ? {} : { base_version: base }),
});
const emission = (id: string, version: number) => ({
  op_uuid: `op-${++op}`,
  type: "emettre",
  table: "pieces",
  id,
  version,
  utilisateur: "awa",
});
const appliquer = (...mutations: unknown[]) => appliquerMutationsTirees(mutations, emetteur);
const piece = async (id: string) => (await lirePieces()).find((p) => p.id === id)!;

describe("écritures des appareils sur les pièces", () => {
  it("un brouillon et sa demande d'émission reçoivent le numéro suivant, sous le nom du collaborateur", async () => {
    const apport = await appliquer(brouillon("p1"), emission("p1", 1));
    expect(apport.appliquees).toBe(2);
    const p1 = await piece("p1");
    expect(p1).toMatchObject({ etat: "emise", numero: "FAC-2026-0001", versionEmission: 1 });
    const emissions = (await lireJournal()).filter((l) => l.action === "EMISSION_PIECE");
    expect(emissions.map((l) => [l.utilisateur, l.cible])).toEqual([["awa", "pieces:FAC-2026-0001"]]);
  });

  it("une demande rejouée ou doublée n'émet qu'une fois ; une demande périmée n'émet pas et dit pourquoi", async () => {
    await appliquer(brouillon("p1"), brouillon("p2"), brouillon("p2", 1, "Corrigé"));
    await appliquer(emission("p1", 1), emission("p1", 1), emission("p2", 1));
    await appliquer(emission("p1", 1));

    expect((await piece("p1")).numero).toBe("FAC-2026-0001");
    expect(await piece("p2")).toMatchObject({ etat: "brouillon", version: 2, numero: "" });
    expect((await lireSeries()).map((s) => s.dernier)).toEqual([1]);
    const refus = (await lireJournal()).filter((l) => l.action === "MUTATION_WIFI_REFUSEE");
    expect(refus.map((l) => l.details)).toEqual([expect.stringContaining("modifiée entre-temps")]);

    // Asked again on its current version, the corrected draft takes the next number.
    await appliquer(emission("p2", 2));
    expect(await piece("p2")).toMatchObject({ numero: "FAC-2026-0002" });
  });

  it("une demande sur un brouillon incomplet est refusée, et la raison notée pour l'appareil qui attend", async () => {
    const vide = brouillon("p1");
    vide.record.contenu = { ...vide.record.contenu, lignes: [] };
    await appliquer(vide, emission("p1", 1));
    const p1 = await piece("p1");
    expect(p1).toMatchObject({ etat: "brouillon", version: 1 });
    expect(p1.refusEmission).toEqual({ version: 1, raison: "Ajoutez au moins une ligne." });
    expect(await lireSeries()).toEqual([]);

    // Corrected, it is a new version: the refusal no longer applies.
    await appliquer(brouillon("p1", 1));
    expect((await piece("p1")).refusEmission).toBeUndefined();
  });

  it("les numéros des appareils et du poste principal se suivent sans trou ni doublon", async () => {
    for (let i = 0; i < 6; i++) await appliquer(brouillon(`t${i}`));
    await enregistrerBrouillon({ contenu: contenuExemple("facture", 1), id: "local" }, "proprietaire");
    await Promise.all([
      appliquer(emission("t0", 1), emission("t1", 1), emission("t2", 1)),
      emettrePiece(
        { id: "local", version: 1, vendeur: VENDEUR_EXEMPLE, prefixes: PREFIXES_PAR_DEFAUT, aujourdhui: "2026-12-14" },
        "proprietaire",
      ),
      appliquer(emission("t3", 1), emission("t4", 1), emission("t5", 1)),
    ]);
    const numeros = (await lirePieces()).map((p) => p.numero).sort();
    expect(numeros).toEqual(Array.from({ length: 7 }, (_, i) => `FAC-2026-000${i + 1}`));
  });

  it("un paiement reçu deux fois n'est porté qu'une fois ; un paiement de trop est refusé", async () => {
    await appliquer(brouillon("f1"), emission("f1", 1));
    const net = (await piece("f1")).figee!.netAPayer;
    const paiement = (id: string, montant: number) => ({
      op_uuid: `op-${++op}`,
      type: "paiement",
      table: "reglements",
      utilisateur: "awa",
      record: { id, pieceId: "f1", date: "2026-12-14", montant, moyen: "MTN Mobile Money", reference: "MP-1" },
    });
    await appliquer(paiement("r1", 1000), paiement("r1", 1000), paiement("r2", net));
    const reglements = await lireReglements();
    expect(reglements.map((r) => [r.id, r.montant, r.utilisateur])).toEqual([["r1", 1000, "awa"]]);
    expect((await lireJournal()).filter((l) => l.action === "MUTATION_WIFI_REFUSEE")[0]?.details).toContain(
      "dépasse le reste dû",
    );
  });

  it("un paiement refusé est noté sur sa pièce, une seule fois, pour que l'appareil dise pourquoi", async () => {
    await appliquer(brouillon("f1"), emission("f1", 1));
    const { figee } = await piece("f1");
    const paiement = (id: string, pieceId: string, montant: unknown) => ({
      op_uuid: `op-${++op}`,
      type: "paiement",
      table: "reglements",
      utilisateur: "awa",
      record: { id, pieceId, date: "2026-12-14", montant, moyen: "MTN Mobile Money", reference: "" },
    });
    const trop = figee!.netAPayer + 50_000;
    await appliquer(
      paiement("r1", "f1", trop),
      paiement("r1", "f1", trop),
      paiement("r2", "f1", "beaucoup"),
      paiement("r3", "absente", 1000),
    );

    const refus = (await piece("f1")).refusPaiements ?? [];
    expect(refus.map((r) => [r.id, r.montant])).toEqual([
      ["r1", trop],
      ["r2", null],
    ]);
    expect(refus.map((r) => texteRefusPaiement(r, figee!.contenu.devise))).toEqual([
      `Paiement de ${formaterMontantPiece(trop, "FCFA")} refusé par le poste principal : Le paiement dépasse le reste dû sur FAC-2026-0001 (${figee!.netAPayer}).`,
      "Paiement refusé par le poste principal : Le montant du paiement doit être positif.",
    ]);
    expect(await lireReglements()).toEqual([]);
  });

  it("un brouillon modifié ici entre-temps : la version de l'appareil est gardée à côté, rien n'est perdu", async () => {
    await appliquer(brouillon("p1"));
    const ici = { ...contenuExemple("facture", 1), objet: "Ici" };
    await enregistrerBrouillon({ id: "p1", contenu: ici }, "proprietaire", false, 1);
    await appliquer(brouillon("p1", 1, "Sur le téléphone"));
    const objets = (await lirePieces()).map((p) => p.contenu.objet).sort();
    expect(objets).toEqual(["Ici", "Sur le téléphone"]);
    const conflit = (await lireJournal()).find((l) => l.action === "CONFLIT_WIFI_DETECTE");
    expect(conflit).toMatchObject({ utilisateur: "awa", cible: "pieces:p1" });
  });

  it("un brouillon supprimé par l'appareil disparaît ; une pièce émise reste", async () => {
    await appliquer(brouillon("b1"), brouillon("f1"), emission("f1", 1));
    const suppression = (id: string) => ({ op_uuid: `op-${++op}`, type: "delete", table: "pieces", id });
    await appliquer(suppression("b1"), suppression("f1"), suppression("absente"));
    expect((await lirePieces()).map((p) => p.id)).toEqual(["f1"]);
  });
});
