import { creerHoteAndroid } from "./android";
import { creerHoteBureau } from "./bureau";
import type { Hote } from "./hote";
import { hoteBureau, hoteMobile } from "./hotes";
import { hoteNavigateur } from "./navigateur";

// The routes in their order: the desktop host, the Android container, the browser.
export function choisirHote(): Hote {
  const mobile = hoteMobile();
  const horsBureau = mobile ? creerHoteAndroid(mobile, hoteNavigateur) : hoteNavigateur;
  const bureau = hoteBureau();
  return bureau ? creerHoteBureau(bureau, horsBureau) : horsBureau;
}

let actif: Hote | undefined;

// Chosen on first use and kept: the desktop host and the Android container put
// their objects into the page before its scripts run.
export function hoteActif(): Hote {
  return (actif ??= choisirHote());
}

// For tests that change the place the interface runs in between cases.
export function oublierHote(): void {
  actif = undefined;
}
