/** Back, from the header, the contextual bar or the device: the innermost open layer closes first. */
import { useEffect, useRef } from "preact/hooks";
import { fileConflits } from "../../sync/conflits";
import {
  EVENEMENT_RETOUR,
  EVENEMENT_RETOUR_CALENDRIER,
  calendrierOuvert,
  proposerRetourAuModule,
} from "../../ui/retour";
import type { ActionCoquille, EtatCoquille } from "./etatCoquille";
import { etapeRetour } from "./etapeRetour";

export function useRetourCoquille(etat: EtatCoquille, envoyer: (action: ActionCoquille) => void): void {
  // The handler reads the latest state through a ref: it is installed once.
  const courant = useRef(etat);
  courant.current = etat;
  useEffect(() => {
    const auRetour = () => {
      const e = courant.current;
      switch (
        etapeRetour({
          calendrier: calendrierOuvert(),
          protection: e.actionEnAttente !== null,
          conflits: fileConflits.lire().conflits.length > 0,
          tiroir: e.tiroirModules || e.tiroirPlus,
        })
      ) {
        case "calendrier":
          window.dispatchEvent(new Event(EVENEMENT_RETOUR_CALENDRIER));
          return;
        case "protection":
          envoyer({ type: "continuerSaisie" });
          return;
        case "conflits":
          void fileConflits.reporter();
          return;
        case "tiroirs":
          envoyer({ type: "fermerTiroirs" });
          return;
        case "module":
          if (!proposerRetourAuModule()) envoyer({ type: "retour" });
      }
    };
    window.addEventListener(EVENEMENT_RETOUR, auRetour);
    return () => window.removeEventListener(EVENEMENT_RETOUR, auRetour);
  }, [envoyer]);
}
