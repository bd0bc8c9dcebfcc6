import { afterEach, describe, expect, it } from "vitest";
import { etatLanParDefaut } from "./etatLan";
import {
  demarrerServeurWifi,
  etatServeurWifi,
  publicationsPartielles,
  publierSnapshot,
  serveurWifiDisponible,
  tirerMutations,
} from "./commandesWifi";

const monde = globalThis as Record<string, unknown>;
afterEach(() => {
  delete monde.__ZIVARO_HOTE__;
  delete monde.ZivaroNative;
});

const STATUT = {
  actif: true,
  ip: "10.0.0.5",
  port: 47821,
  url_base: "http://10.0.0.5:47821",
  sessions: [],
  revision: 3,
};

describe("routes des commandes du serveur Wi-Fi", () => {
  it("bureau : la commande et ses arguments, le texte rendu est lu", async () => {
    const appels: unknown[] = [];
    monde.__ZIVARO_HOTE__ = {
      invoke: async (cmd: string, args: unknown) => {
        appels.push([cmd, args]);
        return cmd === "tirer_mutations_wifi"
          ? '{"mutations":[{"type":"delete"}],"revision":4}'
          : JSON.stringify(STATUT);
      },
    };
    expect(serveurWifiDisponible()).toBe(true);
    expect(publicationsPartielles()).toBe(true);
    expect(await demarrerServeurWifi("{}")).toEqual(STATUT);
    expect(await tirerMutations()).toEqual({ mutations: [{ type: "delete" }], revision: 4 });
    expect(appels[0]).toEqual(["demarrer_serveur_wifi", { port: 47820, snapshotJson: "{}" }]);
  });

  it("bureau : l'erreur de l'hôte parvient telle quelle, sauf pour la lecture d'état", async () => {
    monde.__ZIVARO_HOTE__ = {
      invoke: async () => {
        throw new Error("Snapshot JSON invalide : fin inattendue");
      },
    };
    await expect(publierSnapshot("{")).rejects.toThrow("Snapshot JSON invalide : fin inattendue");
    expect(await etatServeurWifi()).toEqual(etatLanParDefaut());
  });

  it("Android : le texte est le membre json de la réponse", async () => {
    monde.ZivaroNative = {
      startWifiServer: (port: number) => JSON.stringify({ json: JSON.stringify({ ...STATUT, port }) }),
      pullWifiMutations: () => ({ json: '{"mutations":[],"revision":9}' }),
    };
    expect((await demarrerServeurWifi("{}", 47900)).port).toBe(47900);
    // Its server is not known to take changes: it is handed the whole copy.
    expect(publicationsPartielles()).toBe(false);
    expect((await tirerMutations()).revision).toBe(9);
  });

  it("sans hôte : les réponses convenues", async () => {
    expect(serveurWifiDisponible()).toBe(false);
    expect(await publierSnapshot("{}")).toEqual({ ok: false, revision: 0 });
    expect(await tirerMutations()).toEqual({ mutations: [], sessions: [], revision: 0 });
    expect(await etatServeurWifi()).toEqual(etatLanParDefaut());
  });
});
