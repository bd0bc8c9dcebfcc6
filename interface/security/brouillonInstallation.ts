/** The set-up screen's draft in the preference store; the PIN is never part of it. */
export const CLE_BROUILLON_INSTALLATION = "zivaro-assistant-draft-v1";

export interface BrouillonInstallation {
  etape: 1 | 2;
  identifiant: string;
  nomOrganisme: string;
  paysCode: string;
  villeSignature: string;
  signataireNom: string;
  signataireFonction: string;
}

export function brouillonInitial(): BrouillonInstallation {
  return {
    etape: 1,
    identifiant: "proprietaire",
    nomOrganisme: "",
    paysCode: "CG",
    villeSignature: "Brazzaville",
    signataireNom: "",
    signataireFonction: "Le Directeur",
  };
}

const TEXTES = [
  "identifiant",
  "nomOrganisme",
  "paysCode",
  "villeSignature",
  "signataireNom",
  "signataireFonction",
] as const;

/** The stored draft over the initial entries, each taken only with its expected type. */
export function analyserBrouillon(json: string | null): BrouillonInstallation {
  const brouillon = brouillonInitial();
  let stocke: unknown;
  try {
    stocke = json === null ? null : JSON.parse(json);
  } catch {
    return brouillon;
  }
  if (typeof stocke !== "object" || stocke === null) return brouillon;
  const valeurs = stocke as Record<string, unknown>;
  if (typeof valeurs.etape === "number") brouillon.etape = valeurs.etape === 2 ? 2 : 1;
  for (const cle of TEXTES) {
    const v = valeurs[cle];
    if (typeof v === "string") brouillon[cle] = v;
  }
  return brouillon;
}

export function lireBrouillonInstallation(): BrouillonInstallation {
  try {
    return analyserBrouillon(localStorage.getItem(CLE_BROUILLON_INSTALLATION));
  } catch {
    return brouillonInitial();
  }
}

/** Writes only the draft's own fields, so nothing else typed on the screen can slip in. */
export function ecrireBrouillonInstallation(brouillon: BrouillonInstallation): void {
  const { etape, identifiant, nomOrganisme, paysCode, villeSignature, signataireNom, signataireFonction } = brouillon;
  try {
    localStorage.setItem(
      CLE_BROUILLON_INSTALLATION,
      JSON.stringify({ etape, identifiant, nomOrganisme, paysCode, villeSignature, signataireNom, signataireFonction }),
    );
  } catch {
    // A full or disabled store only loses the draft.
  }
}

export function effacerBrouillonInstallation(): void {
  try {
    localStorage.removeItem(CLE_BROUILLON_INSTALLATION);
  } catch {
    // Nothing to clean up then.
  }
}
