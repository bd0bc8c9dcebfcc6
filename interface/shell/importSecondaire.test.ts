// A CSV import on a collaborator's device, through the device's real LAN client: each row
// a mutation to the principal, one snapshot read at the end, queued rows counted as saved.
import { describe, expect, it } from "vitest";
import { moduleParId } from "../core/catalogue";
import type { ApiWifi, ReponseEcriture } from "../lan/appareil/api";
import { ClientWifi } from "../lan/appareil/clientWifi";
import type { FileConflits } from "../lan/appareil/contratClient";
import { FileHorsLigne } from "../lan/appareil/fileHorsLigne";
import { fauxMagasin } from "../ui/essais/fauxMagasin";
import type { MutationWifi } from "../lan/appareil/mutation";
import { importerCsv } from "../workspace/csv/importerCsv";
import { canalSecondaire } from "../workspace/liste/canalSecondaire";

const caisse = moduleParId("module5");
const MAINTENANT = new Date(2026, 2, 7, 10, 0, 0);

function appareil(serveur: (m: MutationWifi) => ReponseEcriture | "coupure") {
  const recues: MutationWifi[] = [];
  let lectures = 0;
  const api = {
    lireSnapshotWifi: async () => {
      lectures++;
      return { ok: true, tables: { [caisse.table]: [{ id: "p", numero_piece: "CAI-2026-0000" }] } };
    },
    posterMutation: async (_jeton: string, m: MutationWifi) => {
      const reponse = serveur(m);
      if (reponse === "coupure") return { ok: false, horsLigne: true };
      recues.push(m);
      return reponse;
    },
    deconnecterWifi: async () => undefined,
  } as unknown as ApiWifi;
  const conflits: FileConflits = { ajouter: () => undefined, enAttente: () => false };
  const magasin = fauxMagasin();
  const client = new ClientWifi({ api, file: new FileHorsLigne(magasin), conflits, jetons: magasin });
  client.adopterConnexion("jeton", { identifiant: "awa" }, {});
  const canal = canalSecondaire({
    lire: (table) => client.etat.tables[table] ?? [],
    envoyer: (changement, options) => client.envoyerMutationExterne(changement, options),
    rafraichir: () => client.rafraichirSnapshot(),
  });
  return { canal, recues, lectures: () => lectures, client };
}

// Numbers left empty: every row draws one, in the same import.
const CSV = new Blob([
  "\uFEFFN° facture / pièce;Motif & référence;Montant\r\n;Loyer;25 000\r\n;VPS;12,5\r\n;Domaine;8000\r\n",
]);

describe("import CSV sur un appareil secondaire", () => {
  it("chaque ligne part au maître, sous un numéro à elle, et le snapshot n'est lu qu'une fois", async () => {
    const { canal, recues, lectures } = appareil(() => ({ ok: true }));
    const issue = await importerCsv(CSV, caisse, canal, { maintenant: MAINTENANT });
    expect(issue).toEqual({ message: "3 ligne(s) importée(s) depuis le fichier CSV.", erreur: false, enregistrees: 3 });
    expect(recues.map((m) => [m.type, m.record?.libelle_operation, m.record?.montant])).toEqual([
      ["upsert", "Loyer", 25000],
      ["upsert", "VPS", 12.5],
      ["upsert", "Domaine", 8000],
    ]);
    expect(new Set(recues.map((m) => m.record?.numero_piece)).size).toBe(3);
    expect(lectures()).toBe(1);
  });

  it("une ligne refusée n'est pas comptée ; une coupure met les suivantes en file, comptées", async () => {
    let n = 0;
    const { canal, client } = appareil(() => (++n === 1 ? { ok: false, erreur: "Refusée." } : "coupure"));
    const issue = await importerCsv(CSV, caisse, canal, { maintenant: MAINTENANT });
    expect(issue).toEqual({
      message: "2 ligne(s) importée(s) depuis le fichier CSV. Refusée.",
      erreur: true,
      enregistrees: 2,
    });
    expect(client.etat.enAttente).toBe(2);
  });
});
