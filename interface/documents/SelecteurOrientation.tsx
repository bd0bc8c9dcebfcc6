import { useRef } from "preact/hooks";
import "../assets/styles/documents.css";
import type { Orientation, TypeDocument } from "./description";
import { orientationRecommandee } from "./orientations";

const CHOIX: readonly { orientation: Orientation; libelle: string }[] = [
  { orientation: "portrait", libelle: "Portrait" },
  { orientation: "landscape", libelle: "Paysage" },
];

const PRECEDENT = new Set(["ArrowLeft", "ArrowUp"]);
const SUIVANT = new Set(["ArrowRight", "ArrowDown"]);

/** Orientation of the A4 documents: a radio group whose arrow keys move the choice, as radio buttons do. */
export function SelecteurOrientation(p: {
  orientation: Orientation;
  type: TypeDocument;
  onChange: (orientation: Orientation) => void;
  compact?: boolean;
  prefixe?: string;
}) {
  const prefixe = p.prefixe ?? "orientation";
  const boutons = useRef<(HTMLButtonElement | null)[]>([]);

  function auClavier(evenement: KeyboardEvent, index: number) {
    const pas = PRECEDENT.has(evenement.key) ? -1 : SUIVANT.has(evenement.key) ? 1 : 0;
    if (pas === 0) return;
    evenement.preventDefault();
    const cible = (index + pas + CHOIX.length) % CHOIX.length;
    boutons.current[cible]?.focus();
    p.onChange(CHOIX[cible]!.orientation);
  }

  return (
    <div
      class={p.compact ? "zivaro-orientation zivaro-orientation-compacte" : "zivaro-orientation"}
      role="radiogroup"
      aria-label="Orientation du document A4 (impression et PDF)"
      data-testid={`${prefixe}-selecteur`}
    >
      <span class="zivaro-orientation-libelle">Orientation :</span>
      {CHOIX.map(({ orientation, libelle }, index) => {
        const choisie = p.orientation === orientation;
        return (
          <button
            key={orientation}
            ref={(bouton) => {
              boutons.current[index] = bouton;
            }}
            type="button"
            role="radio"
            aria-checked={choisie}
            tabIndex={choisie ? 0 : -1}
            class={choisie ? "zivaro-bouton zivaro-bouton-primaire" : "zivaro-bouton"}
            data-testid={`${prefixe}-${orientation}`}
            onClick={() => p.onChange(orientation)}
            onKeyDown={(evenement) => auClavier(evenement, index)}
          >
            {libelle}
          </button>
        );
      })}
      {!p.compact && (
        <span class="zivaro-orientation-conseil">
          (Recommandé : {orientationRecommandee(p.type) === "landscape" ? "Paysage" : "Portrait"})
        </span>
      )}
    </div>
  );
}
