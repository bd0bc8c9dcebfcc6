import type { ComponentChildren } from "preact";
import { useId, useRef } from "preact/hooks";
import { usePiegeFocus } from "./piegeFocus";

/**
 * Modal dialog: focus moves into it on opening and back to where it was on closing;
 * Tab stays inside; Escape asks to close (onFermer) when the dialog allows it.
 * Its accessible name is `etiquette` when given, else its title.
 */
export function Dialogue({
  titre,
  children,
  onFermer,
  role = "dialog",
  testId,
  id,
  etiquette,
}: {
  titre: string;
  children: ComponentChildren;
  onFermer?: () => void;
  role?: "dialog" | "alertdialog";
  testId?: string;
  id?: string;
  etiquette?: string;
}) {
  const boite = useRef<HTMLDivElement>(null);
  const idTitre = useId();
  const auClavier = usePiegeFocus(boite, onFermer);

  return (
    <div class="zivaro-voile">
      <div
        ref={boite}
        class="zivaro-dialogue"
        role={role}
        id={id}
        aria-modal="true"
        aria-label={etiquette}
        aria-labelledby={etiquette ? undefined : idTitre}
        tabIndex={-1}
        onKeyDown={auClavier}
        data-testid={testId}
      >
        <h2 id={idTitre} class="zivaro-dialogue-titre">
          {titre}
        </h2>
        {children}
      </div>
    </div>
  );
}
