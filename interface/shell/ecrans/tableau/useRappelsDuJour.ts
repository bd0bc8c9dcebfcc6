/**
 * The renewals falling due within the week, shown once a day per account: the first
 * arrival home of the day (that is, after unlocking) lists them; later ones do not.
 */
import { useEffect, useState } from "preact/hooks";
import { rappelsRenouvellement, type Renouvellement, type TableauDeBord } from "../../../core/tableau/tableauDeBord";
import { lire, magasinParDefaut } from "../../../ui/affichage/preferences";

const CLE_RAPPELS = "zivaro-rappels-renouvellement-v1";

export function useRappelsDuJour(compteId: string, tableau: TableauDeBord | null, aujourdhui: string) {
  const [rappels, setRappels] = useState<Renouvellement[]>([]);
  useEffect(() => {
    if (!tableau) return;
    const dus = rappelsRenouvellement(tableau);
    if (dus.length === 0) return;
    const magasin = magasinParDefaut();
    const cle = `${CLE_RAPPELS}-${compteId}`;
    if (lire(magasin, cle) === aujourdhui) return;
    try {
      magasin?.setItem(cle, aujourdhui);
    } catch {
      // A refused store shows the reminders again next time: better than never.
    }
    setRappels(dus);
    // Once per mount: later reloads of the figures do not bring the list back.
  }, [tableau === null]);
  return { rappels, fermer: () => setRappels([]) };
}
