// The LAN server's status as the principal keeps it: replaced by each status text
// and refreshed by each pull.
import { estObjet } from "../core/stockage/types";

/** A signed-in device, as the server lists it. */
export interface SessionWifi {
  token: string;
  compte_id?: string;
  identifiant?: string;
  nom_complet?: string;
  role?: string;
  device_label?: string;
  derniere_activite_ms?: number;
  expire_le_ms?: number;
}

export interface EtatLan {
  actif: boolean;
  ip: string;
  port: number;
  url_base: string;
  sessions: SessionWifi[];
  revision: number;
}

export const PORT_WIFI_PAR_DEFAUT = 47820;

/** The stopped server: before the first status read, after a stop, after a failed read. */
export function etatLanParDefaut(): EtatLan {
  return { actif: false, ip: "127.0.0.1", port: PORT_WIFI_PAR_DEFAUT, url_base: "", sessions: [], revision: 0 };
}

/** Sessions of a status or pull; an element without a token cannot be revoked and is left out. */
export function lireSessions(valeur: unknown): SessionWifi[] | undefined {
  if (!Array.isArray(valeur)) return undefined;
  return valeur.filter((s): s is SessionWifi => estObjet(s) && typeof s.token === "string" && s.token !== "");
}

/** A status object read member by member over the default status. */
export function lireEtatLan(valeur: unknown): EtatLan {
  const etat = etatLanParDefaut();
  if (!estObjet(valeur)) return etat;
  if (typeof valeur.actif === "boolean") etat.actif = valeur.actif;
  if (typeof valeur.ip === "string") etat.ip = valeur.ip;
  if (Number.isInteger(valeur.port)) etat.port = valeur.port as number;
  if (typeof valeur.url_base === "string") etat.url_base = valeur.url_base;
  etat.sessions = lireSessions(valeur.sessions) ?? [];
  if (Number.isInteger(valeur.revision)) etat.revision = valeur.revision as number;
  return etat;
}
