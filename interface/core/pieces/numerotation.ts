/** Numbers of issued pieces: one series per kind and year, PREFIX-AAAA-NNNN, never a gap. */
import type { TypePiece } from "./types";

export const PREFIXES_PAR_DEFAUT: Readonly<Record<TypePiece, string>> = {
  devis: "DEV",
  facture: "FAC",
  facture_acompte: "FAA",
  avoir: "AVO",
};

/** State of one series: the prefix it started with and the last number handed out. */
export interface Serie {
  cle: string;
  type: TypePiece;
  annee: number;
  prefixe: string;
  dernier: number;
}

export function cleSerie(type: TypePiece, annee: number): string {
  return `${type}-${annee}`;
}

/** At least four digits; the 10 000th piece of a year simply takes five. */
export function formaterNumero(prefixe: string, annee: number, rang: number): string {
  return `${prefixe}-${String(annee).padStart(4, "0")}-${String(rang).padStart(4, "0")}`;
}

const PREFIXE_VALIDE = /^[A-Z0-9]{1,8}$/;

/** Why a prefix typed in the settings cannot be used, or undefined when it can. */
export function erreurPrefixe(prefixe: string): string | undefined {
  if (!PREFIXE_VALIDE.test(prefixe)) return "Le préfixe doit compter 1 à 8 lettres majuscules ou chiffres.";
  return undefined;
}

/**
 * The series after handing out one more number. A series that has not started takes the
 * prefix chosen today; once started its prefix never changes, so a number is never reused
 * under another prefix.
 */
export function numeroSuivant(
  serie: Serie | undefined,
  type: TypePiece,
  annee: number,
  prefixeChoisi: string,
): { serie: Serie; numero: string } {
  const suivante: Serie = serie
    ? { ...serie, dernier: serie.dernier + 1 }
    : { cle: cleSerie(type, annee), type, annee, prefixe: prefixeChoisi, dernier: 1 };
  return { serie: suivante, numero: formaterNumero(suivante.prefixe, annee, suivante.dernier) };
}

const NUMERO = /^([A-Z0-9]{1,8})-(\d{4})-(\d{4,})$/;

/** Prefix, year and rank of a number of ours; null for any other text. */
export function lireNumero(numero: string): { prefixe: string; annee: number; rang: number } | null {
  const m = NUMERO.exec(numero);
  return m ? { prefixe: m[1]!, annee: Number(m[2]), rang: Number(m[3]) } : null;
}

/**
 * The series once a number issued elsewhere is known here: it moves past that number, so
 * that the next one handed out here is never one already given; it never goes back.
 * Null when nothing changes.
 */
export function seriePasseeA(serie: Serie | undefined, type: TypePiece, numero: string): Serie | null {
  const lu = lireNumero(numero);
  if (!lu) return null;
  if (!serie) return { cle: cleSerie(type, lu.annee), type, annee: lu.annee, prefixe: lu.prefixe, dernier: lu.rang };
  return lu.rang > serie.dernier ? { ...serie, dernier: lu.rang } : null;
}
