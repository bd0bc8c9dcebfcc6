/** State of the working shell and the operations that change it, as one pure reducer. */
import { MODULES } from "../../core/catalogue";
import { droitsDuRole } from "../../security/roles";
import { empilerHistorique, resoudreRetour, type EntreeNavigation } from "./historique";
import { peutOuvrir, type Acces, type CleEcran } from "./routes";

export type VueModule = "liste" | "formulaire" | "fiche";

/** A navigation that the protection dialog may hold back. */
export type ActionGardee =
  | { readonly type: "ouvrirModule"; readonly moduleId: string }
  | { readonly type: "naviguer"; readonly ecran: CleEcran; readonly reinitialiser?: boolean };

export interface EtatCoquille {
  readonly ecran: CleEcran;
  readonly moduleId: string;
  readonly historique: readonly EntreeNavigation[];
  readonly vueModule: VueModule;
  readonly sale: boolean;
  /** Set while the protection dialog is open. */
  readonly actionEnAttente: ActionGardee | null;
  readonly tiroirModules: boolean;
  readonly tiroirPlus: boolean;
  readonly barreLateraleRepliee: boolean;
  /** Account the history belongs to; a different account starts afresh. */
  readonly compteId: string | null;
  readonly acces: Acces;
  /** Counts every arrival on a screen, so its body reloads even when the key stays the same. */
  readonly arrivees: number;
}

export type ActionCoquille =
  | ActionGardee
  | { readonly type: "continuerSaisie" }
  | { readonly type: "quitterSansEnregistrer" }
  | { readonly type: "retour" }
  | { readonly type: "sale"; readonly sale: boolean }
  | { readonly type: "vueModule"; readonly vue: VueModule }
  | { readonly type: "basculerTiroirModules" }
  | { readonly type: "basculerTiroirPlus" }
  | { readonly type: "fermerTiroirs" }
  | { readonly type: "basculerBarreLaterale" }
  | { readonly type: "verrouiller" }
  | { readonly type: "deverrouiller"; readonly compteId: string; readonly acces: Acces };

/** Nothing opens beyond the everyone's screens until an account unlocks. */
const ACCES_INITIAL: Acces = { droits: droitsDuRole("lecteur"), estSecondaire: false };

export const ETAT_INITIAL: EtatCoquille = {
  ecran: "accueil",
  moduleId: MODULES[0]!.id,
  historique: [],
  vueModule: "liste",
  sale: false,
  actionEnAttente: null,
  tiroirModules: false,
  tiroirPlus: false,
  barreLateraleRepliee: false,
  compteId: null,
  acces: ACCES_INITIAL,
  arrivees: 0,
};

export function entreeCourante(etat: EtatCoquille): EntreeNavigation {
  return etat.ecran === "module" ? { ecran: "module", moduleId: etat.moduleId } : { ecran: etat.ecran };
}

function cibleDe(action: ActionGardee): EntreeNavigation {
  return action.type === "ouvrirModule" ? { ecran: "module", moduleId: action.moduleId } : { ecran: action.ecran };
}

/** Runs a navigation that the guard let through. */
function executer(etat: EtatCoquille, action: ActionGardee): EtatCoquille {
  const cible = cibleDe(action);
  const reinitialiser = action.type === "naviguer" && (action.reinitialiser === true || action.ecran === "accueil");
  return {
    ...etat,
    ecran: cible.ecran,
    moduleId: cible.moduleId ?? etat.moduleId,
    historique: reinitialiser ? [] : empilerHistorique(etat.historique, entreeCourante(etat), cible),
    sale: false,
    vueModule: "liste",
    actionEnAttente: null,
    tiroirModules: false,
    tiroirPlus: false,
    arrivees: etat.arrivees + 1,
  };
}

/** A dirty form on the module screen holds the navigation back until the user answers. */
function garder(etat: EtatCoquille, action: ActionGardee): EtatCoquille {
  if (action.type === "naviguer" && !peutOuvrir(action.ecran, etat.acces)) return etat;
  if (action.type === "ouvrirModule" && !MODULES.some((m) => m.id === action.moduleId)) return etat;
  if (etat.ecran === "module" && etat.sale) {
    return { ...etat, actionEnAttente: action, tiroirModules: false, tiroirPlus: false };
  }
  return executer(etat, action);
}

function retour(etat: EtatCoquille): EtatCoquille {
  const resolu = resoudreRetour(etat.historique, entreeCourante(etat));
  if (!resolu) return etat;
  const { precedente, historique } = resolu;
  return {
    ...etat,
    historique,
    ecran: precedente.ecran,
    moduleId: precedente.moduleId ?? etat.moduleId,
    vueModule: "liste",
    sale: false,
    arrivees: etat.arrivees + 1,
  };
}

export function reduireCoquille(etat: EtatCoquille, action: ActionCoquille): EtatCoquille {
  switch (action.type) {
    case "ouvrirModule":
    case "naviguer":
      return garder(etat, action);
    case "continuerSaisie":
      return { ...etat, actionEnAttente: null };
    case "quitterSansEnregistrer":
      return etat.actionEnAttente ? executer({ ...etat, sale: false }, etat.actionEnAttente) : etat;
    case "retour":
      return retour(etat);
    case "sale":
      return etat.sale === action.sale ? etat : { ...etat, sale: action.sale };
    case "vueModule":
      return { ...etat, vueModule: action.vue };
    case "basculerTiroirModules":
      return { ...etat, tiroirModules: !etat.tiroirModules, tiroirPlus: false };
    case "basculerTiroirPlus":
      return { ...etat, tiroirPlus: !etat.tiroirPlus, tiroirModules: false };
    case "fermerTiroirs":
      return { ...etat, tiroirModules: false, tiroirPlus: false };
    case "basculerBarreLaterale":
      return { ...etat, barreLateraleRepliee: !etat.barreLateraleRepliee };
    case "verrouiller":
      // The form being filled is abandoned: nothing of it may greet whoever unlocks.
      return {
        ...etat,
        actionEnAttente: null,
        sale: false,
        vueModule: "liste",
        tiroirModules: false,
        tiroirPlus: false,
      };
    case "deverrouiller": {
      // Another account must not step back into screens of the one before.
      const memeCompte = action.compteId === etat.compteId;
      return {
        ...etat,
        compteId: action.compteId,
        acces: action.acces,
        historique: memeCompte ? etat.historique.filter((e) => peutOuvrir(e.ecran, action.acces)) : [],
        ecran: "accueil",
        actionEnAttente: null,
        sale: false,
        vueModule: "liste",
        arrivees: etat.arrivees + 1,
      };
    }
  }
}
