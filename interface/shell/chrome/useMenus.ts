/** The entries of the bars and drawers for the account, and what choosing in them does. */
import type { ActionCoquille, EtatCoquille } from "../navigation/etatCoquille";
import type { Acces } from "../navigation/routes";
import {
  entreesBarreInferieure,
  entreesBarreLaterale,
  sectionsTiroirModules,
  sectionsTiroirPlus,
  type EntreeMenu,
} from "./entreesMenu";

export function useMenus(p: {
  etat: EtatCoquille;
  envoyer: (action: ActionCoquille) => void;
  acces: Acces;
  basculerTheme: () => void;
  onVerrouiller: () => void;
}) {
  const { envoyer } = p;
  const etatMenus = { ...p.etat, acces: p.acces };
  const fermerTiroirs = () => envoyer({ type: "fermerTiroirs" });
  return {
    barreLaterale: entreesBarreLaterale(etatMenus),
    barreInferieure: entreesBarreInferieure(etatMenus),
    tiroirModules: sectionsTiroirModules(etatMenus),
    tiroirPlus: sectionsTiroirPlus(etatMenus),
    choisir: (entree: EntreeMenu) => envoyer(entree.action),
    accueil: () => envoyer({ type: "naviguer", ecran: "accueil", reinitialiser: true }),
    fermerTiroirs,
    verrouiller: () => {
      fermerTiroirs();
      p.onVerrouiller();
    },
    basculerThemeEtFermer: () => {
      p.basculerTheme();
      fermerTiroirs();
    },
  };
}
