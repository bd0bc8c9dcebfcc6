/** The alignment toolbar shown above the list while alignment mode is on. */
import type { ReglageCellule } from "../../documents/preferencesTableau";
import { libelleCible, type CibleAlignement, type GroupeAlignement, type Portee } from "./alignement";

const GROUPES: readonly {
  groupe: GroupeAlignement;
  titre: string;
  test: string;
  valeurs: readonly [string, string][];
}[] = [
  {
    groupe: "h",
    titre: "Horizontal",
    test: "align-h-",
    valeurs: [
      ["left", "Gauche"],
      ["center", "Centré"],
      ["right", "Droite"],
    ],
  },
  {
    groupe: "v",
    titre: "Vertical",
    test: "align-v-",
    valeurs: [
      ["top", "Haut"],
      ["middle", "Milieu"],
      ["bottom", "Bas"],
    ],
  },
  {
    groupe: "pad",
    titre: "Marges",
    test: "align-pad-",
    valeurs: [
      ["compact", "Compact"],
      ["normal", "Normal"],
      ["confort", "Confort"],
    ],
  },
];

export function BarreAlignement(p: {
  cible: CibleAlignement | null;
  portee: Portee;
  affiche: Required<ReglageCellule>;
  onPortee: (portee: Portee) => void;
  onValeur: (groupe: GroupeAlignement, valeur: string) => void;
  onReinitialiser: () => void;
}) {
  return (
    <div
      class="zivaro-barre-alignement"
      role="toolbar"
      aria-label="Alignement et espacement des cellules du tableau"
      data-testid="barre-alignement-cellules"
    >
      <span class="zivaro-alignement-cible" data-testid="align-cible-label" aria-live="polite">
        {libelleCible(p.cible)}
      </span>
      <div class="zivaro-alignement-groupe" role="group" aria-label="Portée">
        <span>Portée</span>
        {(["cellule", "colonne"] as const).map((portee) => (
          <button
            key={portee}
            type="button"
            class="zivaro-bouton"
            aria-pressed={p.portee === portee}
            data-testid={`align-portee-${portee}`}
            onClick={() => p.onPortee(portee)}
          >
            {portee === "cellule" ? "Cellule" : "Colonne"}
          </button>
        ))}
      </div>
      {GROUPES.map(({ groupe, titre, test, valeurs }) => (
        <div class="zivaro-alignement-groupe" role="group" aria-label={titre} key={groupe}>
          <span>{titre}</span>
          {valeurs.map(([valeur, libelle]) => (
            <button
              key={valeur}
              type="button"
              class="zivaro-bouton"
              aria-pressed={p.affiche[groupe] === valeur}
              disabled={groupe !== "pad" && !p.cible}
              data-testid={test + valeur}
              onClick={() => p.onValeur(groupe, valeur)}
            >
              {libelle}
            </button>
          ))}
        </div>
      ))}
      <button type="button" class="zivaro-bouton" data-testid="align-reset" onClick={p.onReinitialiser}>
        Réinitialiser
      </button>
    </div>
  );
}
