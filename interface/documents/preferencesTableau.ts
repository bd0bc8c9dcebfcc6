export type AlignementHorizontal = "left" | "center" | "right";
export type AlignementVertical = "top" | "middle" | "bottom";
export type Densite = "compact" | "normal" | "confort";

export interface ReglageCellule {
  h?: AlignementHorizontal;
  v?: AlignementVertical;
  pad?: Densite;
}

export interface PreferencesTableau {
  densiteGlobale: Densite;
  colonnes: Record<string, ReglageCellule>;
  cellules: Record<string, ReglageCellule>;
}

/** Minimal string store: `localStorage` in the page, a stand-in in tests. */
export interface MagasinPreferences {
  getItem(cle: string): string | null;
  setItem(cle: string, valeur: string): void;
}

export const CLE_PREFERENCES_TABLEAU = "zivaro-table-align-v1";
/** Row id under which header cells are set. */
export const LIGNE_ENTETE = "__header__";

/** Screen and print-page padding of each density, vertical × horizontal, in px. */
export const MARGES_DENSITE: Readonly<Record<Densite, { vertical: number; horizontal: number }>> = {
  compact: { vertical: 6, horizontal: 9 },
  normal: { vertical: 10, horizontal: 12 },
  confort: { vertical: 14, horizontal: 16 },
};

const HORIZONTAUX: readonly string[] = ["left", "center", "right"];
const VERTICAUX: readonly string[] = ["top", "middle", "bottom"];
const DENSITES: readonly string[] = ["compact", "normal", "confort"];

function estObjet(valeur: unknown): valeur is Record<string, unknown> {
  return typeof valeur === "object" && valeur !== null && !Array.isArray(valeur);
}

function normaliserReglage(valeur: unknown): ReglageCellule {
  if (!estObjet(valeur)) return {};
  const reglage: ReglageCellule = {};
  if (typeof valeur.h === "string" && HORIZONTAUX.includes(valeur.h)) reglage.h = valeur.h as AlignementHorizontal;
  if (typeof valeur.v === "string" && VERTICAUX.includes(valeur.v)) reglage.v = valeur.v as AlignementVertical;
  if (typeof valeur.pad === "string" && DENSITES.includes(valeur.pad)) reglage.pad = valeur.pad as Densite;
  return reglage;
}

function normaliserReglages(valeur: unknown): Record<string, ReglageCellule> {
  const reglages: Record<string, ReglageCellule> = {};
  if (!estObjet(valeur)) return reglages;
  for (const [cle, brut] of Object.entries(valeur)) {
    const reglage = normaliserReglage(brut);
    if (Object.keys(reglage).length > 0) reglages[cle] = reglage;
  }
  return reglages;
}

export function preferencesParDefaut(): PreferencesTableau {
  return { densiteGlobale: "normal", colonnes: {}, cellules: {} };
}

export function normaliserPreferences(valeur: unknown): PreferencesTableau {
  if (!estObjet(valeur)) return preferencesParDefaut();
  const densite = valeur.densiteGlobale;
  return {
    densiteGlobale: typeof densite === "string" && DENSITES.includes(densite) ? (densite as Densite) : "normal",
    colonnes: normaliserReglages(valeur.colonnes),
    cellules: normaliserReglages(valeur.cellules),
  };
}

function magasinParDefaut(): MagasinPreferences | undefined {
  try {
    return globalThis.localStorage ?? undefined;
  } catch {
    // Storage access can itself be refused (privacy settings).
    return undefined;
  }
}

function lireCarte(magasin: MagasinPreferences | undefined): Record<string, unknown> {
  try {
    const texte = magasin?.getItem(CLE_PREFERENCES_TABLEAU);
    const carte: unknown = texte ? JSON.parse(texte) : null;
    return estObjet(carte) ? carte : {};
  } catch {
    return {};
  }
}

export function lirePreferencesTableau(
  moduleId: string,
  magasin: MagasinPreferences | undefined = magasinParDefaut(),
): PreferencesTableau {
  return normaliserPreferences(lireCarte(magasin)[moduleId]);
}

export function enregistrerPreferencesTableau(
  moduleId: string,
  preferences: unknown,
  magasin: MagasinPreferences | undefined = magasinParDefaut(),
): PreferencesTableau {
  const normalisees = normaliserPreferences(preferences);
  const carte = { ...lireCarte(magasin), [moduleId]: normalisees };
  try {
    magasin?.setItem(CLE_PREFERENCES_TABLEAU, JSON.stringify(carte));
  } catch {
    // A full or refused store only loses the layout; the table still shows.
  }
  return normalisees;
}

