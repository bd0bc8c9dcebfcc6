/** The pieces and their payments, read together and again whenever the source says they changed. */
import { useCallback, useEffect, useState } from "preact/hooks";
import type { DonneesPieces } from "../../../core/stockage/sourcePieces";
import { useSourcePieces } from "./contexteSource";

export type { DonneesPieces };

export function usePieces(): { donnees: DonneesPieces | null; erreur: string; recharger: () => void } {
  const source = useSourcePieces();
  const [donnees, setDonnees] = useState<DonneesPieces | null>(null);
  const [erreur, setErreur] = useState("");
  const [revision, setRevision] = useState(0);
  const recharger = useCallback(() => setRevision((r) => r + 1), []);

  useEffect(() => {
    let actif = true;
    source.lire().then(
      (lues) => actif && setDonnees(lues),
      (e: Error) => actif && setErreur("Lecture des pièces impossible : " + (e.message || "erreur inconnue")),
    );
    return () => {
      actif = false;
    };
  }, [source, revision]);

  useEffect(() => source.ecouter(recharger), [source, recharger]);
  return { donnees, erreur, recharger };
}
