/** The invitation record: drawing its code, building its link, and its validity test. */
export interface Invitation {
  code: string;
  collaborateur_id: string;
  identifiant: string;
  nom_complet: string;
  telephone_whatsapp: string;
  lien_local: string;
  cree_le: string;
  expire_le: string;
  expire_le_ms: number;
  /** "active", "consommee", "annulee"; the LAN server also writes "reservee" and "expiree". */
  statut: string;
}

/** Who an invitation is for: the collaborator account's fields it copies. */
export interface Invite {
  id: string;
  identifiant: string;
  nom_complet: string;
  telephone_whatsapp?: string;
}

export const DUREE_INVITATION_MS = 15 * 60 * 1000;

/** Statuses whose code a phone may still present: a new code must differ from theirs. */
const STATUTS_EN_COURS = new Set(["active", "reservee"]);

/** A 32-bit unsigned integer from the platform's cryptographic source. */
export function entierAleatoire(): number {
  return crypto.getRandomValues(new Uint32Array(1))[0]!;
}

/** Six digits, leading zeros kept. */
export function codeDepuisEntier(entier: number): string {
  return String(entier % 1000000).padStart(6, "0");
}

/** The join link on the given base address (its trailing slashes removed). */
export function lienInvitation(adresseBase: string, code: string): string {
  return adresseBase.replace(/\/+$/, "") + "/rejoindre-equipe?invite=" + code;
}

export interface OptionsInvitation {
  /** Invitations already stored: the code is drawn again while it equals a pending one's. */
  invitations?: readonly Invitation[];
  maintenant?: number;
  tirer?: () => number;
}

export function creerInvitation(invite: Invite, adresseBase: string, options: OptionsInvitation = {}): Invitation {
  const { invitations = [], maintenant = Date.now(), tirer = entierAleatoire } = options;
  const pris = new Set(invitations.filter((i) => STATUTS_EN_COURS.has(i.statut)).map((i) => i.code));
  let code = codeDepuisEntier(tirer());
  while (pris.has(code)) code = codeDepuisEntier(tirer());
  const expire = maintenant + DUREE_INVITATION_MS;
  return {
    code,
    collaborateur_id: invite.id,
    identifiant: invite.identifiant,
    nom_complet: invite.nom_complet,
    telephone_whatsapp: invite.telephone_whatsapp ?? "",
    lien_local: lienInvitation(adresseBase, code),
    cree_le: new Date(maintenant).toISOString(),
    expire_le: new Date(expire).toISOString(),
    expire_le_ms: expire,
    statut: "active",
  };
}

export type VerificationInvitation = { valide: true } | { valide: false; raison: string };

export const RAISON_ANNULEE = "Cette invitation a été annulée.";
export const RAISON_CONSOMMEE = "Cette invitation a déjà été utilisée.";
export const RAISON_EXPIREE = "Cette invitation de 15 minutes a expiré. Demandez-en une nouvelle au propriétaire.";
export const RAISON_CODE_INCORRECT = "Code d'invitation incorrect.";

/** The first test that applies answers; the exact expiry instant is still valid, an unreadable one is not. */
export function verifierInvitation(
  invitation: Invitation,
  code: string,
  maintenant: number = Date.now(),
): VerificationInvitation {
  if (invitation.statut === "annulee") return { valide: false, raison: RAISON_ANNULEE };
  if (invitation.statut === "consommee") return { valide: false, raison: RAISON_CONSOMMEE };
  const expiration = Date.parse(invitation.expire_le);
  if (!(maintenant <= expiration)) return { valide: false, raison: RAISON_EXPIREE };
  if (invitation.code !== code.trim()) return { valide: false, raison: RAISON_CODE_INCORRECT };
  return { valide: true };
}
