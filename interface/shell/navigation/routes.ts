/** The screens of the working shell: their descriptors and who may open them. */
import type { Droits } from "../../security/roles";

export type CleEcran = "accueil" | "module" | "parametres" | "equipe" | "journal" | "formation" | "aide" | "apropos";
export type RoleRoute = "racine" | "module_principal" | "secondaire";
export type Barre = "superieure" | "contextuelle" | "inferieure";

export interface DescripteurRoute {
  readonly ecran: CleEcran;
  readonly role: RoleRoute;
  readonly titreDefaut: string;
  readonly estSecondaire: boolean;
  readonly pointsEntree: readonly string[];
  readonly destinationsSortie: readonly string[];
  readonly comportementRetour: string;
  readonly comportementFermer: string;
  readonly protectionSaisie: boolean;
  readonly barresRequises: readonly Barre[];
  readonly afficherBarreContextuelle: boolean;
  readonly afficherBarreInferieure: boolean;
  readonly afficherBoutonAccueil: boolean;
}

const BARRES_PRINCIPALES: readonly Barre[] = ["superieure", "inferieure"];
const BARRES_SECONDAIRES: readonly Barre[] = ["superieure", "contextuelle"];

/** A secondary screen: contextual bar, no bottom bar, "Accueil" button, Back pops the history. */
function secondaire(
  ecran: CleEcran,
  titreDefaut: string,
  pointsEntree: readonly string[],
  destinationsSortie: readonly string[],
  comportementRetour = "Dépile l'historique réel",
): DescripteurRoute {
  return {
    ecran,
    role: "secondaire",
    titreDefaut,
    estSecondaire: true,
    pointsEntree,
    destinationsSortie,
    comportementRetour,
    comportementFermer: "Revient à l'écran précédent",
    protectionSaisie: false,
    barresRequises: BARRES_SECONDAIRES,
    afficherBarreContextuelle: true,
    afficherBarreInferieure: false,
    afficherBoutonAccueil: true,
  };
}

export const ROUTES: Readonly<Record<CleEcran, DescripteurRoute>> = {
  accueil: {
    ecran: "accueil",
    role: "racine",
    titreDefaut: "Tableau de bord",
    estSecondaire: false,
    pointsEntree: ["demarrage", "menu_modules", "menu_plus", "bouton_accueil"],
    destinationsSortie: ["module", "parametres", "equipe", "journal", "formation", "aide", "apropos"],
    comportementRetour: "Aucun bouton Retour fictif à la racine",
    comportementFermer: "N/A (racine)",
    protectionSaisie: false,
    barresRequises: BARRES_PRINCIPALES,
    afficherBarreContextuelle: false,
    afficherBarreInferieure: true,
    afficherBoutonAccueil: false,
  },
  module: {
    ecran: "module",
    role: "module_principal",
    titreDefaut: "Module métier",
    estSecondaire: false,
    pointsEntree: ["barre_inferieure", "menu_modules", "menu_plus", "accueil"],
    destinationsSortie: ["formulaire", "fiche", "apercu_pdf", "accueil", "precedent"],
    comportementRetour:
      "Dépile l'historique réel ou ferme la sous-vue (formulaire/fiche/PDF) avec conservation du contexte",
    comportementFermer: "Ferme la sous-vue active sans perte silencieuse",
    protectionSaisie: true,
    barresRequises: BARRES_PRINCIPALES,
    afficherBarreContextuelle: false,
    afficherBarreInferieure: true,
    afficherBoutonAccueil: true,
  },
  parametres: secondaire(
    "parametres",
    "Paramètres",
    ["menu_modules", "menu_plus", "barre_superieure"],
    ["precedent", "accueil"],
    "Dépile l'historique réel sans perte de contexte",
  ),
  equipe: secondaire("equipe", "Équipe & Wi-Fi local", ["menu_modules", "menu_plus"], ["precedent", "accueil"]),
  journal: secondaire("journal", "Journal d'audit SHA-256", ["menu_modules", "menu_plus"], ["precedent", "accueil"]),
  formation: secondaire(
    "formation",
    "Formation hors ligne",
    ["menu_modules", "menu_plus", "module"],
    ["precedent", "accueil", "apercu_pdf"],
  ),
  aide: secondaire("aide", "Aide interactive", ["menu_modules", "menu_plus", "accueil"], ["precedent", "accueil"]),
  apropos: secondaire("apropos", "À propos", ["menu_modules", "menu_plus"], ["precedent", "accueil"]),
};

/**
 * Screens built so far. A screen of a later issue joins this list when it lands;
 * until then its route is refused and its menu entries stay hidden.
 */
export const ECRANS_DISPONIBLES: ReadonlySet<CleEcran> = new Set<CleEcran>([
  "accueil",
  "module",
  "parametres",
  "equipe",
  "journal",
  "formation",
  "aide",
  "apropos",
]);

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

/** Whether the account may open the screen (rights, principal only), whatever exists yet. */
export function droitDOuvrir(ecran: CleEcran, acces: Acces): boolean {
  const droit = DROIT_REQUIS[ecran];
  return droit === undefined || (!acces.estSecondaire && acces.droits[droit]);
}

/** Whether a navigation to the screen goes ahead, its menu entries show and its body renders. */
export function peutOuvrir(ecran: CleEcran, acces: Acces, disponibles = ECRANS_DISPONIBLES): boolean {
  return disponibles.has(ecran) && droitDOuvrir(ecran, acces);
}

export function estCleEcran(valeur: string): valeur is CleEcran {
  return Object.hasOwn(ROUTES, valeur);
}
