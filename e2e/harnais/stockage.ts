// Puts the record store and the journal on `window` so that Playwright can
// drive them against Chromium's own IndexedDB.
import * as journal from "../../interface/core/journal";
import * as stockage from "../../interface/core/stockage";
import { reinitialiser } from "./baseVide";

/**
 * From now on every identifier drawn is the same one, so the next journal
 * append collides with the latest entry and fails inside its transaction.
 */
function figerHasard(): void {
  Object.defineProperty(crypto, "getRandomValues", {
    configurable: true,
    value: <T extends ArrayBufferView | null>(tableau: T): T => {
      new Uint8Array((tableau as ArrayBufferView).buffer).fill(7);
      return tableau;
    },
  });
}

/** Every later reading of the clock gives this instant. */
function figerHorloge(instantMs: number): void {
  Date.now = () => instantMs;
}

const api = { ...stockage, ...journal, reinitialiser, figerHasard, figerHorloge };
export type ApiStockage = typeof api;

(window as unknown as { zivaroStockage: ApiStockage }).zivaroStockage = api;
document.body.dataset.pret = "oui";
