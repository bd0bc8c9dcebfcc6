/**
 * The home screen's record counts, and the revision that makes the open list reload:
 * both follow a LAN pull, a settled conflict or an imported packet.
 */
import { useCallback, useEffect, useState } from "preact/hooks";
import { recompterFiches, type Comptes, type LecteurTable } from "./recompterFiches";

export function useComptesFiches(p: {
  lireTable?: LecteurTable;
  /** Goes up each time changes made elsewhere reach the store. */
  revisionDonnees?: number;
  arrivees: number;
  accueil: boolean;
}) {
  const [comptes, setComptes] = useState<Comptes>({});
  const lireTable = p.lireTable;
  const recompter = useCallback(() => {
    recompterFiches(lireTable).then(setComptes, () => undefined);
  }, [lireTable]);
  // A settled conflict or an imported packet rewrote records: the open list reloads, as after a LAN pull.
  const [revisionConflits, setRevisionConflits] = useState(0);
  const apresChangement = useCallback(() => {
    recompter();
    setRevisionConflits((r) => r + 1);
  }, [recompter]);

  // Changes brought in from elsewhere move the home counts too.
  useEffect(() => {
    if (p.revisionDonnees) recompter();
  }, [p.revisionDonnees]);

  // Each arrival home shows the counts as they are now.
  useEffect(() => {
    if (p.accueil) recompter();
  }, [p.arrivees]);

  return { comptes, recompter, apresChangement, revision: (p.revisionDonnees ?? 0) + revisionConflits };
}
