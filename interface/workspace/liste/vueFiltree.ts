/** The filtered view of a module's rows: search, status filter and stable sort, as pure functions. */
import { champParCle } from "../../core/catalogue";
import type { DefinitionChamp, DefinitionModule, SensTri } from "../../core/catalogue/types";
import { estChampMontant, valeurNumerique } from "../../core/nombres";
import type { Fiche } from "../../core/stockage";
import { texteValeur } from "../../core/texteValeur";

export const TOUS = "TOUS";

/**
 * A loaded row with its search text, built at most once per load rather than on every
 * keystroke, and only when first needed so that opening a long register is not delayed.
 */
export class Ligne {
  #texte: string | undefined;
  constructor(readonly fiche: Fiche) {}
  get texte(): string {
    return (this.#texte ??= texteRecherche(this.fiche));
  }
}

export interface CriteresVue {
  readonly recherche: string;
  readonly filtreStatut: string;
  readonly triColonne: string | null;
  readonly triSens: SensTri;
}

/** Canonical decomposition, combining marks dropped, lower case (no trim). */
function plier(texte: string): string {
  return texte
    .normalize("NFD")
    .replace(/[\u0300-\u036f]/g, "")
    .toLowerCase();
}

export function normaliserRecherche(texte: string): string {
  return plier(texte).trim();
}

/** Every value of the record, metadata included, so that an id prefix finds its record. */
export function texteRecherche(fiche: Readonly<Record<string, unknown>>): string {
  return plier(Object.values(fiche).map(texteValeur).join(" "));
}

/** Rows already prepared keep their search text when the list changes around them (a save, a deletion). */
const lignesPreparees = new WeakMap<Fiche, Ligne>();

export function preparerLignes(fiches: readonly Fiche[]): Ligne[] {
  return fiches.map((fiche) => {
    let ligne = lignesPreparees.get(fiche);
    if (!ligne) lignesPreparees.set(fiche, (ligne = new Ligne(fiche)));
    return ligne;
  });
}

/** The first field of type `statut`, if any. */
export function champStatut(module: DefinitionModule): DefinitionChamp | undefined {
  return module.champs.find((c) => c.type === "statut");
}

const collation = new Intl.Collator("fr");

function versIso(date: string): string {
  const m = /^(\d{2})\/(\d{2})\/(\d{4})$/.exec(date);
  return m ? `${m[3]}-${m[2]}-${m[1]}` : date;
}

/** Each row's sort key is worked out once, not at every comparison. */
function cleDeTri(
  champ: DefinitionChamp | undefined,
): [(v: unknown) => number | string, (a: never, b: never) => number] {
  if (champ && (champ.type === "entier" || estChampMontant(champ.cle, champ.type))) {
    return [valeurNumerique, (a: number, b: number) => a - b];
  }
  const texte = (a: string, b: string) => (a < b ? -1 : a > b ? 1 : 0);
  if (champ?.type === "date") return [(v) => versIso(texteValeur(v)), texte];
  return [texteValeur, (a: string, b: string) => collation.compare(a, b)];
}

/** Stable sort: equal rows keep the load order (newest first). */
export function trierLignes(
  lignes: readonly Ligne[],
  module: DefinitionModule,
  colonne: string | null,
  sens: SensTri,
): readonly Ligne[] {
  if (!colonne) return lignes;
  const [cle, comparer] = cleDeTri(champParCle(module, colonne));
  const comparerCles = comparer as (a: number | string, b: number | string) => number;
  const direction = sens === "asc" ? 1 : -1;
  const cles = lignes.map((l) => cle(l.fiche[colonne]));
  const ordre = lignes.map((_, i) => i);
  ordre.sort((a, b) => direction * comparerCles(cles[a]!, cles[b]!));
  return ordre.map((i) => lignes[i]!);
}

/**
 * Search and status filter over already sorted rows: filtering keeps the order, so the
 * sort runs only when the rows or the sort change, not on every keystroke.
 */
export function filtrerLignes(
  lignes: readonly Ligne[],
  module: DefinitionModule,
  recherche: string,
  filtreStatut: string,
  restriction: ReadonlySet<string> | null = null,
): readonly Ligne[] {
  const texte = normaliserRecherche(recherche);
  const statut = champStatut(module);
  const filtrer = statut !== undefined && filtreStatut !== TOUS;
  if (!texte && !filtrer && !restriction) return lignes;
  return lignes.filter(
    (l) =>
      (!restriction || restriction.has(l.fiche.id)) &&
      (!filtrer || texteValeur(l.fiche[statut.cle]) === filtreStatut) &&
      (!texte || l.texte.includes(texte)),
  );
}

export function vueFiltree(lignes: readonly Ligne[], module: DefinitionModule, c: CriteresVue): readonly Ligne[] {
  return filtrerLignes(trierLignes(lignes, module, c.triColonne, c.triSens), module, c.recherche, c.filtreStatut);
}

/** A header click: the current column flips, another one sorts ascending. */
export function triApresClic(
  c: Pick<CriteresVue, "triColonne" | "triSens">,
  colonne: string,
): Pick<CriteresVue, "triColonne" | "triSens"> {
  if (c.triColonne === colonne) return { triColonne: colonne, triSens: c.triSens === "asc" ? "desc" : "asc" };
  return { triColonne: colonne, triSens: "asc" };
}

/** Load order: newest `modifie_le` first, compared as text. */
export function ordreChargement(fiches: readonly Fiche[]): Fiche[] {
  return [...fiches].sort((a, b) => {
    const x = texteValeur(a.modifie_le);
    const y = texteValeur(b.modifie_le);
    return x < y ? 1 : x > y ? -1 : 0;
  });
}
