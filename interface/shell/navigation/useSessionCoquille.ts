/** Ties the shell's navigation state to the account signed in now; unmounting the shell is the lock. */
import { useLayoutEffect } from "preact/hooks";
import { droitsDuRole } from "../../security/roles";
import type { CompteCoquille } from "../types";
import type { ActionCoquille, EtatCoquille } from "./etatCoquille";
import type { Acces } from "./routes";

export function useSessionCoquille(
  etat: EtatCoquille,
  envoyer: (action: ActionCoquille) => void,
  compte: CompteCoquille,
  estSecondaire: boolean,
): { acces: Acces; synchronise: boolean } {
  // Rights come from the account shown now, never from the state of a previous session.
  const acces: Acces = { droits: droitsDuRole(compte.role), estSecondaire };

  useLayoutEffect(() => {
    envoyer({ type: "deverrouiller", compteId: compte.id, acces });
    // Unmounting is the lock: nothing of an open form or dialog survives it.
    return () => envoyer({ type: "verrouiller" });
  }, [compte.id, compte.role, estSecondaire]);

  return { acces, synchronise: etat.compteId === compte.id };
}
