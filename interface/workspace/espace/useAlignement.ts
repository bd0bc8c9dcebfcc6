/** Alignment mode: the cell or column chosen, the scope, and the table preferences it edits. */
import { useState } from "preact/hooks";
import type { DefinitionModule } from "../../core/catalogue/types";
import type { Fiche } from "../../core/stockage";
import {
  enregistrerPreferencesTableau,
  lirePreferencesTableau,
  reinitialiserPreferences,
  type PreferencesTableau,
  type ReglageCellule,
} from "../../documents/preferencesTableau";
import { appliquerReglage, type CibleAlignement, type GroupeAlignement, type Portee } from "../liste/alignement";

/** Alignment mode survives a change of module, as the rest of the view state does not. */
let alignementMemorise = false;

export function useAlignement(module: DefinitionModule) {
  const [actif, setActifEtat] = useState(alignementMemorise);
  const [portee, setPortee] = useState<Portee>("cellule");
  const [cible, setCible] = useState<CibleAlignement | null>(null);
  const [preferences, setPreferences] = useState<PreferencesTableau>(() => lirePreferencesTableau(module.id));

  const setActif = (valeur: boolean) => {
    alignementMemorise = valeur;
    setActifEtat(valeur);
  };

  const libelle = (cle: string) => module.champs.find((c) => c.cle === cle)?.libelle ?? cle;

  return {
    actif,
    portee,
    cible,
    preferences,
    typeCible: cible ? (module.champs.find((c) => c.cle === cible.cle)?.type ?? "texte") : "texte",
    setPortee,
    choisirCible: (nouvelle: CibleAlignement) => {
      setCible(nouvelle);
      setPortee(nouvelle.entete ? "colonne" : "cellule");
      setActif(true);
    },
    /** Turning the mode on with nothing chosen aims at the first cell of the first row shown. */
    basculer: (premiere: Fiche | undefined) => {
      const valeur = !actif;
      setActif(valeur);
      const cle = module.colonnes[0];
      if (valeur && !cible && premiere && cle) {
        setCible({ ligne: premiere.id, cle, entete: false, libelle: libelle(cle), position: 1 });
        setPortee("cellule");
      }
    },
    regler: (groupe: GroupeAlignement, valeur: string) => {
      const suivantes = appliquerReglage(
        preferences,
        cible,
        portee,
        groupe,
        valeur as Required<ReglageCellule>[typeof groupe],
      );
      setPreferences(enregistrerPreferencesTableau(module.id, suivantes));
    },
    reinitialiser: () => setPreferences(reinitialiserPreferences(module.id)),
  };
}

export type Alignement = ReturnType<typeof useAlignement>;
