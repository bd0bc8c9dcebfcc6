import { useRef, useState } from "preact/hooks";
import type { BilanImport, ConfirmationImport } from "./importPaquet";

export interface ConfirmationEnCours {
  /** The counts of the import waiting for an answer; null when nothing is asked. */
  bilan: BilanImport | null;
  demander: ConfirmationImport;
  repondre(oui: boolean): void;
}

/** The question an import asks before deleting many records, answered from a dialog. */
export function useConfirmationImport(): ConfirmationEnCours {
  const [bilan, setBilan] = useState<BilanImport | null>(null);
  const reponse = useRef<((oui: boolean) => void) | null>(null);
  return {
    bilan,
    demander: (essai) =>
      new Promise<boolean>((resoudre) => {
        reponse.current = resoudre;
        setBilan(essai);
      }),
    repondre(oui) {
      reponse.current?.(oui);
      reponse.current = null;
      setBilan(null);
    },
  };
}
