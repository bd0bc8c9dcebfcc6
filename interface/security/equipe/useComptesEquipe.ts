import { useCallback, useEffect, useState } from "preact/hooks";
import { texteErreur } from "../../core/erreurs";
import { lireComptes, type Compte } from "../compte";

/** The accounts, read on opening and again after each change; a failed read gives its sentence. */
export function useComptesEquipe(): { comptes: Compte[] | null; erreur: string; recharger: () => Promise<void> } {
  const [comptes, setComptes] = useState<Compte[] | null>(null);
  const [erreur, setErreur] = useState("");
  const recharger = useCallback(async () => {
    try {
      setComptes(await lireComptes());
      setErreur("");
    } catch (e) {
      setErreur("Lecture des comptes impossible : " + texteErreur(e));
    }
  }, []);
  useEffect(() => {
    void recharger();
  }, [recharger]);
  return { comptes, erreur, recharger };
}
