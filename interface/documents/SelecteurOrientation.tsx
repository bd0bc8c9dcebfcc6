import { useRef } from "preact/hooks";
import "../assets/styles/documents.css";
import { rangApresTouche } from "./clavierRadio";
import type { Orientation, TypeDocument } from "./description";
import { sensA4 } from "./formatPage";
import { orientationRecommandee } from "./orientations";

const ORIENTATIONS: readonly Orientation[] = ["portrait", "landscape"];

type Forme =
  /** On a document screen: labelled and, unless compact, ending with the type's recommended orientation. */
  | { type: TypeDocument; compact?: boolean; barre?: false }
  /** In the preview's tool bar: two joined buttons, named after the sheet. */
  | { barre: true };

export type PropsSelecteurOrientation = Forme & {
  orientation: Orientation;
  onChange: (orientation: Orientation) => void;
  /** Test ids: prefix + "-selecteur", "-portrait" and "-landscape". */
  prefixe?: string;
};

function classeGroupe(p: Forme): string {
  if (p.barre) return "zivaro-apercu-groupe zivaro-apercu-orientation";
  return p.compact ? "zivaro-orientation zivaro-orientation-compacte" : "zivaro-orientation";
}

/** Orientation of the A4 documents: a radio group whose keys move the choice, as radio buttons do. */
export function SelecteurOrientation(p: PropsSelecteurOrientation) {
  const prefixe = p.prefixe ?? "orientation";
  const boutons = useRef<(HTMLButtonElement | null)[]>([]);

  function auClavier(evenement: KeyboardEvent, rang: number) {
    const cible = rangApresTouche(evenement.key, rang, ORIENTATIONS.length);
    if (cible === null) return;
    evenement.preventDefault();
    boutons.current[cible]?.focus();
    p.onChange(ORIENTATIONS[cible]!);
  }

  return (
    <div
      class={classeGroupe(p)}
      role="radiogroup"
      aria-label={p.barre ? "Orientation A4" : "Orientation du document A4 (impression et PDF)"}
      data-testid={`${prefixe}-selecteur`}
    >
      {!p.barre && <span class="zivaro-orientation-libelle">Orientation :</span>}
      {ORIENTATIONS.map((orientation, rang) => {
        const choisie = p.orientation === orientation;
        return (
          <button
            key={orientation}
            ref={(bouton) => {
              boutons.current[rang] = bouton;
            }}
            type="button"
            role="radio"
            aria-checked={choisie}
            tabIndex={choisie ? 0 : -1}
            class={choisie ? "zivaro-bouton zivaro-bouton-primaire" : "zivaro-bouton"}
            data-testid={`${prefixe}-${orientation}`}
            onClick={() => p.onChange(orientation)}
            onKeyDown={(evenement) => auClavier(evenement, rang)}
          >
            {sensA4(orientation)}
          </button>
        );
      })}
      {!p.barre && !p.compact && (
        <span class="zivaro-orientation-conseil">(Recommandé : {sensA4(orientationRecommandee(p.type))})</span>
      )}
    </div>
  );
}
