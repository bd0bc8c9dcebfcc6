import { describe, expect, it } from "vitest";
import { FileConflits } from "./fileConflits";
import type { Conflit } from "./types";

const conflit = (id: string, nom: string): Conflit => ({
  table: "clients_pme_dev",
  id,
  local: { id, nom_client: "Ici" },
  distant: { id, nom_client: nom },
  source: "appareil",
});

describe("conflits mis de côté et gardés par leur source", () => {
  it("une source qui ne peut pas les garder les rend au dialogue, avec la raison", async () => {
    const file = new FileConflits();
    file.enregistrerGestion("appareil", {
      resoudre: async () => ({ message: "" }),
      garder: async () => {
        throw new Error("disque plein");
      },
    });
    file.ajouter([conflit("c1", "Téléphone")]);
    await file.reporter();
    expect(file.lire()).toMatchObject({
      conflits: [{ id: "c1" }],
      reportes: [],
      message: "Conflit non mis de côté, il reste à arbitrer : disque plein",
    });
  });

  it("relus au démarrage, ils ne remplacent pas la copie plus récente de la séance", () => {
    const file = new FileConflits();
    file.ajouter([conflit("c1", "Nouveau")]);
    file.restaurer([conflit("c1", "Ancien"), conflit("c2", "Autre")]);
    expect(file.lire().conflits.map((c) => c.distant.nom_client)).toEqual(["Nouveau"]);
    expect(file.lire().reportes.map((c) => c.id)).toEqual(["c2"]);
  });
});
