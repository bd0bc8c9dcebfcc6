/** Tells the shell which view is shown, its title, and whether an open form holds unsaved input. */
import { useEffect } from "preact/hooks";
import type { VueEspace } from "../titreVue";

export function useSignalerVue(
  shell: { onSale: (sale: boolean) => void; onVue: (vue: VueEspace, titre: string) => void },
  vue: VueEspace,
  sale: boolean,
  titre: string,
): void {
  useEffect(() => shell.onSale(vue === "formulaire" && sale), [vue, sale]);
  useEffect(() => shell.onVue(vue, titre), [vue, titre]);
}
