import { FileConflits } from "./fileConflits";
import { resoudreConflitPaquet } from "./resolutionPaquet";

/** A queue that settles packet conflicts itself; a reported packet conflict is found again by the next import. */
export function nouvelleFileConflits(): FileConflits {
  const file = new FileConflits();
  file.enregistrerGestion("paquet", { resoudre: resoudreConflitPaquet });
  return file;
}

/** The interface's one queue, shown by the conflict dialog above every screen. */
export const fileConflits = nouvelleFileConflits();
