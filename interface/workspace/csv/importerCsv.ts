/**
 * A CSV file into new records: the whole file is decoded and read before the first save,
 * so a file that cannot be read creates nothing.
 */
import type { DefinitionModule } from "../../core/catalogue/types";
import type { Fiche } from "../../core/stockage";
import type { Canal, Progression } from "../liste/canal";
import { lireImportCsv } from "./importCsv";
import { decoderCsv } from "./lectureCsv";
import { MESSAGE_AUCUNE_DONNEE, MESSAGE_CSV_ILLISIBLE, messageImportAnnule, messageImportCsv } from "./messages";

export interface IssueImportCsv {
  readonly message: string;
  readonly erreur: boolean;
  /** Rows saved: the list reloads when any were. */
  readonly enregistrees: number;
}

export async function importerCsv(
  fichier: Blob,
  module: DefinitionModule,
  canal: Canal,
  {
    progression,
    arret,
    maintenant = new Date(),
  }: { progression?: Progression; arret?: AbortSignal; maintenant?: Date } = {},
): Promise<IssueImportCsv> {
  let octets: Uint8Array;
  try {
    octets = new Uint8Array(await fichier.arrayBuffer());
  } catch {
    return { message: MESSAGE_CSV_ILLISIBLE, erreur: true, enregistrees: 0 };
  }
  const lecture = lireImportCsv(module, decoderCsv(octets), maintenant);
  if (!lecture) return { message: MESSAGE_AUCUNE_DONNEE, erreur: true, enregistrees: 0 };
  if ("refus" in lecture) return { message: lecture.refus, erreur: true, enregistrees: 0 };
  progression?.(0, lecture.fiches.length);
  const r = await canal.importer(module, lecture.fiches as Fiche[], progression, arret);
  if (r.annulee) {
    const message = messageImportAnnule(r.enregistrees) + (r.echec ? ` ${r.echec}` : "");
    return { message, erreur: r.echec !== undefined, enregistrees: r.enregistrees };
  }
  return {
    message: messageImportCsv(r.enregistrees, r.echec),
    erreur: r.echec !== undefined,
    enregistrees: r.enregistrees,
  };
}
