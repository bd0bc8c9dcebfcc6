/** The deletion confirmation and the deletion itself, one at a time. */
import { useRef, useState } from "preact/hooks";
import type { DefinitionModule } from "../../core/catalogue/types";
import { messageEchec, type Canal, type ResultatSuppression } from "../liste/canal";
import { REFUS_SUPPRESSION } from "../liste/suppression";

export interface DemandeSuppression {
  readonly ids: readonly string[];
  readonly nom: string;
}

export function useSuppression(e: {
  canal: Canal;
  module: DefinitionModule;
  peutSupprimer: boolean;
  informer: (texte: string, erreur: boolean) => void;
  /** After the canal answered, whatever it removed. */
  onResultat: (resultat: ResultatSuppression) => void;
}) {
  const [demande, setDemande] = useState<DemandeSuppression | null>(null);
  const [enCours, setEnCours] = useState(false);
  const verrou = useRef(false);

  const demander = (ids: readonly string[], nom: string) => {
    if (!e.peutSupprimer) return e.informer(REFUS_SUPPRESSION, true);
    if (ids.length > 0) setDemande({ ids, nom });
  };

  const confirmer = async () => {
    // A second press while the first deletion runs is ignored.
    if (!demande || verrou.current) return;
    verrou.current = true;
    setEnCours(true);
    try {
      e.onResultat(await e.canal.supprimer(e.module, demande.ids));
    } catch (erreur) {
      e.informer(messageEchec("Suppression", erreur), true);
    } finally {
      verrou.current = false;
      setEnCours(false);
      setDemande(null);
    }
  };

  /** Closes the confirmation unless the deletion already runs; true when it was open. */
  const annuler = (): boolean => {
    if (!demande) return false;
    if (!verrou.current) setDemande(null);
    return true;
  };

  return { demande, enCours, demander, confirmer, annuler };
}

export type Suppression = ReturnType<typeof useSuppression>;
