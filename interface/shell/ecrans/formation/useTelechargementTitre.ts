import { useState } from "preact/hooks";
import type { DemandeTitre } from "../../../core/formation/titres";
import { genererTitrePdf } from "../../../documents/titres/genererTitrePdf";

/** Makes and saves the title's PDF once at a time; the outcome is told in the dialog and on the screen. */
export function useTelechargementTitre(titre: DemandeTitre, onMessage: (message: string) => void) {
  const [occupe, setOccupe] = useState(false);
  const [resultat, setResultat] = useState<{ ok: boolean; message: string } | null>(null);

  const telecharger = async () => {
    if (occupe) return;
    setOccupe(true);
    setResultat(null);
    const { ok, message } = await genererTitrePdf(titre);
    const texte = message || "Titre PDF généré.";
    setResultat({ ok, message: texte });
    onMessage(texte);
    setOccupe(false);
  };

  return { telecharger, occupe, resultat };
}
