import { afterEach, describe, expect, it, vi } from "vitest";
import { copierTexte, MESSAGE_PRESSE_PAPIERS_ABSENT, MESSAGE_PRESSE_PAPIERS_REFUSE } from "./pressePapiers";

afterEach(() => vi.unstubAllGlobals());

describe("copierTexte", () => {
  it("writes the text and reports the given sentence", async () => {
    const writeText = vi.fn(async () => undefined);
    vi.stubGlobal("navigator", { clipboard: { writeText } });
    expect(await copierTexte("lien", "Copié.")).toEqual({ ok: true, message: "Copié." });
    expect(writeText).toHaveBeenCalledWith("lien");
  });

  it.each([
    ["no clipboard (not a secure context)", {}, MESSAGE_PRESSE_PAPIERS_ABSENT],
    [
      "a refused write",
      { clipboard: { writeText: () => Promise.reject(new Error("NotAllowedError")) } },
      MESSAGE_PRESSE_PAPIERS_REFUSE,
    ],
  ])("%s asks to copy by hand", async (_, navigateur, message) => {
    vi.stubGlobal("navigator", navigateur);
    expect(await copierTexte("lien", "Copié.")).toEqual({ ok: false, message });
  });
});
