/** Search, filter, sort and scroll of each module, kept in memory while the interface runs. */
import type { DefinitionModule, SensTri } from "../../core/catalogue/types";
import { TOUS } from "./vueFiltree";

/** Rows picked elsewhere (a home card): only they show until the user lifts it. */
export interface Restriction {
  readonly libelle: string;
  readonly ids: readonly string[];
}

export interface ContexteListe {
  readonly recherche: string;
  readonly filtreStatut: string;
  readonly triColonne: string | null;
  readonly triSens: SensTri;
  readonly scrollY: number;
  readonly restriction: Restriction | null;
}

const contextes = new Map<string, ContexteListe>();

export function contexteInitial(module: DefinitionModule): ContexteListe {
  return {
    recherche: "",
    filtreStatut: TOUS,
    triColonne: module.triDefaut?.colonne || null,
    triSens: module.triDefaut?.sens ?? "desc",
    scrollY: 0,
    restriction: null,
  };
}

export function lireContexte(module: DefinitionModule): ContexteListe {
  return contextes.get(module.id) ?? contexteInitial(module);
}

export function ecrireContexte(moduleId: string, contexte: ContexteListe): void {
  contextes.set(moduleId, contexte);
}

/** The module's list as it opens next: default search, filter and sort, showing only `restriction`'s rows. */
export function restreindreListe(module: DefinitionModule, restriction: Restriction): void {
  contextes.set(module.id, { ...contexteInitial(module), restriction });
}
