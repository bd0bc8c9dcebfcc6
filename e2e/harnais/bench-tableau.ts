// Benchmark page: the home dashboard over N records in each table it reads (projects,
// renewals, cash book, pieces, payments), in Chromium's own IndexedDB. It times the bare
// read of those tables and the dashboard's first paint (read, figures, cards and chart
// drawn). Figures only; the driver prints them.
import { h, render } from "../../interface/node_modules/preact";
import "../../interface/assets/styles/principal.css";
import "../../interface/assets/styles/coquille.css";
import { VENDEUR_EXEMPLE, contenuExemple } from "../../interface/core/essais/exemplesPieces";
import { figerPiece } from "../../interface/core/pieces/figer";
import type { Piece } from "../../interface/core/pieces/piece";
import { ouvrirBase } from "../../interface/core/stockage";
import { lireDonneesTableau } from "../../interface/core/stockage/donneesTableau";
import { structureParDefaut } from "../../interface/profil/structure";
import { TableauDeBord } from "../../interface/shell/ecrans/tableau/TableauDeBord";
import { reinitialiser } from "./baseVide";
import { remplirTables } from "./fichesFactices";

const image = () => new Promise<void>((r) => requestAnimationFrame(() => r()));
const deux = (n: number) => String(n).padStart(2, "0");

/** `nombre` records in each table the dashboard reads; pieces issued over a year, each half paid. */
async function remplir(nombre: number): Promise<void> {
  await reinitialiser();
  await remplirTables([0, 2, 4], nombre);
  const base = await ouvrirBase();
  const tx = base.transaction(["pieces", "reglements"], "readwrite");
  for (let i = 1; i <= nombre; i++) {
    const jour = `2026-${deux(1 + (i % 12))}-${deux(1 + (i % 28))}`;
    const contenu = { ...contenuExemple(i % 7 === 0 ? "devis" : "facture", 1 + (i % 3)), echeance: jour };
    const numero = `FAC-2026-${String(i).padStart(5, "0")}`;
    const figee = figerPiece(contenu, numero, VENDEUR_EXEMPLE, jour);
    const piece: Piece = {
      id: `bench-piece-${i}`,
      etat: "emise",
      numero,
      version: 2,
      versionEmission: 1,
      cree_le: `${jour}T08:00:00.000Z`,
      modifie_le: `${jour}T08:00:00.000Z`,
      contenu: figee.contenu,
      figee,
      pieceLiee: "",
      origine: i % 5 === 0 ? { table: "projets_freelance", id: `bench-module1-${i}`, reference: "" } : null,
      est_formation: false,
    };
    void tx.objectStore("pieces").put(piece);
    void tx.objectStore("reglements").put({
      id: `bench-reglement-${i}`,
      pieceId: piece.id,
      numeroPiece: numero,
      ficheCaisseId: "",
      date: jour,
      montant: Math.round(figee.netAPayer / 2),
      moyen: "Wave",
      reference: "",
      cree_le: `${jour}T09:00:00.000Z`,
      utilisateur: "banc",
    });
  }
  await tx.done;
}

async function lectureNue(): Promise<number> {
  const debut = performance.now();
  await lireDonneesTableau();
  return performance.now() - debut;
}

let tour = 0;

/** From mounting the dashboard to the frame after its cards and chart are in the page. */
async function premierAffichage(): Promise<number> {
  const racine = document.getElementById("root")!;
  render(null, racine);
  await image();
  tour += 1;
  const pret = new Promise<void>((resolu) => {
    const fini = () => racine.querySelector("[data-testid=tableau-de-bord] .graphique-svg") !== null;
    const observateur = new MutationObserver(() => {
      if (!fini()) return;
      observateur.disconnect();
      resolu();
    });
    observateur.observe(racine, { childList: true, subtree: true });
  });
  const debut = performance.now();
  render(
    h(TableauDeBord, {
      // A new account each time: the day's reminders show on every first paint measured.
      compteId: `banc-${tour}`,
      utilisateur: "banc",
      structure: structureParDefaut(),
      revisionDonnees: 0,
      navigation: { ouvrirModule: () => undefined },
      peutFacturer: false,
    }),
    racine,
  );
  await pret;
  await image();
  return performance.now() - debut;
}

Object.assign(window, { zivaroBancTableau: { remplir, lectureNue, premierAffichage } });
document.body.dataset.pret = "oui";
