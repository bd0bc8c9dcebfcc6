/** Search, status filter and sort of the rows, with the list context each module keeps. */
import { useEffect, useMemo, useState } from "preact/hooks";
import type { DefinitionModule } from "../../core/catalogue/types";
import type { Fiche } from "../../core/stockage";
import { ecrireContexte, lireContexte, type ContexteListe } from "../liste/contexteListe";
import { indicateurs } from "../liste/indicateurs";
import { filtrerLignes, preparerLignes, trierLignes } from "../liste/vueFiltree";

export function useListeFiltree(module: DefinitionModule, fiches: readonly Fiche[] | null, devise: string) {
  const [contexte, setContexte] = useState<ContexteListe>(() => lireContexte(module));

  const lignes = useMemo(() => preparerLignes(fiches ?? []), [fiches]);
  // Search texts are built after the first paint, in short slices, so that typing stays fluid.
  useEffect(() => {
    let i = 0;
    let minuterie: ReturnType<typeof setTimeout>;
    const preparer = () => {
      for (const fin = Math.min(lignes.length, i + 1000); i < fin; i++) void lignes[i]!.texte;
      if (i < lignes.length) minuterie = setTimeout(preparer, 0);
    };
    minuterie = setTimeout(preparer, 50);
    return () => clearTimeout(minuterie);
  }, [lignes]);
  const triees = useMemo(
    () => trierLignes(lignes, module, contexte.triColonne, contexte.triSens),
    [lignes, module, contexte.triColonne, contexte.triSens],
  );
  const restriction = useMemo(
    () => (contexte.restriction ? new Set(contexte.restriction.ids) : null),
    [contexte.restriction],
  );
  const filtrees = useMemo(
    () => filtrerLignes(triees, module, contexte.recherche, contexte.filtreStatut, restriction),
    [triees, module, contexte.recherche, contexte.filtreStatut, restriction],
  );
  const fichesFiltrees = useMemo(() => filtrees.map((l) => l.fiche), [filtrees]);
  const idsMontres = useMemo(() => fichesFiltrees.map((f) => f.id), [fichesFiltrees]);
  const cartes = useMemo(() => indicateurs(module, fichesFiltrees, devise), [module, fichesFiltrees, devise]);

  /** Also notes the scroll position, so that coming back from a form or a sheet restores it. */
  const changerContexte = (modif: Partial<ContexteListe>) => {
    const suivant = { ...contexte, ...modif, scrollY: window.scrollY };
    ecrireContexte(module.id, suivant);
    setContexte(suivant);
    return suivant;
  };

  return { contexte, changerContexte, filtrees, fichesFiltrees, idsMontres, cartes };
}

export type ListeFiltree = ReturnType<typeof useListeFiltree>;
