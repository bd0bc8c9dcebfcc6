/** The ticked rows of the wide table. */
import { useMemo, useState } from "preact/hooks";
import { basculerTout, toutSelectionne } from "../liste/selection";

export function useSelection(idsMontres: readonly string[]) {
  const [ids, remplacer] = useState<ReadonlySet<string>>(new Set());
  const toutCoche = useMemo(() => toutSelectionne(ids, idsMontres), [ids, idsMontres]);
  return {
    ids,
    toutCoche,
    remplacer,
    cocher: (id: string, coche: boolean) => {
      const suivante = new Set(ids);
      if (coche) suivante.add(id);
      else suivante.delete(id);
      remplacer(suivante);
    },
    basculerTout: () => remplacer(basculerTout(ids, idsMontres)),
  };
}

export type Selection = ReturnType<typeof useSelection>;
