// Benchmark page: issues pieces in a store already holding thousands, writes their PDFs
// and filters their list, in Chromium's own IndexedDB. Figures only; the driver prints them.
import { VENDEUR_EXEMPLE, contenuExemple } from "../../interface/core/essais/exemplesPieces";
import { totauxContenu } from "../../interface/core/pieces/figer";
import { figerPiece } from "../../interface/core/pieces/figer";
import { PREFIXES_PAR_DEFAUT, cleSerie } from "../../interface/core/pieces/numerotation";
import type { Piece } from "../../interface/core/pieces/piece";
import { FILTRES_VIDES, filtrerPieces, suivrePieces } from "../../interface/core/pieces/suivi";
import { NOM_BASE, fermerBase, ouvrirBase } from "../../interface/core/stockage";
import { lireReglements } from "../../interface/core/stockage/paiementsPieces";
import { emettrePiece, enregistrerBrouillon, lirePieces } from "../../interface/core/stockage/pieces";
import { pdfEnBase64 } from "../../interface/documents/ecrivainPdf";
import { definitionPiece } from "../../interface/documents/pieces/definitionPiece";

const CLIENTS = [
  "Pharmacie de la Paix",
  "Clinique Espoir",
  "Garage Moderne",
  "Association Jeunesse",
  "Boutique Élégance",
];

async function reinitialiser(): Promise<void> {
  await fermerBase();
  await new Promise<void>((resolu, rejete) => {
    const demande = indexedDB.deleteDatabase(NOM_BASE);
    demande.onsuccess = () => resolu();
    demande.onerror = () => rejete(demande.error);
  });
}

/** `nombre` issued invoices written in one transaction, with their series, as years of use would leave. */
async function remplir(nombre: number): Promise<void> {
  await reinitialiser();
  const base = await ouvrirBase();
  const tx = base.transaction(["pieces", "numerotation"], "readwrite");
  for (let i = 1; i <= nombre; i++) {
    const contenu = {
      ...contenuExemple("facture", 1 + (i % 4)),
      client: { ...contenuExemple("facture", 1).client, nom: `${CLIENTS[i % 5]} ${i}` },
    };
    const numero = `FAC-2026-${String(i).padStart(4, "0")}`;
    const figee = figerPiece(contenu, numero, VENDEUR_EXEMPLE, "2026-06-01");
    const piece: Piece = {
      id: crypto.randomUUID(),
      etat: "emise",
      numero,
      version: 2,
      versionEmission: 1,
      cree_le: "2026-06-01T08:00:00.000Z",
      modifie_le: "2026-06-01T08:00:00.000Z",
      contenu: figee.contenu,
      figee,
      pieceLiee: "",
      origine: null,
      est_formation: false,
    };
    void tx.objectStore("pieces").put(piece);
  }
  void tx
    .objectStore("numerotation")
    .put({ cle: cleSerie("facture", 2026), type: "facture", annee: 2026, prefixe: "FAC", dernier: nombre });
  await tx.done;
}

/** Durations of `nombre` issues (number, frozen copy and journal line), each of a fresh draft. */
async function emettre(nombre: number): Promise<number[]> {
  const durees: number[] = [];
  for (let i = 0; i < nombre; i++) {
    const b = await enregistrerBrouillon({ contenu: contenuExemple("facture", 3) }, "awa");
    const debut = performance.now();
    await emettrePiece(
      {
        id: b.id,
        version: b.version,
        vendeur: VENDEUR_EXEMPLE,
        prefixes: PREFIXES_PAR_DEFAUT,
        aujourdhui: "2026-12-14",
      },
      "awa",
    );
    durees.push(performance.now() - debut);
  }
  return durees;
}

/** Time of one invoice PDF of `lignes` lines. */
async function pdf(lignes: number): Promise<number> {
  const figee = figerPiece(contenuExemple("facture", lignes, true), "FAC-2026-9999", VENDEUR_EXEMPLE, "2026-12-14");
  const debut = performance.now();
  await pdfEnBase64(definitionPiece(figee));
  return performance.now() - debut;
}

/** The list's read and follow-up once, then each keystroke of a search as typed. */
async function rechercher(textes: string[]): Promise<{ lecture: number; frappes: number[] }> {
  const debut = performance.now();
  const [pieces, reglements] = await Promise.all([lirePieces(), lireReglements()]);
  const lignes = suivrePieces(pieces, reglements, "2026-12-14", (p) => totauxContenu(p.contenu).netAPayer);
  const lecture = performance.now() - debut;
  const frappes = textes.map((texte) => {
    const t = performance.now();
    filtrerPieces(lignes, { ...FILTRES_VIDES, texte });
    return performance.now() - t;
  });
  return { lecture, frappes };
}

Object.assign(window, { zivaroBancPieces: { remplir, emettre, pdf, rechercher } });
document.body.dataset.pret = "oui";
