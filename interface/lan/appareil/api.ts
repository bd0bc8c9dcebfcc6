// The LAN server's routes as a secondary device calls them, on the page's own origin,
// and how their answers are read. Network failures never throw: they are answers too.
import { corpsMutation, type MutationWifi } from "./mutation";

export type Recuperer = typeof fetch;

export interface ReponseLecture {
  ok: boolean;
  revoque?: boolean;
  erreur?: string;
  /** The server confirmed the copy read last: nothing to parse, adopt or redraw. */
  inchange?: boolean;
  compte?: Record<string, unknown>;
  structure?: unknown;
  tables?: unknown;
  /** In place of `tables`: what changed since the cursor the read named. */
  changements?: unknown;
  /** Names the state read, for the next read to ask what changed since. */
  curseur?: string;
  tombstones?: unknown;
  revision?: number;
}

export interface ReponseEcriture {
  ok: boolean;
  revoque?: boolean;
  horsLigne?: boolean;
  conflit?: boolean;
  idempotent?: boolean;
  erreur?: string;
  record?: Record<string, unknown>;
  current?: Record<string, unknown>;
  /** A 409 for a record deleted on the principal: there is no current record. */
  supprime?: boolean;
  revision?: number;
}

export const ERREUR_RESEAU_LECTURE = "Réseau Wi-Fi temporairement inaccessible.";
export const ERREUR_HORS_LIGNE = "Hors ligne : opération mise en attente de synchronisation.";

async function corpsJson(reponse: Response): Promise<Record<string, unknown>> {
  try {
    const lu: unknown = await reponse.json();
    return typeof lu === "object" && lu !== null ? (lu as Record<string, unknown>) : {};
  } catch {
    return {};
  }
}

function erreurDe(corps: Record<string, unknown>, defaut: string): string {
  return typeof corps.erreur === "string" && corps.erreur !== "" ? corps.erreur : defaut;
}

const bearer = (token: string) => ({ Authorization: `Bearer ${token}` });

export class ApiWifi {
  // The page's fetch, called on the global object (a detached fetch throws in browsers).
  constructor(private readonly recuperer: Recuperer = (...a) => globalThis.fetch(...a)) {}

  /**
   * The snapshot, read through the browser's cache in revalidating mode: the server
   * answers 304 while nothing changed and the browser hands back the copy it just
   * confirmed, which `inchange` reports so that it is neither parsed nor redrawn again.
   * With the `curseur` of the last read, the server answers only what changed since,
   * unless it can no longer tell (then the whole snapshot).
   */
  async lireSnapshotWifi(
    token: string,
    etiquetteConnue: string | null,
    curseur: string | null = null,
  ): Promise<ReponseLecture & { etiquette?: string }> {
    let reponse: Response;
    const adresse = curseur ? `/api/wifi/snapshot?depuis=${encodeURIComponent(curseur)}` : "/api/wifi/snapshot";
    try {
      reponse = await this.recuperer(adresse, {
        headers: { ...bearer(token), Accept: "application/json" },
        cache: "no-cache",
      });
    } catch {
      return { ok: false, erreur: ERREUR_RESEAU_LECTURE };
    }
    if (reponse.status === 401 || reponse.status === 403) {
      const corps = await corpsJson(reponse);
      return { ok: false, revoque: true, erreur: erreurDe(corps, "Session expirée ou révoquée par le Propriétaire.") };
    }
    const etiquette = reponse.headers.get("ETag");
    if (reponse.ok && etiquette !== null && etiquette === etiquetteConnue) {
      void reponse.body?.cancel();
      return { ok: true, inchange: true, etiquette };
    }
    return { ...((await corpsJson(reponse)) as unknown as ReponseLecture), etiquette: etiquette ?? undefined };
  }

  async posterMutation(token: string, mutation: MutationWifi, force: boolean): Promise<ReponseEcriture> {
    let reponse: Response;
    try {
      reponse = await this.recuperer("/api/wifi/mutate", {
        method: "POST",
        headers: { ...bearer(token), "Content-Type": "application/json" },
        body: corpsMutation(mutation, force),
      });
    } catch {
      return { ok: false, horsLigne: true, erreur: ERREUR_HORS_LIGNE };
    }
    const corps = await corpsJson(reponse);
    switch (reponse.status) {
      case 401:
        return { ok: false, revoque: true, erreur: erreurDe(corps, "Session révoquée ou expirée.") };
      case 403:
        return { ok: false, erreur: erreurDe(corps, "Action refusée pour votre rôle.") };
      case 409:
        return {
          ok: false,
          conflit: true,
          current: corps.current as Record<string, unknown> | undefined,
          supprime: corps.supprime === true,
          revision: corps.revision as number | undefined,
          erreur: erreurDe(corps, "Conflit de version."),
        };
      default:
        return corps as unknown as ReponseEcriture;
    }
  }

  /** Forgetting the token is the caller's; the server is told when it can be reached. */
  async deconnecterWifi(token: string): Promise<void> {
    try {
      await this.recuperer("/api/wifi/logout", { method: "POST", headers: bearer(token) });
    } catch {
      // Signed out here all the same; the session lapses on the server.
    }
  }
}
