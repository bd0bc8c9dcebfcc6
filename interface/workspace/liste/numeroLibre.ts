/**
 * Reference numbers PREFIX-AAAA-NNNN made unique within their table, at any size: a number
 * taken moves to the next free one of the four-digit space (wrapping after 9999), and once
 * those 10 000 are all taken, past 9999 with more digits (PRO-2026-10000, -10001, …).
 */

const FORME = /^(.*-\d{4}-)(\d{4,})$/;
const ESPACE = 10000;

/** What is taken under one prefix: the four-digit slots, with jumps to skip runs of taken ones. */
class Prefixe {
  readonly occupe = new Uint8Array(ESPACE);
  readonly saut = Int32Array.from({ length: ESPACE }, (_, i) => (i + 1) % ESPACE);
  pris = 0;
  /** Slots given back: the jumps may pass over them, so they are looked at apart. */
  readonly rendus = new Set<number>();
  /** The first number past 9999 not yet handed out (taken ones above it are skipped on use). */
  debordement = ESPACE;

  prendre(n: number): void {
    if (n >= ESPACE) this.debordement = Math.max(this.debordement, n + 1);
    else if (!this.occupe[n]) {
      this.occupe[n] = 1;
      this.pris++;
      this.rendus.delete(n);
    }
  }

  rendre(n: number): void {
    if (n >= ESPACE || !this.occupe[n]) return;
    this.occupe[n] = 0;
    this.pris--;
    this.rendus.add(n);
  }

  /** The first free slot from `n` on, cyclically, or -1 when all 10 000 are taken. */
  libreDepuis(n: number): number {
    if (this.pris >= ESPACE) return -1;
    const chemin: number[] = [];
    let i = n;
    while (this.occupe[i]) {
      chemin.push(i);
      i = this.saut[i]!;
    }
    for (const c of chemin) this.saut[c] = i;
    const distance = (x: number) => (x - n + ESPACE) % ESPACE;
    for (const r of this.rendus) if (distance(r) < distance(i)) i = r;
    return i;
  }
}

/**
 * The numbers taken in a table, read once, handing out free ones in memory: each number
 * given is taken at once, so the rows of one import never share one.
 */
export class ReserveNumeros {
  readonly #pris = new Set<string>();
  readonly #prefixes = new Map<string, Prefixe>();

  constructor(pris: Iterable<string> = []) {
    for (const numero of pris) this.#marquer(numero);
  }

  #prefixe(debut: string): Prefixe {
    let p = this.#prefixes.get(debut);
    if (!p) this.#prefixes.set(debut, (p = new Prefixe()));
    return p;
  }

  #marquer(numero: string): void {
    this.#pris.add(numero);
    const m = FORME.exec(numero);
    if (m) this.#prefixe(m[1]!).prendre(Number(m[2]));
  }

  /** Gives back a number handed out for a row that was not saved: the next row may take it. */
  rendre(numero: string): void {
    if (!this.#pris.delete(numero)) return;
    const m = FORME.exec(numero);
    if (m && m[2]!.length === 4) this.#prefixe(m[1]!).rendre(Number(m[2]));
  }

  /** The number itself when free, else the next free one; a value of another shape stands as it is. */
  prendre(numero: string): string {
    const m = FORME.exec(numero);
    if (!m) return numero;
    let retenu = numero;
    if (this.#pris.has(numero)) {
      const debut = m[1]!;
      const p = this.#prefixe(debut);
      const n = Number(m[2]);
      const libre = m[2]!.length === 4 ? p.libreDepuis((n + 1) % ESPACE) : -1;
      if (libre >= 0) retenu = debut + String(libre).padStart(4, "0");
      else {
        let suivant = Math.max(p.debordement, n + 1);
        while (this.#pris.has(debut + String(suivant))) suivant++;
        retenu = debut + String(suivant);
      }
    }
    this.#marquer(retenu);
    return retenu;
  }
}

/** The first free number among `existants`. */
export function numeroLibre(numero: string, existants: Iterable<string>): string {
  return new ReserveNumeros(existants).prendre(numero);
}

/** The part of a reference number shared by its whole space ("PRO-2026-"), or null for another shape. */
export function prefixeNumero(numero: string): string | null {
  return FORME.exec(numero)?.[1] ?? null;
}
