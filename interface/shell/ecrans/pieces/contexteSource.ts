/** The pieces' source for the screens below: the store, unless a collaborator's device provides its own. */
import { createContext } from "preact";
import { useContext } from "preact/hooks";
import { sourcePiecesLocale, type SourcePieces } from "../../../core/stockage/sourcePieces";

export const ContexteSourcePieces = createContext<SourcePieces>(sourcePiecesLocale);

export function useSourcePieces(): SourcePieces {
  return useContext(ContexteSourcePieces);
}