export function reinitialiserPreferences(
  moduleId: string,
  magasin: MagasinPreferences | undefined = magasinParDefaut(),
): PreferencesTableau {
  return enregistrerPreferencesTableau(moduleId, preferencesParDefaut(), magasin);
}

export function cleCellule(rowId: string, fieldKey: string): string {
  return `${rowId}::${fieldKey}`;
}

export function reglerCellule(
  preferences: PreferencesTableau,
  rowId: string,
  fieldKey: string,
  reglage: ReglageCellule,
): PreferencesTableau {
  const cle = cleCellule(rowId, fieldKey);
  return normaliserPreferences({
    ...preferences,
    cellules: { ...preferences.cellules, [cle]: { ...preferences.cellules[cle], ...reglage } },
  });
}

export function reglerColonne(
  preferences: PreferencesTableau,
  fieldKey: string,
  reglage: ReglageCellule,
): PreferencesTableau {
  return normaliserPreferences({
    ...preferences,
    colonnes: { ...preferences.colonnes, [fieldKey]: { ...preferences.colonnes[fieldKey], ...reglage } },
  });
}

export function reglerDensite(preferences: PreferencesTableau, densite: Densite): PreferencesTableau {
  return normaliserPreferences({ ...preferences, densiteGlobale: densite });
}

export function nombreReglages(preferences: PreferencesTableau): number {
  return (
    Object.keys(preferences.cellules).length +
    Object.keys(preferences.colonnes).length +
    (preferences.densiteGlobale === "normal" ? 0 : 1)
  );
}

const MOTS_CALCULE_NUMERIQUE = [
  "total",
  "reste",
  "valeur",
  "montant",
  "cout",
  "recette",
  "solde",
  "net",
  "brut",
  "prix",
  "part",
  "ecart",
  "arriere",
  "avance",
  "moyenne",
  "note",
  "taux",
  "qte",
  "quantite",
  "nb",
  "nombre",
];
const MOTS_CHAMP_NUMERIQUE = [
  "montant",
  "prix",
  "total",
  "reste",
  "solde",
  "tarif",
  "cout",
  "recette",
  "salaire",
  "frais",
  "ecolage",
  "acompte",
  "versement",
  "qte",
  "quantite",
  "moyenne",
];
const DEBUT_CODE = /^(code|ref|reference|numero|num|matricule|immatriculation|prefixe|identifiant)/i;
const MOT_ID = /^id(\W|$)/i;
const MOTS_CENTRES = ["date", "statut", "etat"];

function contientUn(cle: string, mots: readonly string[]): boolean {
  const minuscule = cle.toLowerCase();
  return mots.some((mot) => minuscule.includes(mot));
}

/** Default horizontal alignment: numbers right, dates, statuses and codes centred, text left. */
export function alignementParDefaut(cle: string, type: string): AlignementHorizontal {
  const genre = type.toLowerCase();
  const numerique =
    genre === "montant" || genre === "decimal" || genre === "entier"
      ? true
      : genre === "calcule"
        ? contientUn(cle, MOTS_CALCULE_NUMERIQUE)
        : contientUn(cle, MOTS_CHAMP_NUMERIQUE);
  if (numerique) return "right";
  const nette = cle.trim();
  if (
    genre === "date" ||
    genre === "statut" ||
    DEBUT_CODE.test(nette) ||
    MOT_ID.test(nette) ||
    contientUn(cle, MOTS_CENTRES)
  ) {
    return "center";
  }
  return "left";
}

/** Effective settings of one cell: the cell, else its column, else the defaults. */
export function reglageCellule(
  preferences: PreferencesTableau,
  rowId: string,
  fieldKey: string,
  fieldType: string,
): Required<ReglageCellule> {
  const cellule = preferences.cellules[cleCellule(rowId, fieldKey)] ?? {};
  const colonne = preferences.colonnes[fieldKey] ?? {};
  return {
    h: cellule.h ?? colonne.h ?? alignementParDefaut(fieldKey, fieldType),
    v: cellule.v ?? colonne.v ?? "middle",
    pad: cellule.pad ?? colonne.pad ?? preferences.densiteGlobale ?? "normal",
  };
}
