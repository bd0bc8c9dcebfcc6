import { fileConflits } from "./conflits";
import type { FileConflits } from "./fileConflits";
import { useFileConflits } from "./useFileConflits";

/** How many conflicts wait, shown or set aside, and the reopening of those set aside. */
export function useConflitsEnAttente(file: FileConflits = fileConflits): { nombre: number; rouvrir: () => void } {
  const etat = useFileConflits(file);
  return { nombre: etat.conflits.length + etat.reportes.length, rouvrir: () => file.rouvrir() };
}
