import type { ComponentChildren } from "preact";
import { useRef } from "preact/hooks";
import { usePiegeFocus } from "../../ui/piegeFocus";

/** A drawer over the page: a modal dialog for assistive technology, closed by Escape or the veil. */
export function Tiroir({
  titre,
  cote,
  onFermer,
  children,
  testId,
}: {
  titre: string;
  cote: "gauche" | "bas";
  onFermer: () => void;
  children: ComponentChildren;
  testId: string;
}) {
  const boite = useRef<HTMLDivElement>(null);
  const auClavier = usePiegeFocus(boite, onFermer);
  return (
    <div class="zivaro-tiroir-voile" onClick={(e) => e.target === e.currentTarget && onFermer()}>
      <div
        ref={boite}
        class={`zivaro-tiroir zivaro-tiroir-${cote}`}
        role="dialog"
        aria-modal="true"
        aria-label={titre}
        tabIndex={-1}
        onKeyDown={auClavier}
        data-testid={testId}
      >
        {children}
      </div>
    </div>
  );
}
