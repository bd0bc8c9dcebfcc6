/** Form display (field height, label gap): per layout, per account, clamped, with the phone migration. */
import { ecrireGlobalEtCompte, lireCompteOuGlobal, magasinParDefaut } from "./preferences";

export interface AffichageFormulaire {
  readonly hauteurChampPx: number;
  readonly espacementLibellePx: number;
}

const CLE_LARGE = "zivaro-form-affichage";
const CLE_TELEPHONE = "zivaro-form-affichage-android";
const DEFAUT_LARGE: AffichageFormulaire = { hauteurChampPx: 44, espacementLibellePx: 8 };
const DEFAUT_TELEPHONE: AffichageFormulaire = { hauteurChampPx: 40, espacementLibellePx: 2 };
export const BORNES_HAUTEUR = [40, 56] as const;
export const BORNES_ESPACEMENT = [2, 16] as const;

export function affichageParDefaut(telephone: boolean): AffichageFormulaire {
  return telephone ? DEFAUT_TELEPHONE : DEFAUT_LARGE;
}

const borner = (n: number, [min, max]: readonly [number, number]) => Math.min(max, Math.max(min, n));

/** Missing, zero or non-numeric values take the default, then everything is clamped. */
function normaliser(brut: unknown, defaut: number, bornes: readonly [number, number]): number {
  const n = typeof brut === "number" && Number.isFinite(brut) && brut !== 0 ? brut : defaut;
  return borner(n, bornes);
}

function cleDe(telephone: boolean): string {
  return telephone ? CLE_TELEPHONE : CLE_LARGE;
}

function serialiser(valeur: AffichageFormulaire, personnalise: boolean): string {
  return JSON.stringify({ ...valeur, personnaliseParUtilisateur: personnalise, versionSchema: 2 });
}

export function lireAffichageFormulaire(
  compteId: string | null,
  telephone: boolean,
  magasin = magasinParDefaut(),
): AffichageFormulaire {
  const defaut = affichageParDefaut(telephone);
  try {
    const texte = lireCompteOuGlobal(magasin, cleDe(telephone), compteId);
    if (texte === null) return defaut;
    const stocke = JSON.parse(texte) as Record<string, unknown>;
    const valeur = {
      hauteurChampPx: normaliser(stocke.hauteurChampPx, defaut.hauteurChampPx, BORNES_HAUTEUR),
      espacementLibellePx: normaliser(stocke.espacementLibellePx, defaut.espacementLibellePx, BORNES_ESPACEMENT),
    };
    // Values once copied from the wide layout are not a phone user's choice.
    const herite = valeur.hauteurChampPx === 44 && valeur.espacementLibellePx === 8;
    if (telephone && stocke.personnaliseParUtilisateur !== true && herite) {
      ecrireGlobalEtCompte(magasin, CLE_TELEPHONE, compteId, serialiser(DEFAUT_TELEPHONE, false));
      return DEFAUT_TELEPHONE;
    }
    return valeur;
  } catch {
    return defaut;
  }
}

function personnaliseStocke(
  cle: string,
  compteId: string | null,
  magasin: ReturnType<typeof magasinParDefaut>,
): boolean {
  try {
    const texte = lireCompteOuGlobal(magasin, cle, compteId);
    return (
      texte !== null &&
      (JSON.parse(texte) as { personnaliseParUtilisateur?: unknown }).personnaliseParUtilisateur === true
    );
  } catch {
    return false;
  }
}

export function appliquerAffichageFormulaire(
  valeur: AffichageFormulaire,
  compteId: string | null,
  telephone: boolean,
  magasin = magasinParDefaut(),
  racine: HTMLElement = document.documentElement,
): AffichageFormulaire {
  const cle = cleDe(telephone);
  const borne = {
    hauteurChampPx: borner(valeur.hauteurChampPx, BORNES_HAUTEUR),
    espacementLibellePx: borner(valeur.espacementLibellePx, BORNES_ESPACEMENT),
  };
  racine.style.setProperty("--zivaro-field-height", `${borne.hauteurChampPx}px`);
  racine.style.setProperty("--zivaro-label-gap", `${borne.espacementLibellePx}px`);
  ecrireGlobalEtCompte(magasin, cle, compteId, serialiser(borne, personnaliseStocke(cle, compteId, magasin)));
  return borne;
}
