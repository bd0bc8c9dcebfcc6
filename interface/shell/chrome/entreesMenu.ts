/** The navigation entries of each menu, in their order, filtered by what the account may open. */
import { MODULES } from "../../core/catalogue";
import type { ActionGardee, EtatCoquille } from "../navigation/etatCoquille";
import { peutOuvrir, type CleEcran } from "../navigation/routes";

type Module = (typeof MODULES)[number];

export interface EntreeMenu {
  readonly cle: string;
  readonly libelle: string;
  readonly icone: string;
  readonly action: ActionGardee;
  readonly actif: boolean;
  /** Label where room is short (tablet sidebar, bottom bar); the full one is then a tooltip. */
  readonly libelleCourt: string;
}

export interface SectionMenu {
  readonly titre: string;
  readonly entrees: readonly EntreeMenu[];
}

type Etat = Pick<EtatCoquille, "ecran" | "moduleId" | "acces">;

const ICONES: Record<Exclude<CleEcran, "module">, string> = {
  accueil: "accueil",
  pieces: "banque",
  parametres: "parametres",
  equipe: "equipe",
  journal: "journal",
  formation: "formation",
  aide: "aide",
  apropos: "info",
};

function ecran(etat: Etat, cle: Exclude<CleEcran, "module">, libelle: string): EntreeMenu[] {
  if (!peutOuvrir(cle, etat.acces)) return [];
  // Home from a menu always starts a fresh history.
  const action: ActionGardee = { type: "naviguer", ecran: cle, reinitialiser: cle === "accueil" };
  return [{ cle, libelle, libelleCourt: libelle, icone: ICONES[cle], action, actif: etat.ecran === cle }];
}

function module(etat: Etat, m: Module): EntreeMenu {
  return {
    cle: m.id,
    libelle: m.nom,
    libelleCourt: m.nomCourt || m.nom,
    icone: m.icone,
    action: { type: "ouvrirModule", moduleId: m.id },
    actif: etat.ecran === "module" && etat.moduleId === m.id,
  };
}

export function sectionsTiroirModules(etat: Etat): SectionMenu[] {
  return [
    { titre: "Navigation", entrees: ecran(etat, "accueil", "Tableau de bord") },
    {
      titre: "Modules métier",
      entrees: [...MODULES.map((m) => module(etat, m)), ...ecran(etat, "pieces", "Devis & Factures")],
    },
    {
      titre: "Administration & Outils",
      entrees: [
        ...ecran(etat, "parametres", "Paramètres"),
        ...ecran(etat, "equipe", "Équipe & Wi-Fi"),
        ...ecran(etat, "journal", "Journal SHA-256"),
        ...ecran(etat, "formation", "Formation"),
        ...ecran(etat, "aide", "Aide interactive"),
        ...ecran(etat, "apropos", "À propos"),
      ],
    },
  ];
}

export function sectionsTiroirPlus(etat: Etat): SectionMenu[] {
  return [
    {
      titre: "Autres modules",
      entrees: [...MODULES.slice(3).map((m) => module(etat, m)), ...ecran(etat, "pieces", "Devis & Factures")],
    },
    {
      titre: "Administration & Outils",
      entrees: [
        ...ecran(etat, "accueil", "Tableau de bord"),
        ...ecran(etat, "parametres", "Paramètres"),
        ...ecran(etat, "equipe", "Équipe & Wi-Fi"),
        ...ecran(etat, "journal", "Journal SHA-256"),
        ...ecran(etat, "formation", "Formation"),
        ...ecran(etat, "aide", "Aide"),
        ...ecran(etat, "apropos", "À propos"),
      ],
    },
  ];
}

export function entreesBarreLaterale(etat: Etat): EntreeMenu[] {
  return [
    ...ecran(etat, "accueil", "Accueil"),
    ...MODULES.map((m) => module(etat, m)),
    ...ecran(etat, "pieces", "Devis & Factures"),
    ...ecran(etat, "equipe", "Équipe & Wi-Fi"),
    ...ecran(etat, "journal", "Journal SHA-256"),
    ...ecran(etat, "formation", "Formation"),
    ...ecran(etat, "aide", "Aide"),
    ...ecran(etat, "apropos", "À propos"),
  ];
}

export function entreesBarreInferieure(etat: Etat): EntreeMenu[] {
  return MODULES.slice(0, 3).map((m) => module(etat, m));
}
