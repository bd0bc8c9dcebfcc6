import type { RefObject } from "preact";
import { useEffect, useRef } from "preact/hooks";

/**
 * The evaluation form closed (marked or cancelled) with focus inside it: focus, fallen to
 * the page with the form, goes to the mark just told, else to the module's own
 * "Passer l'évaluation" button.
 */
export function useFocusApresQuiz(
  enEvaluation: string | null,
  message: string,
  carteMessage: RefObject<HTMLElement | null>,
): void {
  const avant = useRef({ enEvaluation, message });
  useEffect(() => {
    const precedent = avant.current;
    avant.current = { enEvaluation, message };
    if (precedent.enEvaluation === null || enEvaluation !== null) return;
    const actif = document.activeElement;
    if (actif && actif !== document.body) return;
    const nouveau = message !== "" && message !== precedent.message;
    const cible = nouveau
      ? carteMessage.current
      : document.querySelector<HTMLElement>(`[data-testid="evaluer-${precedent.enEvaluation}"]`);
    cible?.focus();
  }, [enEvaluation, message]);
}
