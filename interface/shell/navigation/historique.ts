/** Navigation entries, the history of 40 and the resolution of Back. */
import type { CleEcran } from "./routes";

export interface EntreeNavigation {
  readonly ecran: CleEcran;
  readonly moduleId?: string;
  readonly sousRubrique?: string;
}

export const TAILLE_HISTORIQUE = 40;

/** Equal when screen, module and sub-section match, a missing value counting as "". */
export function entreesEgales(a: EntreeNavigation, b: EntreeNavigation): boolean {
  return (
    a.ecran === b.ecran &&
    (a.moduleId ?? "") === (b.moduleId ?? "") &&
    (a.sousRubrique ?? "") === (b.sousRubrique ?? "")
  );
}

/** Pushes the current entry before going to `cible`; unchanged when they are equal. */
export function empilerHistorique(
  historique: readonly EntreeNavigation[],
  courante: EntreeNavigation,
  cible: EntreeNavigation,
): readonly EntreeNavigation[] {
  if (entreesEgales(courante, cible)) return historique;
  const suite = [...historique, courante];
  return suite.length > TAILLE_HISTORIQUE ? suite.slice(-TAILLE_HISTORIQUE) : suite;
}

export interface RetourResolu {
  readonly precedente: EntreeNavigation;
  readonly historique: readonly EntreeNavigation[];
}

/** The entry Back leads to and the history left after it; none on the bare home screen. */
export function resoudreRetour(
  historique: readonly EntreeNavigation[],
  courante: EntreeNavigation,
): RetourResolu | null {
  const derniere = historique[historique.length - 1];
  if (derniere) return { precedente: derniere, historique: historique.slice(0, -1) };
  if (courante.sousRubrique) {
    const { sousRubrique: _retiree, ...sans } = courante;
    return { precedente: sans, historique };
  }
  if (courante.ecran !== "accueil") return { precedente: { ecran: "accueil" }, historique };
  return null;
}
