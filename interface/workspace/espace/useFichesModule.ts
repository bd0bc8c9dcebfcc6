/** The module's rows: the first load, reloads when data changed elsewhere, in-place updates after our own writes. */
import { useEffect, useLayoutEffect, useRef, useState } from "preact/hooks";
import type { DefinitionModule } from "../../core/catalogue/types";
import type { Fiche } from "../../core/stockage";
import { messageEchec, type Canal } from "../liste/canal";

export interface FichesModule {
  /** Null while the first load runs. */
  readonly fiches: Fiche[] | null;
  /** A record saved here: it goes to the top, as the newest change. */
  remplacer(fiche: Fiche): void;
  /** Records deleted here. */
  retirer(ids: readonly string[]): void;
  /** Reads the rows again, after a bulk write made here. */
  recharger(): Promise<void>;
}

export function useFichesModule(e: {
  canal: Canal;
  module: DefinitionModule;
  /** Goes up when changes made elsewhere reach the store. */
  revisionDonnees: number | undefined;
  informer: (texte: string, erreur: boolean) => void;
  /** After the first load has drawn its rows. */
  onPremierChargement: () => void;
}): FichesModule {
  const [fiches, setFiches] = useState<Fiche[] | null>(null);
  const chargement = useRef(0);

  /** The latest load wins: an older one finishing late is dropped, as is one overtaken by a write made here. */
  const charger = () => {
    const numero = ++chargement.current;
    return e.canal.lire(e.module).then(
      (lues) => numero === chargement.current && setFiches(lues),
      (erreur) => {
        if (numero !== chargement.current) return;
        setFiches((f) => f ?? []);
        e.informer(messageEchec("Chargement des données", erreur), true);
      },
    );
  };

  // A layout effect: the read starts before the loading card is painted, not one frame later.
  useLayoutEffect(() => {
    void charger().then(e.onPremierChargement);
  }, []);

  const revisionVue = useRef(e.revisionDonnees);
  useEffect(() => {
    if (revisionVue.current === e.revisionDonnees) return;
    revisionVue.current = e.revisionDonnees;
    void charger();
  }, [e.revisionDonnees]);

  const modifier = (changer: (f: Fiche[]) => Fiche[]) =>
    setFiches((actuelles) => {
      if (actuelles === null) return actuelles;
      chargement.current++;
      return changer(actuelles);
    });

  return {
    fiches,
    remplacer: (fiche) => modifier((f) => [fiche, ...f.filter((x) => x.id !== fiche.id)]),
    retirer: (ids) => {
      const partis = new Set(ids);
      modifier((f) => f.filter((x) => !partis.has(x.id)));
    },
    recharger: async () => {
      await charger();
    },
  };
}
