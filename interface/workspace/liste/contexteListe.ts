/** Search, filter, sort and scroll of each module, kept in memory while the interface runs. */
import type { DefinitionModule, SensTri } from "../../core/catalogue/types";
import { TOUS } from "./vueFiltree";

export interface ContexteListe {
  readonly recherche: string;
  readonly filtreStatut: string;
  readonly triColonne: string | null;
  readonly triSens: SensTri;
  readonly scrollY: number;
}

const contextes = new Map<string, ContexteListe>();

export function contexteInitial(module: DefinitionModule): ContexteListe {
  return {
    recherche: "",
    filtreStatut: TOUS,
    triColonne: module.triDefaut?.colonne || null,
    triSens: module.triDefaut?.sens ?? "desc",
    scrollY: 0,
  };
}

export function lireContexte(module: DefinitionModule): ContexteListe {
  return contextes.get(module.id) ?? contexteInitial(module);
}

export function ecrireContexte(moduleId: string, contexte: ContexteListe): void {
  contextes.set(moduleId, contexte);
}
