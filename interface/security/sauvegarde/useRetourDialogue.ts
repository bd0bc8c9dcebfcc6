/** Back while the dialog is open is the dialog's: it closes it, or waits while work runs. */
import { useEffect, useRef } from "preact/hooks";
import { EVENEMENT_RETOUR_MODULE } from "../../ui/retour";

export function useRetourDialogue(fermer: (() => void) | undefined): void {
  const courant = useRef(fermer);
  courant.current = fermer;
  useEffect(() => {
    const auRetour = (e: Event) => {
      // Taken even while busy: leaving the screen would not stop the work.
      e.preventDefault();
      courant.current?.();
    };
    window.addEventListener(EVENEMENT_RETOUR_MODULE, auRetour);
    return () => window.removeEventListener(EVENEMENT_RETOUR_MODULE, auRetour);
  }, []);
}
