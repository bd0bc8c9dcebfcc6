import { describe, expect, it } from "vitest";
import { nouvelleFileConflits } from "../../sync/conflits";
import { fauxMagasin } from "../../ui/essais/fauxMagasin";
import type { ApiWifi, ReponseEcriture } from "./api";
import { ClientWifi } from "./clientWifi";
import { brancherConflitsWifi, fileConflitsPourClient } from "./conflitsWifi";
import { FileHorsLigne } from "./fileHorsLigne";
import type { MutationWifi } from "./mutation";

/** A principal holding record x in version 4: an unforced edit of x is refused. */
function monter() {
  const envoyees: { titre: unknown; force: boolean }[] = [];
  const reseau = { coupe: true };
  const api = {
    lireSnapshotWifi: async () => (reseau.coupe ? { ok: false } : { ok: true, tables: {} }),
    posterMutation: async (_t: string, m: MutationWifi, force: boolean): Promise<ReponseEcriture> => {
      if (reseau.coupe) return { ok: false, horsLigne: true };
      envoyees.push({ titre: m.record?.titre ?? m.record?.id, force });
      return m.record?.id === "x" && !force
        ? { ok: false, conflit: true, current: { id: "x", titre: "Maître", version_enregistrement: 4 } }
        : { ok: true, record: { ...m.record, version_enregistrement: 5 } };
    },
    deconnecterWifi: async () => undefined,
  } as unknown as ApiWifi;
  const magasin = fauxMagasin();
  const hl = new FileHorsLigne(magasin);
  const file = nouvelleFileConflits();
  const client = new ClientWifi({ api, file: hl, conflits: fileConflitsPourClient(file), jetons: magasin });
  client.adopterConnexion("jeton", { identifiant: "awa" }, {});
  brancherConflitsWifi(file, client);
  return { client, file, hl, envoyees, reseau };
}

const maj = (id: string, titre: string) =>
  ({ type: "upsert", table: "projets_freelance", record: { id, titre, base_version: 3 } }) as const;

describe("un conflit Wi-Fi reporté puis rouvert", () => {
  it("attend à part sans être renvoyé, revient au dialogue, puis se règle une seule fois", async () => {
    const { client, file, hl, envoyees, reseau } = monter();
    await client.envoyerMutationExterne(maj("x", "Téléphone"));
    await client.envoyerMutationExterne(maj("y", "Autre"));
    reseau.coupe = false;
    await client.viderFileHorsLigne();
    expect(file.lire().conflits.map((c) => c.id)).toEqual(["x"]);

    file.reporter();
    expect(file.lire()).toMatchObject({ conflits: [], reportes: [{ id: "x" }] });
    expect(hl.toutes().map((m) => m.record?.titre)).toEqual(["Téléphone"]);
    // The periodic exchanges leave the postponed write where it is: no new 409, no dialog.
    await client.echanger();
    await client.echanger();
    expect(envoyees).toEqual([
      { titre: "Téléphone", force: false },
      { titre: "Autre", force: false },
    ]);
    expect(file.lire().conflits).toEqual([]);
    expect(client.etat.enAttente).toBe(1);

    file.rouvrir();
    expect(file.lire()).toMatchObject({ conflits: [{ id: "x" }], reportes: [] });
    expect(hl.toutes()).toEqual([]);
    await file.resoudrePremier("local", "awa");
    expect(envoyees.slice(2)).toEqual([{ titre: "Téléphone", force: true }]);
    expect(hl.toutes()).toEqual([]);
    expect(file.lire()).toMatchObject({ conflits: [], reportes: [] });
  });
});
