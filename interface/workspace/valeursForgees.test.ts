// A stored value that is neither text nor number (an object whose toString is not a
// function, as a forged record carries) must not break any path that shows records.
import { describe, expect, it } from "vitest";
import { moduleParId } from "../core/catalogue";
import { afficherNombreSaisi, formaterMontant } from "../core/nombres";
import type { Fiche } from "../core/stockage";
import { structureParDefaut } from "../profil";
import { preferencesParDefaut } from "../documents/preferencesTableau";
import { texteCsv } from "./csv/exportCsv";
import { descriptionFiche, descriptionListe, resumeWhatsApp } from "./documents/descriptions";
import { erreursFormulaire, valeursAffichees, valeursEdition } from "./formulaire/valeurs";
import { cleAffichage, couleurStatut } from "./liste/affichage";
import { indicateurs } from "./liste/indicateurs";
import { preparerLignes, vueFiltree } from "./liste/vueFiltree";

const projets = moduleParId("module1");
const piege = { toString: "x", valueOf: "y" };
const saine = {
  id: "a",
  nom_client: "Clinique",
  statut: "Devis envoyé",
  quantite: 2,
  prix_unitaire: 1000,
} as unknown as Fiche;
const forgee = {
  id: "b",
  nom_client: piege,
  statut: piege,
  quantite: piege,
  prix_unitaire: [1],
  date_debut: piege,
  numero_projet: piege,
} as unknown as Fiche;
const fiches = [saine, forgee];
const contexte = { module: projets, structure: structureParDefaut(), devise: "FCFA", dateDocument: "14/12/2026" };

describe("un champ qui tient un objet", () => {
  it.each([
    [
      "recherche et tri de la liste",
      () =>
        vueFiltree(preparerLignes(fiches), projets, {
          recherche: "clin",
          filtreStatut: "TOUS",
          triColonne: "nom_client",
          triSens: "asc",
        }).length,
    ],
    [
      "tri par date et par montant",
      () =>
        ["date_debut", "prix_unitaire"].map(
          (triColonne) =>
            vueFiltree(preparerLignes(fiches), projets, {
              recherche: "",
              filtreStatut: "TOUS",
              triColonne,
              triSens: "desc",
            }).length,
        ),
    ],
    ["indicateurs", () => indicateurs(projets, fiches, "FCFA").length],
    ["nom et couleur de la fiche", () => [cleAffichage(forgee), couleurStatut(piege)]],
    [
      "montant et nombre saisis",
      () => [formaterMontant(piege), afficherNombreSaisi(piege, false), afficherNombreSaisi(piege, true)],
    ],
    [
      "formulaire d'édition",
      () =>
        Object.keys(
          erreursFormulaire(projets.champs, valeursAffichees(projets.champs, valeursEdition(projets.champs, forgee))),
        ),
    ],
    [
      "PDF de la liste et de la fiche, résumé WhatsApp",
      () => [
        descriptionListe(contexte, fiches, "landscape", "Liste", preferencesParDefaut()).lignes.length,
        descriptionFiche(contexte, forgee, "portrait").titre,
        resumeWhatsApp(contexte, forgee).length > 0,
      ],
    ],
    ["export CSV", () => texteCsv(projets, fiches).split("\r\n").length],
  ])("%s : ne lève rien", (_chemin, parcourir) => {
    expect(parcourir).not.toThrow();
  });

  it("se montre vide : la liste garde ses deux lignes et la fiche saine se trouve encore", () => {
    const tout = { recherche: "", filtreStatut: "TOUS", triColonne: null, triSens: "asc" } as const;
    expect(vueFiltree(preparerLignes(fiches), projets, tout).map((l) => l.fiche.id)).toEqual(["a", "b"]);
    expect(vueFiltree(preparerLignes(fiches), projets, { ...tout, recherche: "x" }).map((l) => l.fiche.id)).toEqual([]);
    expect(texteCsv(projets, [forgee]).split("\r\n")[1]!.replaceAll(";", "")).toBe("");
  });
});
