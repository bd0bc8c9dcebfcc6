import { useEffect, useState } from "preact/hooks";
import type { Chargeur } from "./chargeur";

/** Below this, the screen stays blank rather than flash a busy state. */
export const DELAI_OCCUPATION_MS = 100;

export type EtatChargement<T> = { etat: "pret"; valeur: T } | { etat: "attente"; occupe: boolean } | { etat: "echec" };

/**
 * Loads what `source` holds when first drawn: ready at once when already loaded, busy
 * only once the load has taken longer than DELAI_OCCUPATION_MS, failed when the code
 * could not be fetched; `reessayer` asks again.
 */
export function useChargement<T>(source: Chargeur<T>): [EtatChargement<T>, () => void] {
  const initial = (): EtatChargement<T> =>
    source.charge !== null ? { etat: "pret", valeur: source.charge } : { etat: "attente", occupe: false };
  const [etat, setEtat] = useState(initial);
  const [essai, setEssai] = useState(0);

  useEffect(() => {
    if (etat.etat === "pret") return;
    let actif = true;
    const minuterie = setTimeout(() => actif && setEtat({ etat: "attente", occupe: true }), DELAI_OCCUPATION_MS);
    const fin = (suivant: EtatChargement<T>) => {
      clearTimeout(minuterie);
      if (actif) setEtat(suivant);
    };
    source.charger().then(
      (valeur) => fin({ etat: "pret", valeur }),
      () => fin({ etat: "echec" }),
    );
    return () => {
      actif = false;
      clearTimeout(minuterie);
    };
  }, [essai]);

  return [
    etat,
    () => {
      setEtat({ etat: "attente", occupe: false });
      setEssai((n) => n + 1);
    },
  ];
}
