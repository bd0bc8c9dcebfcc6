/**
 * The dashboard's figures: on the principal from the store, read again whenever a write
 * touches what they are made of; on a collaborator's device from the last snapshot.
 */
import { useCallback, useEffect, useState } from "preact/hooks";
import { texteErreur } from "../../../core/erreurs";
import { ecouterEcritures } from "../../../core/stockage";
import { TABLES_TABLEAU, lireDonneesTableau } from "../../../core/stockage/donneesTableau";
import { calculerTableau, type TableauDeBord } from "../../../core/tableau/tableauDeBord";
import type { LecteurTable } from "../../recompterFiches";
import { aujourdhuiIso } from "../../../core/pieces/format";

export function useDonneesTableau(lireTable: LecteurTable | undefined, revisionDonnees: number) {
  const [tableau, setTableau] = useState<TableauDeBord | null>(null);
  const [erreur, setErreur] = useState("");
  const [revision, setRevision] = useState(0);
  const recharger = useCallback(() => setRevision((r) => r + 1), []);

  useEffect(() => {
    let actif = true;
    const aujourdhui = aujourdhuiIso();
    lireDonneesTableau(lireTable).then(
      (donnees) => {
        if (!actif) return;
        setTableau(calculerTableau(donnees, aujourdhui));
        setErreur("");
      },
      (e) => actif && setErreur(`Lecture du tableau de bord impossible : ${texteErreur(e)}`),
    );
    return () => {
      actif = false;
    };
  }, [lireTable, revisionDonnees, revision]);

  useEffect(
    () =>
      lireTable
        ? undefined
        : ecouterEcritures((tables) => tables.some((t) => TABLES_TABLEAU.includes(t)) && recharger()),
    [lireTable, recharger],
  );
  return { tableau, erreur, aujourdhui: aujourdhuiIso() };
}
