/** A view opened or closed inside the workspace takes the focus: the form its first field, the list and the sheet their heading. */
import type { RefObject } from "preact";
import { useEffect, useRef } from "preact/hooks";
import { focaliserPremierChamp, focaliserTitre } from "../../ui/focus";
import type { VueEspace } from "../titreVue";

export function useFocusVue(racine: RefObject<HTMLElement | null>, vue: VueEspace): void {
  const premiere = useRef(true);
  useEffect(() => {
    // The arrival on the screen is the shell's to focus.
    if (premiere.current) {
      premiere.current = false;
      return;
    }
    if (vue === "formulaire") focaliserPremierChamp(racine.current?.querySelector("form") ?? null);
    else focaliserTitre(racine.current);
  }, [vue]);
}
