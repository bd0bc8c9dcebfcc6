/**
 * Where focus goes when a view replaces another: without this it falls to the page body
 * and a keyboard or screen-reader user starts again from the top.
 */

/** The screen's own heading inside `racine` (else its first one), made focusable by script only. */
export function focaliserTitre(racine: Element | null): void {
  const titre =
    racine?.querySelector<HTMLElement>(".zivaro-ecran h1, .zivaro-ecran h2") ??
    racine?.querySelector<HTMLElement>("h1, h2");
  if (!titre) return;
  if (!titre.hasAttribute("tabindex")) titre.tabIndex = -1;
  titre.focus({ preventScroll: true });
}

/** The first field one can type in inside `racine`; its heading when there is none. */
export function focaliserPremierChamp(racine: Element | null): void {
  const champ = racine?.querySelector<HTMLElement>(
    "input:not([type=hidden]):not([readonly]):not([disabled]), select:not([disabled]), textarea:not([readonly])",
  );
  if (champ) champ.focus({ preventScroll: true });
  else focaliserTitre(racine);
}
