import { afterEach, describe, expect, it } from "vitest";
import { installerBureau, installerMobile, retirerHotes } from "./essais/fauxHotes";
import { hoteBureau, hoteMobile } from "./hotes";

afterEach(retirerHotes);

describe("hoteBureau et hoteMobile", () => {
  it("ne trouvent rien dans un navigateur ordinaire", () => {
    expect(hoteBureau()).toBeUndefined();
    expect(hoteMobile()).toBeUndefined();
    (globalThis as { __ZIVARO_HOTE__?: unknown }).__ZIVARO_HOTE__ = { invoke: "pas une fonction" };
    expect(hoteBureau()).toBeUndefined();
  });

  it("passent par le pont injecté et l'objet Android", async () => {
    const invoke = installerBureau(() => "/home/ama/Documents/x.pdf");
    const natif = installerMobile({ openWhatsApp: () => {} });
    await expect(hoteBureau()!("ouvrir_url_externe", { url: "u" })).resolves.toBe("/home/ama/Documents/x.pdf");
    expect(invoke).toHaveBeenCalledWith("ouvrir_url_externe", { url: "u" });
    expect(hoteMobile()).toBe(natif);
  });

  it("font d'un rejet synchrone du pont une promesse rejetée", async () => {
    (globalThis as { __ZIVARO_HOTE__?: unknown }).__ZIVARO_HOTE__ = {
      invoke() {
        throw new Error("pont fermé");
      },
    };
    await expect(hoteBureau()!("x", {})).rejects.toThrow("pont fermé");
  });
});
