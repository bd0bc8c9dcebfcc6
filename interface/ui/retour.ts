/** The Back events: the shell closes the innermost open layer first, the history pops last. */

export const EVENEMENT_RETOUR = "zivaro-back";
export const EVENEMENT_RETOUR_CALENDRIER = "zivaro-back-cal";
export const EVENEMENT_RETOUR_MODULE = "zivaro-back-module";

/**
 * An open calendar popover carries this attribute, so that Back closes it
 * before anything else.
 */
export const ATTRIBUT_CALENDRIER_OUVERT = "data-zivaro-calendrier-ouvert";

/** Asks the shell to go back, as the header's and the contextual bar's buttons do. */
export function demanderRetour(): void {
  window.dispatchEvent(new Event(EVENEMENT_RETOUR));
}

/** Offers Back to the module workspace; true when it closed a layer of its own. */
export function proposerRetourAuModule(): boolean {
  return !window.dispatchEvent(new Event(EVENEMENT_RETOUR_MODULE, { cancelable: true }));
}

export function calendrierOuvert(): boolean {
  return document.querySelector(`[${ATTRIBUT_CALENDRIER_OUVERT}]`) !== null;
}
