import { useEffect, useMemo, useRef, useState } from "preact/hooks";
import { avantFermetureFenetre } from "../../hote";
import type { Structure } from "../../profil/structure";
import type { EtatLan } from "../etatLan";
import { PartageWifi } from "./partageWifi";

/**
 * The principal's LAN sharing, one for the page's life: it lives above the lock screen
 * because the cycle keeps running while locked. `revisionDonnees` goes up each time a
 * cycle brought devices' changes into the store.
 */
export function usePartageWifi(structure: Structure): { partage: PartageWifi; revisionDonnees: number } {
  const [revisionDonnees, setRevision] = useState(0);
  const structureCourante = useRef(structure);
  structureCourante.current = structure;
  const partage = useMemo(
    () =>
      new PartageWifi({
        structure: () => structureCourante.current,
        surApports: () => setRevision((r) => r + 1),
      }),
    [],
  );
  useEffect(() => {
    void partage.lireEtat();
    return () => partage.fermer();
  }, [partage]);
  // Writes accepted by the server since the last cycle would otherwise wait for the next start.
  useEffect(() => avantFermetureFenetre(() => partage.appliquerMutationsWifi()), [partage]);
  return { partage, revisionDonnees };
}

/** The status as the sharing card shows it, following every change. */
export function useEtatPartage(partage: PartageWifi): EtatLan {
  const [etat, setEtat] = useState(partage.etat);
  useEffect(() => {
    setEtat(partage.etat);
    return partage.abonner(setEtat);
  }, [partage]);
  return etat;
}
