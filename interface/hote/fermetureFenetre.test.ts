import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { avantFermetureFenetre, EVENEMENT_FERMETURE, EVENEMENT_FERMETURE_PRETE } from "./fermetureFenetre";

// The host's side of the exchange: true when the page took the request, then the moment it answered.
function demanderFermeture(): { prise: boolean; prete: Promise<void> } {
  const prete = new Promise<void>((r) =>
    document.addEventListener(EVENEMENT_FERMETURE_PRETE, () => r(), { once: true }),
  );
  const prise = !document.dispatchEvent(new CustomEvent(EVENEMENT_FERMETURE, { cancelable: true }));
  return { prise, prete };
}

beforeEach(() => {
  vi.stubGlobal("document", new EventTarget());
  vi.useFakeTimers();
});
afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

describe("avantFermetureFenetre", () => {
  it("takes the request and answers once the work is over, failed or not", async () => {
    for (const issue of [() => Promise.resolve(), () => Promise.reject(new Error("hôte absent"))]) {
      let fini = false;
      const arreter = avantFermetureFenetre(async () => {
        await new Promise((r) => setTimeout(r, 20));
        fini = true;
        return issue();
      });
      const { prise, prete } = demanderFermeture();
      let repondu = false;
      void prete.then(() => (repondu = true));
      expect(prise).toBe(true);
      // The clock moves by hand: just short of the work's end, no answer yet.
      await vi.advanceTimersByTimeAsync(19);
      expect(repondu).toBe(false);
      await vi.advanceTimersByTimeAsync(1);
      await prete;
      expect(fini).toBe(true);
      arreter();
    }
  });

  it("once stopped, leaves the request untaken so the window closes at once", () => {
    const travail = vi.fn(async () => undefined);
    avantFermetureFenetre(travail)();
    expect(demanderFermeture().prise).toBe(false);
    expect(travail).not.toHaveBeenCalled();
  });
});
