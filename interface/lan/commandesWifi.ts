// The six LAN server commands as the interface calls them: through the desktop host's
// bridge, else the Android container's object, else the answers of a page without a host.
import { texteErreur } from "../core/erreurs";
import { hoteBureau, hoteMobile, type InvokeHote, type ZivaroNative } from "../hote";
import { etatLanParDefaut, lireEtatLan, PORT_WIFI_PAR_DEFAUT, type EtatLan } from "./etatLan";

export interface ResultatPublication {
  ok: boolean;
  revision: number;
}

/** What one pull hands over; members the server left out read as absent. */
export interface ResultatTirage {
  mutations: unknown[];
  comptes_maj?: unknown;
  invitations_maj?: unknown;
  sessions?: unknown;
  revision?: unknown;
}

function texteJsonLu(valeur: unknown): unknown {
  return typeof valeur === "string" ? JSON.parse(valeur) : valeur;
}

/** The Android methods that answer a text give it as the `json` member of their answer. */
function reponseAndroid(reponse: unknown): unknown {
  const lue = texteJsonLu(reponse);
  return texteJsonLu(typeof lue === "object" && lue !== null ? (lue as { json?: unknown }).json : undefined);
}

interface Routes {
  bureau?: InvokeHote;
  mobile?: ZivaroNative;
}

function routes(): Routes {
  return { bureau: hoteBureau(), mobile: hoteMobile() };
}

/** Whether a host able to run the LAN server is present. */
export function serveurWifiDisponible(): boolean {
  const { bureau, mobile } = routes();
  return bureau !== undefined || typeof mobile?.startWifiServer === "function";
}

/**
 * Whether the host takes a publication of changes (`changements` without `tables`): the
 * desktop host does; the Android container's server is handed the whole copy each time.
 */
export function publicationsPartielles(): boolean {
  return routes().bureau !== undefined;
}

type MethodeTexte = "startWifiServer" | "wifiServerStatus" | "updateWifiSnapshot" | "pullWifiMutations";

/** Desktop bridge, else the container's method when it has it, else the answer without a host. */
async function appeler(
  commande: string,
  args: Record<string, unknown>,
  android: [MethodeTexte, ...unknown[]],
  sansHote: () => unknown,
): Promise<unknown> {
  const { bureau, mobile } = routes();
  if (bureau) return texteJsonLu(await bureau(commande, args));
  const [methode, ...argsAndroid] = android;
  if (mobile && typeof mobile[methode] === "function") {
    try {
      return reponseAndroid(await (mobile[methode] as (...a: unknown[]) => unknown)(...argsAndroid));
    } catch (e) {
      throw new Error(texteErreur(e));
    }
  }
  return sansHote();
}

export async function demarrerServeurWifi(snapshot: string, port = PORT_WIFI_PAR_DEFAUT): Promise<EtatLan> {
  const lu = await appeler(
    "demarrer_serveur_wifi",
    { port, snapshotJson: snapshot },
    ["startWifiServer", port, snapshot],
    () => ({ ...etatLanParDefaut(), url_base: globalThis.location?.origin ?? "" }),
  );
  return lireEtatLan(lu);
}

export async function arreterServeurWifi(): Promise<unknown> {
  const { bureau, mobile } = routes();
  if (bureau) {
    await bureau("arreter_serveur_wifi", {});
    return { ok: true };
  }
  if (mobile?.stopWifiServer) return mobile.stopWifiServer();
  return { ok: true };
}

/** Any failure reads as the stopped server. */
export async function etatServeurWifi(): Promise<EtatLan> {
  try {
    return lireEtatLan(await appeler("etat_serveur_wifi", {}, ["wifiServerStatus"], () => etatLanParDefaut()));
  } catch {
    return etatLanParDefaut();
  }
}

export async function publierSnapshot(snapshot: string): Promise<ResultatPublication> {
  const lu = (await appeler("maj_snapshot_wifi", { snapshotJson: snapshot }, ["updateWifiSnapshot", snapshot], () => ({
    ok: false,
    revision: 0,
  }))) as Partial<ResultatPublication> | undefined;
  return { ok: lu?.ok === true, revision: Number(lu?.revision ?? 0) };
}

export async function tirerMutations(): Promise<ResultatTirage> {
  const lu = (await appeler("tirer_mutations_wifi", {}, ["pullWifiMutations"], () => ({
    mutations: [],
    sessions: [],
    revision: 0,
  }))) as Partial<ResultatTirage> | undefined;
  return { ...lu, mutations: Array.isArray(lu?.mutations) ? lu.mutations : [] };
}

export async function revoquerSessionWifi(token: string): Promise<unknown> {
  const { bureau, mobile } = routes();
  if (bureau) {
    await bureau("revoquer_session_wifi", { token });
    return { ok: true };
  }
  if (mobile?.revokeWifiSession) return mobile.revokeWifiSession(token);
  return { ok: true };
}
