/** How far a CSV import has gone, redrawn at most once per hundredth of the file. */
import { useRef, useState } from "preact/hooks";

export interface EtatProgression {
  readonly traitees: number;
  readonly total: number;
}

export function useProgressionImport(): [EtatProgression | null, (traitees: number | null, total?: number) => void] {
  const [etat, setEtat] = useState<EtatProgression | null>(null);
  const centieme = useRef(-1);
  const suivre = (traitees: number | null, total = 0) => {
    if (traitees === null) {
      centieme.current = -1;
      return setEtat(null);
    }
    // Each redraw goes through the whole list view: a large file must not redraw it per row.
    const c = total > 0 ? Math.floor((traitees * 100) / total) : 0;
    if (c === centieme.current && traitees !== total) return;
    centieme.current = c;
    setEtat({ traitees, total });
  };
  return [etat, suivre];
}
