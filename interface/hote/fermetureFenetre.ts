// The desktop host, asked to close its window, first gives the page a last chance to
// finish work (the LAN sharing's pull-and-apply). It dispatches EVENEMENT_FERMETURE on the
// document from its bridge world and closes on EVENEMENT_FERMETURE_PRETE or after its own
// bounded wait; an event nobody cancels tells it there is nothing to wait for.
export const EVENEMENT_FERMETURE = "zivaro-pont-fermeture";
export const EVENEMENT_FERMETURE_PRETE = "zivaro-pont-fermeture-prete";

/** Runs `travail` before the window closes; answers the function that stops it. */
export function avantFermetureFenetre(travail: () => Promise<unknown>): () => void {
  const ecoute = (e: Event) => {
    e.preventDefault();
    void travail()
      .catch(() => undefined)
      .finally(() => document.dispatchEvent(new CustomEvent(EVENEMENT_FERMETURE_PRETE)));
  };
  document.addEventListener(EVENEMENT_FERMETURE, ecoute);
  return () => document.removeEventListener(EVENEMENT_FERMETURE, ecoute);
}
