import type { ComponentChildren, RefObject } from "preact";
import { useId, useRef } from "preact/hooks";
import { usePiegeFocus } from "./piegeFocus";

/**
 * Modal dialog: focus moves into it on opening (to `focusInitial` when given) and back to
 * where it was on closing; Tab stays inside; Escape asks to close (onFermer) when the
 * dialog allows it. The title names it unless a `libelle` does.
 */
export function Dialogue({
  titre,
  children,
  onFermer,
  role = "dialog",
  testId,
  id,
  libelle,
  classe,
  focusInitial,
  retourFocus,
  occupe,
}: {
  titre: string;
  children: ComponentChildren;
  onFermer?: () => void;
  role?: "dialog" | "alertdialog";
  testId?: string;
  id?: string;
  libelle?: string;
  classe?: string;
  /** Selector of the element focused on opening; the first focusable one otherwise. */
  focusInitial?: string;
  /** Where focus goes back on closing, when not where it was on opening. */
  retourFocus?: RefObject<HTMLElement | null>;
  occupe?: boolean;
}) {
  const boite = useRef<HTMLDivElement>(null);
  const idTitre = useId();
  const auClavier = usePiegeFocus(boite, onFermer, focusInitial, retourFocus);

  return (
    <div class="zivaro-voile">
      <div
        ref={boite}
        id={id}
        class={classe ? `zivaro-dialogue ${classe}` : "zivaro-dialogue"}
        role={role}
        aria-modal="true"
        aria-label={libelle}
        aria-labelledby={libelle ? undefined : idTitre}
        aria-busy={occupe}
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
