import { describe, expect, it } from "vitest";
import { detecterAppareilSecondaire, libelleAppareil, type Contexte } from "./detection";

type Reponse = { status: number; type?: string; corps?: unknown } | "reseau";

function contexte(adresse: string, reponse: Reponse, options: Partial<Contexte> = {}): Contexte {
  const url = new URL(adresse, "http://192.168.1.20:47820");
  return {
    adresse: { pathname: url.pathname, search: url.search },
    dansHote: false,
    marqueur: true,
    recuperer: (async () => {
      if (reponse === "reseau") throw new TypeError("Failed to fetch");
      return new Response(JSON.stringify(reponse.corps ?? {}), {
        status: reponse.status,
        headers: { "Content-Type": reponse.type ?? "application/json" },
      });
    }) as typeof fetch,
    ...options,
  };
}

const PRINCIPAL = {
  status: 200,
  corps: { mode_principal: true, app_nom: "ZIVARO Orbelle Pro", structure_nom: "Kodjo Dev" },
};

describe("detecterAppareilSecondaire", () => {
  it.each<[string, string, Reponse, Partial<Contexte>, boolean, string]>([
    ["page du serveur LAN", "/", PRINCIPAL, {}, true, ""],
    ["lien d'invitation, serveur muet", "/rejoindre-equipe?invite= 042917 ", "reseau", {}, true, "042917"],
    ["lien d'invitation, statut 502", "/rejoindre-equipe", { status: 502 }, {}, true, ""],
    ["page du serveur répondant autre chose que du JSON", "/", { status: 200, type: "text/html" }, {}, false, ""],
    ["fenêtre de bureau sans invitation", "/", PRINCIPAL, { dansHote: true }, false, ""],
    ["page sans marqueur ni invitation", "/", PRINCIPAL, { marqueur: false }, false, ""],
    ["page du serveur, réponse sans mode principal", "/", { status: 200, corps: {} }, {}, false, ""],
  ])("%s", async (_cas, adresse, reponse, options, secondaire, code) => {
    const info = await detecterAppareilSecondaire(contexte(adresse, reponse, options));
    expect(info).toMatchObject({ estSecondaire: secondaire, inviteParam: code });
  });

  it("retient le nom de la structure du maître", async () => {
    expect((await detecterAppareilSecondaire(contexte("/", PRINCIPAL))).structure_nom).toBe("Kodjo Dev");
  });
});

describe("libelleAppareil", () => {
  it.each([
    ["Mozilla/5.0 (Linux; Android 13; TECNO)", "Téléphone / Tablette Android"],
    ["Mozilla/5.0 (iPhone; CPU iPhone OS 17_0 like Mac OS X)", "iPhone / iPad"],
    ["Mozilla/5.0 (Windows NT 10.0; Win64; x64)", "Ordinateur Windows"],
    ["Mozilla/5.0 (Macintosh; Intel Mac OS X 14_0)", "Ordinateur Mac"],
    ["Mozilla/5.0 (X11; Linux x86_64)", "Navigateur collaborateur"],
  ])("%s", (agent, libelle) => expect(libelleAppareil(agent)).toBe(libelle));
});
