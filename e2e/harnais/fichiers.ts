// Puts the platform operations on `window` for the Playwright tests, in a plain
// browser page: no desktop bridge, no Android object.
import * as hote from "../../interface/hote";

declare global {
  interface Window {
    zivaroHote: typeof hote;
  }
}

window.zivaroHote = hote;
document.body.dataset.pret = "oui";
