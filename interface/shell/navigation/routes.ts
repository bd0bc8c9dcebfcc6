/** The screens of the working shell: their descriptors and who may open them. */
import type { Droits } from "../../security/roles";

export type CleEcran =
  "accueil" | "module" | "pieces" | "parametres" | "equipe" | "journal" | "formation" | "aide" | "apropos";
export type Barre = "superieure" | "contextuelle" | "inferieure";

export interface DescripteurRoute {
  readonly ecran: CleEcran;
  readonly titreDefaut: string;
  readonly estSecondaire: boolean;
  readonly barresRequises: readonly Barre[];
  readonly afficherBarreContextuelle: boolean;
  readonly afficherBarreInferieure: boolean;
  readonly afficherBoutonAccueil: boolean;
}

const BARRES_PRINCIPALES: readonly Barre[] = ["superieure", "inferieure"];
const BARRES_SECONDAIRES: readonly Barre[] = ["superieure", "contextuelle"];

/** A secondary screen: contextual bar, no bottom bar, "Accueil" button, Back pops the history. */
function secondaire(ecran: CleEcran, titreDefaut: string): DescripteurRoute {
  return {
    ecran,
    titreDefaut,
    estSecondaire: true,
    barresRequises: BARRES_SECONDAIRES,
    afficherBarreContextuelle: true,
    afficherBarreInferieure: false,
    afficherBoutonAccueil: true,
  };
}

export const ROUTES: Readonly<Record<CleEcran, DescripteurRoute>> = {
  accueil: {
    ecran: "accueil",
    titreDefaut: "Tableau de bord",
    estSecondaire: false,
    barresRequises: BARRES_PRINCIPALES,
    afficherBarreContextuelle: false,
    afficherBarreInferieure: true,
    afficherBoutonAccueil: false,
  },
  module: {
    ecran: "module",
    titreDefaut: "Module métier",
    estSecondaire: false,
    barresRequises: BARRES_PRINCIPALES,
    afficherBarreContextuelle: false,
    afficherBarreInferieure: true,
    afficherBoutonAccueil: true,
  },
  pieces: {
    ecran: "pieces",
    titreDefaut: "Devis & Factures",
    estSecondaire: false,
    barresRequises: BARRES_PRINCIPALES,
    afficherBarreContextuelle: false,
    afficherBarreInferieure: true,
    afficherBoutonAccueil: true,
  },
  parametres: secondaire("parametres", "Paramètres"),
  equipe: secondaire("equipe", "Équipe & Wi-Fi"),
  journal: secondaire("journal", "Journal SHA-256"),
  formation: secondaire("formation", "Formation hors ligne"),
  aide: secondaire("aide", "Aide interactive"),
  apropos: secondaire("apropos", "À propos"),
};

/** What decides the screens an account may open. */
export interface Acces {
  readonly droits: Droits;
  readonly estSecondaire: boolean;
}

/** The right each restricted screen needs; these screens exist only on the principal. */
const DROIT_REQUIS: Partial<Record<CleEcran, keyof Droits>> = {
  parametres: "peutGererParametres",
  equipe: "peutGererEquipe",
  journal: "peutVoirAudit",
};

/** Whether the account may open the screen (rights, principal only): a navigation goes ahead, its menu entries show and its body renders. */
export function peutOuvrir(ecran: CleEcran, acces: Acces): boolean {
  const droit = DROIT_REQUIS[ecran];
  return droit === undefined || (!acces.estSecondaire && acces.droits[droit]);
}
