import { useReducer } from "preact/hooks";
import { ETAT_INITIAL, reduireCoquille, type ActionCoquille, type EtatCoquille } from "./etatCoquille";

/**
 * The shell's navigation state, held by whoever outlives the lock screen, so that
 * the screen and history survive a lock as they should.
 */
export function useEtatCoquille(): [EtatCoquille, (action: ActionCoquille) => void] {
  return useReducer(reduireCoquille, ETAT_INITIAL);
}
