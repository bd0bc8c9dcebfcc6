// Whether this page is a collaborator's device, loaded from the principal's LAN server,
// rather than the principal's own window. Decided once at start.
import type { Recuperer } from "./api";

export interface InformationLan {
  estSecondaire: boolean;
  /** The invitation code of the address, "" when none. */
  inviteParam: string;
  app_nom?: string;
  app_version?: string;
  structure_nom?: string;
  revision?: number;
}

export interface Adresse {
  pathname: string;
  search: string;
}

export interface Contexte {
  adresse: Adresse;
  /** The page runs in the desktop host or the Android container. */
  dansHote: boolean;
  /** The LAN server marks the pages it serves. */
  marqueur: boolean;
  recuperer: Recuperer;
}

function contexteDeLaPage(): Contexte {
  const w = globalThis as unknown as { __ZIVARO_HOTE__?: unknown; ZivaroNative?: unknown };
  return {
    adresse: globalThis.location,
    dansHote: w.__ZIVARO_HOTE__ !== undefined || w.ZivaroNative !== undefined,
    marqueur: document.querySelector('meta[name="zivaro-wifi-host"]') !== null,
    recuperer: (...a) => globalThis.fetch(...a),
  };
}

export async function detecterAppareilSecondaire(contexte: Contexte = contexteDeLaPage()): Promise<InformationLan> {
  const inviteParam = (new URLSearchParams(contexte.adresse.search).get("invite") ?? "").trim();
  const cheminRejoindre = contexte.adresse.pathname.includes("/rejoindre-equipe");
  const invite = cheminRejoindre || inviteParam !== "";
  const selonAdresse: InformationLan = { estSecondaire: invite, inviteParam };
  if (contexte.dansHote && !invite) return { estSecondaire: false, inviteParam };
  if (!contexte.marqueur && !invite) return { estSecondaire: false, inviteParam };
  try {
    const reponse = await contexte.recuperer("/api/wifi/info", {
      headers: { Accept: "application/json" },
      cache: "no-store",
    });
    if (!reponse.ok) return selonAdresse;
    if (!(reponse.headers.get("Content-Type") ?? "").includes("application/json")) {
      return { estSecondaire: false, inviteParam };
    }
    const corps = (await reponse.json()) as Record<string, unknown>;
    if (corps?.mode_principal !== true) return selonAdresse;
    return {
      estSecondaire: true,
      inviteParam,
      app_nom: String(corps.app_nom ?? ""),
      app_version: String(corps.app_version ?? ""),
      structure_nom: String(corps.structure_nom ?? ""),
      revision: Number(corps.revision ?? 0),
    };
  } catch {
    return selonAdresse;
  }
}

/** The device's name in the owner's list, from the browser's user-agent text. */
export function libelleAppareil(agent: string): string {
  if (/android/i.test(agent)) return "Téléphone / Tablette Android";
  if (/iphone|ipad|ios/i.test(agent)) return "iPhone / iPad";
  if (/windows/i.test(agent)) return "Ordinateur Windows";
  if (/mac/i.test(agent)) return "Ordinateur Mac";
  return "Navigateur collaborateur";
}
