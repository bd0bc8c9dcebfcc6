import { garderConflitsReportes, lireConflitsReportes } from "./conflitsReportes";
import { FileConflits } from "./fileConflits";
import { resoudreConflitPaquet } from "./resolutionPaquet";

/**
 * A queue that settles in this store the conflicts of packets (a reported one is found
 * again by the next import) and of the devices' writes pulled by the principal (the
 * server forgot those: set aside, they are kept in the store until settled).
 */
export function nouvelleFileConflits(): FileConflits {
  const file = new FileConflits();
  file.enregistrerGestion("paquet", { resoudre: resoudreConflitPaquet });
  file.enregistrerGestion("appareil", { resoudre: resoudreConflitPaquet, garder: garderConflitsReportes });
  return file;
}

/** The interface's one queue, shown by the conflict dialog above every screen. */
export const fileConflits = nouvelleFileConflits();

/** At the principal's start: the devices' writes set aside in an earlier session wait again. */
export async function restaurerConflitsReportes(file: FileConflits = fileConflits): Promise<void> {
  file.restaurer(await lireConflitsReportes());
}
