/** The pieces and their payments, read together and again whenever the store says they changed. */
import { useCallback, useEffect, useState } from "preact/hooks";
import { ecouterEcritures } from "../../../core/stockage";
import type { Piece } from "../../../core/pieces/piece";
import { lireReglements, type Reglement } from "../../../core/stockage/paiementsPieces";
import { lirePieces } from "../../../core/stockage/pieces";

export interface DonneesPieces {
  pieces: Piece[];
  reglements: Reglement[];
}

export function usePieces(): { donnees: DonneesPieces | null; erreur: string; recharger: () => void } {
  const [donnees, setDonnees] = useState<DonneesPieces | null>(null);
  const [erreur, setErreur] = useState("");
  const [revision, setRevision] = useState(0);
  const recharger = useCallback(() => setRevision((r) => r + 1), []);

  useEffect(() => {
    let actif = true;
    Promise.all([lirePieces(), lireReglements()]).then(
      ([pieces, reglements]) => actif && setDonnees({ pieces, reglements }),
      (e: Error) => actif && setErreur("Lecture des pièces impossible : " + (e.message || "erreur inconnue")),
    );
    return () => {
      actif = false;
    };
  }, [revision]);

  useEffect(
    () => ecouterEcritures((tables) => tables.some((t) => t === "pieces" || t === "reglements") && recharger()),
    [recharger],
  );
  return { donnees, erreur, recharger };
}
