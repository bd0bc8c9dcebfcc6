import { beforeEach, describe, expect, it, vi } from "vitest";
import { nouvelleBaseDeTest } from "../core/essais/baseDeTest";
import { enregistrerFiche, lireTable } from "../core/stockage";
import { horloge } from "../core/stockage/horloge";
import { nouvelleFileConflits } from "./conflits";
import { importerPaquet, SEUIL_SUPPRESSIONS, type BilanImport } from "./importPaquet";
import { MESSAGE_IMPORT_ANNULE, messageImport } from "./messages";

const P = "projets_freelance";

beforeEach(async () => {
  await nouvelleBaseDeTest();
  vi.spyOn(horloge, "maintenantMs").mockReturnValue(Date.parse("2025-12-01T00:00:00.000Z"));
  return () => vi.restoreAllMocks();
});

/** `n` local records, and a packet deleting them all after their last change, adding one. */
async function paquetQuiSupprime(n: number): Promise<string> {
  const ids = Array.from({ length: n }, (_, i) => `r${i}`);
  for (const id of ids) await enregistrerFiche(P, { id }, "u");
  return JSON.stringify({
    version_format: 1,
    tables: { [P]: [{ id: "nouvelle", version_enregistrement: 1 }] },
    tombstones: ids.map((id) => ({ table: P, id, deleted_at: "2026-01-01T00:00:00.000Z", deleted_by: "kofi" })),
  });
}

describe("un import qui supprimerait beaucoup de fiches demande d'abord", () => {
  it.each([
    ["au-delà du seuil, refusé : rien ne change", SEUIL_SUPPRESSIONS + 1, false, true],
    ["au-delà du seuil, accepté : appliqué", SEUIL_SUPPRESSIONS + 1, true, true],
    ["au seuil : appliqué sans question", SEUIL_SUPPRESSIONS, false, false],
  ])("%s", async (_cas, n, reponse, demande) => {
    const texte = await paquetQuiSupprime(n);
    const avant = (await lireTable(P)).map((f) => f.id).sort();
    const vus: BilanImport[] = [];
    const issue = await importerPaquet(texte, "u", nouvelleFileConflits(), async (bilan) => {
      vus.push(bilan);
      return reponse;
    });

    expect(vus.map((b) => [b.ajoutes, b.remplaces, b.supprimes, b.conflits.length])).toEqual(
      demande ? [[1, 0, n, 0]] : [],
    );
    const applique = !demande || reponse;
    expect(issue.message).toBe(
      applique ? messageImport({ ajoutes: 1, remplaces: 0, supprimes: n, conflits: 0 }) : MESSAGE_IMPORT_ANNULE,
    );
    expect((await lireTable(P)).map((f) => f.id).sort()).toEqual(applique ? ["nouvelle"] : avant);
  });
});
