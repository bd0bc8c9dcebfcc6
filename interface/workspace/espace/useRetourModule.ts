/** Back offered to the workspace: `fermerCouche` closes its innermost open layer, false when none is open. */
import { useEffect, useRef } from "preact/hooks";
import { EVENEMENT_RETOUR_MODULE } from "../../ui/retour";

export function useRetourModule(fermerCouche: () => boolean): void {
  const courante = useRef(fermerCouche);
  courante.current = fermerCouche;
  useEffect(() => {
    const auRetour = (e: Event) => {
      if (courante.current()) e.preventDefault();
    };
    window.addEventListener(EVENEMENT_RETOUR_MODULE, auRetour);
    return () => window.removeEventListener(EVENEMENT_RETOUR_MODULE, auRetour);
  }, []);
}
