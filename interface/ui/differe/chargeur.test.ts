import { describe, expect, it } from "vitest";
import { chargeur } from "./chargeur";

/** An import that resolves or rejects when told, counting how often it was started. */
function importManuel() {
  const appels: { resoudre: (v: string) => void; rejeter: (e: Error) => void }[] = [];
  const importer = () =>
    new Promise<string>((resoudre, rejeter) => {
      appels.push({ resoudre, rejeter });
    });
  return { importer, appels };
}

describe("chargeur de code différé", () => {
  it("des demandes simultanées partagent un seul import, puis le résultat est gardé", async () => {
    const { importer, appels } = importManuel();
    const source = chargeur(importer);
    const demandes = [source.charger(), source.charger()];
    expect(source.charge).toBeNull();
    appels[0].resoudre("écran");
    expect(await Promise.all(demandes)).toEqual(["écran", "écran"]);
    expect(source.charge).toBe("écran");
    expect(await source.charger()).toBe("écran");
    expect(appels).toHaveLength(1);
  });

  it("un import manqué est oublié : la demande suivante le relance", async () => {
    const { importer, appels } = importManuel();
    const source = chargeur(importer);
    const demandes = [source.charger(), source.charger()];
    appels[0].rejeter(new Error("Failed to fetch dynamically imported module"));
    for (const d of demandes) await expect(d).rejects.toThrow("Failed to fetch");
    expect(source.charge).toBeNull();
    const reprise = source.charger();
    expect(appels).toHaveLength(2);
    appels[1].resoudre("écran");
    expect(await reprise).toBe("écran");
  });
});
