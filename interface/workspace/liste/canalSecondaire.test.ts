import { describe, expect, it } from "vitest";
import { moduleParId } from "../../core/catalogue";
import type { Fiche } from "../../core/stockage";
import { canalSecondaire, type EnvoiLan, type ResultatEnvoiLan } from "./canalSecondaire";

function envoi(reponse: (id: string) => ResultatEnvoiLan = () => ({ ok: true })) {
  const journal: string[] = [];
  const e: EnvoiLan = {
    lire: () => [{ id: "p1", reference: "PRJ-2026-0001" }],
    envoyer: async (c, options) => {
      journal.push(`${c.type}:${String(c.record.id)}:${options?.rafraichir === false ? "sans" : "avec"}`);
      return reponse(String(c.record.id));
    },
    rafraichir: async () => {
      journal.push("lecture");
    },
  };
  return { e, journal };
}

const projets = moduleParId("projets");

describe("canal d'un appareil secondaire", () => {
  it("une table inchangée depuis la lecture précédente rend les mêmes lignes ; une table changée, les nouvelles", async () => {
    let table: Record<string, unknown>[] = [{ id: "p1" }, { id: "f1", est_formation: true }];
    const canal = canalSecondaire({ ...envoi().e, lire: () => table });
    const premieres = await canal.lire(projets);
    expect(premieres.map((f) => f.id)).toEqual(["p1"]);
    expect(await canal.lire(projets)).toBe(premieres);
    table = [...table, { id: "p2" }];
    expect((await canal.lire(projets)).map((f) => f.id)).toEqual(["p1", "p2"]);
  });

  it("une suppression groupée n'est suivie que d'une lecture du snapshot", async () => {
    const { e, journal } = envoi();
    expect(await canalSecondaire(e).supprimer(projets, ["a", "b", "c"])).toEqual({ supprimes: ["a", "b", "c"] });
    expect(journal).toEqual(["delete:a:sans", "delete:b:sans", "delete:c:sans", "lecture"]);
  });

  it("s'arrête au premier refus et dit lequel", async () => {
    const { e } = envoi((id) =>
      id === "b"
        ? { ok: false, message: "Rôle Opérateur : suppression réservée au Gestionnaire ou au Propriétaire." }
        : { ok: true },
    );
    expect(await canalSecondaire(e).supprimer(projets, ["a", "b", "c"])).toEqual({
      supprimes: ["a"],
      refus: "Rôle Opérateur : suppression réservée au Gestionnaire ou au Propriétaire.",
    });
  });

  it("une modification part avec sa version de base et une opération nouvelle ; un conflit abandonne le formulaire", async () => {
    let envoye: Record<string, unknown> = {};
    const e: EnvoiLan = {
      lire: () => [],
      envoyer: async (c) => {
        envoye = c.record;
        return {
          ok: false,
          conflit: true,
          message: "Conflit de version détecté (HTTP 409) : choisissez la version à conserver.",
        };
      },
      rafraichir: async () => undefined,
    };
    const fiche = { id: "p1", op_uuid: "ancienne", titre: "Site" } as unknown as Fiche;
    const r = await canalSecondaire(e).enregistrer(projets, fiche, 3);
    expect(r).toEqual({ ok: false, conflit: true, message: expect.stringContaining("HTTP 409") });
    expect(envoye).toMatchObject({ id: "p1", base_version: 3, version_enregistrement: 4, est_formation: false });
    expect(envoye.op_uuid).not.toBe("ancienne");
  });

  it("un import envoie chaque ligne sans relire, ne compte pas les refus, puis lit le snapshot une fois", async () => {
    const journal: string[] = [];
    const numeros: unknown[] = [];
    const e: EnvoiLan = {
      lire: () => [{ id: "p1", numero_projet: "PRJ-2026-0001" }],
      envoyer: async (c, options) => {
        journal.push(`${c.type}:${options?.rafraichir === false ? "sans" : "avec"}`);
        numeros.push(c.record.numero_projet);
        return numeros.length === 2 ? { ok: false, message: "Refusée." } : { ok: true };
      },
      rafraichir: async () => {
        journal.push("lecture");
      },
    };
    const lignes = [1, 2, 3].map((n) => ({ numero_projet: "PRJ-2026-0001", nom_client: `C${n}` }) as unknown as Fiche);
    expect(await canalSecondaire(e).importer(projets, lignes)).toEqual({ enregistrees: 2, echec: "Refusée." });
    expect(journal).toEqual(["upsert:sans", "upsert:sans", "upsert:sans", "lecture"]);
    // The refused row's number stays free for the next one.
    expect(numeros).toEqual(["PRJ-2026-0002", "PRJ-2026-0003", "PRJ-2026-0003"]);
  });
});
