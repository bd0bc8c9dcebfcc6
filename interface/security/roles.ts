/** Roles and the rights they give: pure functions of the role text. */
export type Role = "proprietaire" | "gestionnaire" | "operateur" | "lecteur";

export interface Droits {
  peutEcrire: boolean;
  peutSupprimer: boolean;
  peutGererEquipe: boolean;
  peutGererParametres: boolean;
  peutVoirAudit: boolean;
}

const DROITS: Record<Role, Droits> = {
  proprietaire: {
    peutEcrire: true,
    peutSupprimer: true,
    peutGererEquipe: true,
    peutGererParametres: true,
    peutVoirAudit: true,
  },
  gestionnaire: {
    peutEcrire: true,
    peutSupprimer: true,
    peutGererEquipe: false,
    peutGererParametres: false,
    peutVoirAudit: true,
  },
  operateur: {
    peutEcrire: true,
    peutSupprimer: false,
    peutGererEquipe: false,
    peutGererParametres: false,
    peutVoirAudit: false,
  },
  lecteur: {
    peutEcrire: false,
    peutSupprimer: false,
    peutGererEquipe: false,
    peutGererParametres: false,
    peutVoirAudit: false,
  },
};

const LIBELLES: Record<Role, string> = {
  proprietaire: "Propriétaire",
  gestionnaire: "Gestionnaire",
  operateur: "Opérateur",
  lecteur: "Lecteur",
};

/** The role as one of the four values; anything else (case, spaces included) reads as "lecteur". */
export function roleConnu(role: unknown): Role {
  return typeof role === "string" && Object.hasOwn(DROITS, role) ? (role as Role) : "lecteur";
}

export function droitsDuRole(role: unknown): Droits {
  return { ...DROITS[roleConnu(role)] };
}

export function libelleRole(role: unknown): string {
  return LIBELLES[roleConnu(role)];
}
