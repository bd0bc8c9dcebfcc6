import { describe, expect, it } from "vitest";
import { moduleParId } from "../../core/catalogue";
import type { Fiche } from "../../core/stockage";
import {
  filtrerLignes,
  normaliserRecherche,
  ordreChargement,
  preparerLignes,
  triApresClic,
  vueFiltree,
  type CriteresVue,
} from "./vueFiltree";

const projets = moduleParId("module1");
const offres = moduleParId("module2");

function fiche(id: string, valeurs: Record<string, unknown>, modifie = "2026-01-01T00:00:00.000Z"): Fiche {
  return {
    id,
    op_uuid: `op-${id}`,
    version_enregistrement: 1,
    cree_le: modifie,
    modifie_le: modifie,
    est_formation: false,
    ...valeurs,
  };
}

const TOUT: CriteresVue = { recherche: "", filtreStatut: "TOUS", triColonne: null, triSens: "desc" };
const ids = (module = projets, fiches: Fiche[], c: Partial<CriteresVue>) =>
  vueFiltree(preparerLignes(fiches), module, { ...TOUT, ...c }).map((l) => l.fiche.id);

describe("recherche", () => {
  const fiches = [
    fiche("3f2a9c10-aaaa-4bbb-8ccc-000000000001", { nom_client: "Mairie", observations: "Échéance du solde" }),
    fiche("b", { nom_client: "Pharmacie", mode_paiement: "Orange Money" }),
    fiche("c", { nom_client: "École", quantite: 12, statut: undefined }),
  ];
  it.each([
    { recherche: "echeance", attendu: ["3f2a9c10-aaaa-4bbb-8ccc-000000000001"] },
    { recherche: "  ORANGE  ", attendu: ["b"] },
    { recherche: "3f2a9c", attendu: ["3f2a9c10-aaaa-4bbb-8ccc-000000000001"] },
    { recherche: "op-b", attendu: ["b"] },
    { recherche: "2026-01-01", attendu: ["3f2a9c10-aaaa-4bbb-8ccc-000000000001", "b", "c"] },
    { recherche: "ecole 12", attendu: ["c"] }, // values joined by one space, in key order
    { recherche: "12", attendu: ["c"] },
    { recherche: "undefined", attendu: [] },
    { recherche: "   ", attendu: ["3f2a9c10-aaaa-4bbb-8ccc-000000000001", "b", "c"] },
  ])("« $recherche »", ({ recherche, attendu }) => {
    expect(ids(projets, fiches, { recherche })).toEqual(attendu);
  });

  it("normalise : décomposition, marques ôtées, minuscules, espaces de bord", () => {
    expect(normaliserRecherche("  ÉcHÉance Àccès ")).toBe("echeance acces");
  });
});

describe("filtre de statut", () => {
  const fiches = [fiche("a", { statut: "Devis envoyé" }), fiche("b", { statut: "Recette client" }), fiche("c", {})];
  it.each([
    { filtreStatut: "TOUS", attendu: ["a", "b", "c"] },
    { filtreStatut: "Devis envoyé", attendu: ["a"] },
    { filtreStatut: "Livré & Soldé", attendu: [] },
  ])("$filtreStatut", ({ filtreStatut, attendu }) => {
    expect(ids(projets, fiches, { filtreStatut })).toEqual(attendu);
  });
});

describe("restriction venue du tableau de bord", () => {
  const fiches = [
    fiche("a", { statut: "Devis envoyé", nom_client: "Mairie" }),
    fiche("b", { statut: "Recette client", nom_client: "Mairie" }),
    fiche("c", { statut: "Recette client", nom_client: "École" }),
  ];
  it.each([
    { restriction: ["b", "c"], recherche: "", filtreStatut: "TOUS", attendu: ["b", "c"] },
    { restriction: ["b", "c"], recherche: "mairie", filtreStatut: "TOUS", attendu: ["b"] },
    { restriction: ["a", "c"], recherche: "", filtreStatut: "Recette client", attendu: ["c"] },
    { restriction: [], recherche: "", filtreStatut: "TOUS", attendu: [] },
    { restriction: ["disparue"], recherche: "", filtreStatut: "TOUS", attendu: [] },
  ])("$restriction, « $recherche », $filtreStatut", ({ restriction, recherche, filtreStatut, attendu }) => {
    const lignes = filtrerLignes(preparerLignes(fiches), projets, recherche, filtreStatut, new Set(restriction));
    expect(lignes.map((l) => l.fiche.id)).toEqual(attendu);
  });
});

describe("tri stable", () => {
  // Load order b, a, c, d (newest first): equal values keep it.
  const fiches = ordreChargement([
    fiche(
      "a",
      { date_debut: "18/11/2026", montant_total: 90000, nom_client: "école", quantite: "" },
      "2026-03-02T00:00:00.000Z",
    ),
    fiche(
      "b",
      { date_debut: "24/11/2026", montant_total: 250000, nom_client: "Zèbre", quantite: 3 },
      "2026-03-03T00:00:00.000Z",
    ),
    fiche(
      "c",
      { date_debut: "04/11/2026", montant_total: "", nom_client: "Ecole", quantite: 10 },
      "2026-03-01T00:00:00.000Z",
    ),
    fiche(
      "d",
      { date_debut: "04/11/2026", montant_total: 90000, nom_client: "abeille", quantite: 2 },
      "2026-02-01T00:00:00.000Z",
    ),
  ]);
  it.each([
    {
      cas: "dates JJ/MM/AAAA croissantes",
      triColonne: "date_debut",
      triSens: "asc" as const,
      attendu: ["c", "d", "a", "b"],
    },
    { cas: "dates décroissantes", triColonne: "date_debut", triSens: "desc" as const, attendu: ["b", "a", "c", "d"] },
    {
      cas: "montants en nombres, vide = 0",
      triColonne: "montant_total",
      triSens: "asc" as const,
      attendu: ["c", "a", "d", "b"],
    },
    { cas: "entiers en nombres", triColonne: "quantite", triSens: "desc" as const, attendu: ["c", "b", "d", "a"] },
    {
      cas: "texte en collation française",
      triColonne: "nom_client",
      triSens: "asc" as const,
      attendu: ["d", "c", "a", "b"],
    },
    {
      cas: "colonne hors module : texte",
      triColonne: "inconnue",
      triSens: "asc" as const,
      attendu: ["b", "a", "c", "d"],
    },
    {
      cas: "sans colonne : ordre de chargement",
      triColonne: null,
      triSens: "asc" as const,
      attendu: ["b", "a", "c", "d"],
    },
  ])("$cas", ({ triColonne, triSens, attendu }) => {
    expect(ids(projets, fiches, { triColonne, triSens })).toEqual(attendu);
  });

  it("le prix d'une offre (montant) trie en nombres : 9 avant 10", () => {
    const f = [fiche("x", { prix_unitaire: "10" }), fiche("y", { prix_unitaire: "9" })];
    expect(ids(offres, f, { triColonne: "prix_unitaire", triSens: "asc" })).toEqual(["y", "x"]);
  });

  it.each([
    { avant: { triColonne: "a", triSens: "asc" as const }, colonne: "a", apres: { triColonne: "a", triSens: "desc" } },
    { avant: { triColonne: "a", triSens: "desc" as const }, colonne: "a", apres: { triColonne: "a", triSens: "asc" } },
    { avant: { triColonne: "a", triSens: "desc" as const }, colonne: "b", apres: { triColonne: "b", triSens: "asc" } },
  ])("clic d'en-tête $colonne", ({ avant, colonne, apres }) => {
    expect(triApresClic(avant, colonne)).toEqual(apres);
  });
});
