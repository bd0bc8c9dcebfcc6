import { FileConflits } from "./fileConflits";
import { resoudreConflitPaquet } from "./resolutionPaquet";

/**
 * A queue that settles in this store the conflicts of packets (a reported one is found
 * again by the next import) and of the devices' writes pulled by the principal.
 */
export function nouvelleFileConflits(): FileConflits {
  const file = new FileConflits();
  file.enregistrerGestion("paquet", { resoudre: resoudreConflitPaquet });
  file.enregistrerGestion("appareil", { resoudre: resoudreConflitPaquet });
  return file;
}

/** The interface's one queue, shown by the conflict dialog above every screen. */
export const fileConflits = nouvelleFileConflits();
