/** The module grid: fixed patterns, data placement with mask 0, format and version bits. */
import { FORMAT_L_MASQUE_0, INFORMATION_VERSION, type VersionQr } from "./versions";

export interface Matrice {
  readonly taille: number;
  /** Row by row: true for a dark module. */
  readonly sombres: readonly boolean[][];
}

class Grille {
  readonly sombres: boolean[][];
  readonly fonction: boolean[][];
  constructor(readonly taille: number) {
    this.sombres = Array.from({ length: taille }, () => new Array<boolean>(taille).fill(false));
    this.fonction = Array.from({ length: taille }, () => new Array<boolean>(taille).fill(false));
  }
  fixer(ligne: number, colonne: number, sombre: boolean): void {
    this.sombres[ligne]![colonne] = sombre;
    this.fonction[ligne]![colonne] = true;
  }
  reserver(ligne: number, colonne: number): void {
    this.fonction[ligne]![colonne] = true;
  }
}

function dessinerRepere(g: Grille, haut: number, gauche: number): void {
  for (let dl = -1; dl <= 7; dl++) {
    for (let dc = -1; dc <= 7; dc++) {
      const l = haut + dl;
      const c = gauche + dc;
      if (l < 0 || c < 0 || l >= g.taille || c >= g.taille) continue;
      const dedans = dl >= 0 && dl <= 6 && dc >= 0 && dc <= 6;
      const anneau = dl === 0 || dl === 6 || dc === 0 || dc === 6;
      const centre = dl >= 2 && dl <= 4 && dc >= 2 && dc <= 4;
      g.fixer(l, c, dedans && (anneau || centre));
    }
  }
}

function dessinerMotifsFixes(g: Grille, version: VersionQr): void {
  const n = g.taille;
  dessinerRepere(g, 0, 0);
  dessinerRepere(g, 0, n - 7);
  dessinerRepere(g, n - 7, 0);
  for (let i = 8; i <= n - 9; i++) {
    g.fixer(6, i, i % 2 === 0);
    g.fixer(i, 6, i % 2 === 0);
  }
  const centres = version.centresAlignement;
  for (const l of centres) {
    for (const c of centres) {
      if ((l === 6 && c === 6) || (l === 6 && c === n - 7) || (l === n - 7 && c === 6)) continue;
      for (let dl = -2; dl <= 2; dl++) {
        for (let dc = -2; dc <= 2; dc++) g.fixer(l + dl, c + dc, Math.max(Math.abs(dl), Math.abs(dc)) !== 1);
      }
    }
  }
  g.fixer(n - 8, 8, true);
  for (let i = 0; i <= 8; i++) {
    if (i === 6) continue;
    g.reserver(8, i);
    g.reserver(i, 8);
  }
  for (let i = 0; i < 8; i++) {
    g.reserver(8, n - 1 - i);
    g.reserver(n - 1 - i, 8);
  }
  const info = INFORMATION_VERSION[version.numero];
  if (info !== undefined) {
    for (let i = 0; i < 18; i++) {
      const bit = ((info >>> i) & 1) === 1;
      g.fixer(Math.floor(i / 3), n - 11 + (i % 3), bit);
      g.fixer(n - 11 + (i % 3), Math.floor(i / 3), bit);
    }
  }
}

/** Column pairs from the right, alternately upwards and downwards, skipping column 6. */
function placerDonnees(g: Grille, mots: readonly number[]): void {
  const n = g.taille;
  let indiceBit = 0;
  let montee = true;
  for (let droite = n - 1; droite >= 1; droite -= 2) {
    if (droite === 6) droite = 5;
    for (let pas = 0; pas < n; pas++) {
      const ligne = montee ? n - 1 - pas : pas;
      for (const colonne of [droite, droite - 1]) {
        if (g.fonction[ligne]![colonne]) continue;
        const mot = mots[indiceBit >> 3];
        const bit = mot !== undefined && ((mot >>> (7 - (indiceBit & 7))) & 1) === 1;
        indiceBit++;
        g.sombres[ligne]![colonne] = (ligne + colonne) % 2 === 0 ? !bit : bit;
      }
    }
    montee = !montee;
  }
}

function ecrireFormat(g: Grille): void {
  const n = g.taille;
  for (let i = 0; i < 15; i++) {
    const bit = ((FORMAT_L_MASQUE_0 >>> i) & 1) === 1;
    const ligne = i < 6 ? i : i < 8 ? i + 1 : n - 15 + i;
    const colonne = i < 8 ? n - 1 - i : i === 8 ? 15 - i : 14 - i;
    g.fixer(ligne, 8, bit);
    g.fixer(8, colonne, bit);
  }
}

export function construireMatrice(version: VersionQr, mots: readonly number[]): Matrice {
  const g = new Grille(version.taille);
  dessinerMotifsFixes(g, version);
  placerDonnees(g, mots);
  ecrireFormat(g);
  return { taille: g.taille, sombres: g.sombres };
}
