import type { ComponentChildren } from "preact";
import { useEffect, useId, useRef } from "preact/hooks";

const FOCALISABLES =
  'button:not([disabled]), [href], input:not([disabled]), select:not([disabled]), textarea:not([disabled]), [tabindex]:not([tabindex="-1"])';

/**
 * Modal dialog: focus moves into it on opening and back to where it was on closing;
 * Tab stays inside; Escape asks to close (onFermer) when the dialog allows it.
 */
export function Dialogue({
  titre,
  children,
  onFermer,
  role = "dialog",
  testId,
}: {
  titre: string;
  children: ComponentChildren;
  onFermer?: () => void;
  role?: "dialog" | "alertdialog";
  testId?: string;
}) {
  const boite = useRef<HTMLDivElement>(null);
  const idTitre = useId();
  const fermer = useRef(onFermer);
  fermer.current = onFermer;

  useEffect(() => {
    const precedent = document.activeElement as HTMLElement | null;
    const premier = boite.current?.querySelector<HTMLElement>(FOCALISABLES);
    (premier ?? boite.current)?.focus();
    return () => {
      if (precedent && document.contains(precedent)) precedent.focus();
    };
  }, []);

  const auClavier = (e: KeyboardEvent) => {
    if (e.key === "Escape" && fermer.current) {
      e.stopPropagation();
      fermer.current();
      return;
    }
    if (e.key !== "Tab" || !boite.current) return;
    const elements = [...boite.current.querySelectorAll<HTMLElement>(FOCALISABLES)];
    if (elements.length === 0) return;
    const premier = elements[0]!;
    const dernier = elements[elements.length - 1]!;
    if (e.shiftKey && document.activeElement === premier) {
      e.preventDefault();
      dernier.focus();
    } else if (!e.shiftKey && document.activeElement === dernier) {
      e.preventDefault();
      premier.focus();
    }
  };

  return (
    <div class="zivaro-voile">
      <div
        ref={boite}
        class="zivaro-dialogue"
        role={role}
        aria-modal="true"
        aria-labelledby={idTitre}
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
