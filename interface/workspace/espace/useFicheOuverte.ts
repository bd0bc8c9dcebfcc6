/** The record shown in the sheet, following each reload of the rows. */
import { useEffect, useState } from "preact/hooks";
import type { Fiche } from "../../core/stockage";

/** `onDisparue` runs when a reload no longer holds the open record. */
export function useFicheOuverte(fiches: readonly Fiche[] | null, onDisparue: () => void) {
  const [ouverte, setOuverte] = useState<Fiche | null>(null);
  useEffect(() => {
    if (!ouverte || fiches === null) return;
    const rechargee = fiches.find((f) => f.id === ouverte.id);
    if (rechargee === ouverte) return;
    setOuverte(rechargee ?? null);
    if (!rechargee) onDisparue();
  }, [fiches]);
  return [ouverte, setOuverte] as const;
}
