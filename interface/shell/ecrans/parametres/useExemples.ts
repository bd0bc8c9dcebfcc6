import { useState } from "preact/hooks";
import { texteErreur } from "../../../core/erreurs";
import { effacerExemples, genererExemples } from "../../../core/stockage";
import { messageExemplesCrees, messageExemplesSupprimes } from "./messages";
import type { Signaler } from "./useMessage";

type Operation = "generer" | "effacer";

/** Sample generation and clearing under the account, then the home counts again. */
export function useExemples(utilisateur: string, recompter: () => void, signaler: Signaler) {
  const [enCours, setEnCours] = useState<Operation | null>(null);

  const lancer = async (operation: Operation) => {
    if (enCours) return;
    setEnCours(operation);
    try {
      const n = operation === "generer" ? await genererExemples(utilisateur) : await effacerExemples(utilisateur);
      signaler(operation === "generer" ? messageExemplesCrees(n) : messageExemplesSupprimes(n));
    } catch (erreur) {
      signaler(
        (operation === "generer" ? "Génération des exemples impossible : " : "Effacement des exemples impossible : ") +
          texteErreur(erreur),
        true,
      );
    } finally {
      // Steps already done stay done even after a failure: count again either way.
      recompter();
      setEnCours(null);
    }
  };

  return { enCours, generer: () => lancer("generer"), effacer: () => lancer("effacer") };
}
