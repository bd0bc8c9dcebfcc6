import { useEffect, useState } from "preact/hooks";
import {
  affichageParDefaut,
  appliquerAffichageFormulaire,
  lireAffichageFormulaire,
  type AffichageFormulaire,
} from "../../../ui/affichage/affichageFormulaire";

/** The form display of the current layout: every change applies at once and is stored for the account. */
export function useReglagesAffichage(compteId: string, telephone: boolean) {
  const [valeur, setValeur] = useState<AffichageFormulaire>(() => lireAffichageFormulaire(compteId, telephone));
  // Turning a phone, or resizing past the phone width, switches to the other layout's values.
  useEffect(() => setValeur(lireAffichageFormulaire(compteId, telephone)), [compteId, telephone]);

  const appliquer = (suivante: AffichageFormulaire) =>
    setValeur(appliquerAffichageFormulaire(suivante, compteId, telephone));

  return {
    valeur,
    changer: (changements: Partial<AffichageFormulaire>) => appliquer({ ...valeur, ...changements }),
    retablir: () => appliquer(affichageParDefaut(telephone)),
  };
}
