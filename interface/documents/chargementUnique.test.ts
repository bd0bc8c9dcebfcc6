import { describe, expect, it, vi } from "vitest";
import { chargementUnique } from "./chargementUnique";

describe("chargementUnique", () => {
  it("charge une seule fois, appels simultanés compris", async () => {
    const charger = vi.fn(async () => ({ ecrivain: true }));
    const obtenir = chargementUnique(charger);
    const [a, b] = await Promise.all([obtenir(), obtenir()]);
    expect(await obtenir()).toBe(a);
    expect(b).toBe(a);
    expect(charger).toHaveBeenCalledOnce();
  });

  it("un échec n'est pas gardé : l'appel suivant recharge", async () => {
    const charger = vi
      .fn<() => Promise<string>>()
      .mockRejectedValueOnce(new Error("réseau coupé"))
      .mockResolvedValue("chargé");
    const obtenir = chargementUnique(charger);
    await expect(obtenir()).rejects.toThrow("réseau coupé");
    expect(await obtenir()).toBe("chargé");
    expect(await obtenir()).toBe("chargé");
    expect(charger).toHaveBeenCalledTimes(2);
  });
});
