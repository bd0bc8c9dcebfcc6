/** One action at a time, its outcome as one French sentence, and the busy flag while it runs. */
import { useState } from "preact/hooks";
import { texteErreur } from "../../../core/erreurs";

export interface Issue {
  message: string;
  erreur: boolean;
}

export function useActionBusy() {
  const [occupe, setOccupe] = useState("");
  const [issue, setIssue] = useState<Issue | null>(null);
  /** Runs `travail` under the name `nom`; its resolved text is the success message. */
  const lancer = async (nom: string, travail: () => Promise<string | void>) => {
    if (occupe) return;
    setOccupe(nom);
    setIssue(null);
    try {
      const message = await travail();
      if (message) setIssue({ message, erreur: false });
    } catch (e) {
      setIssue({ message: texteErreur(e), erreur: true });
    } finally {
      setOccupe("");
    }
  };
  return { occupe, issue, setIssue, lancer };
}
