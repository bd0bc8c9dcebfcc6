/** Title requests: what a certificate or the diploma prints. */
import type { ResultatModule } from "./resultats";
import { referenceDiplome } from "./references";

export interface DemandeTitre {
  readonly typeTitre: "certificat" | "diplome";
  readonly apprenant: string;
  /** Certificate only. */
  readonly moduleNom?: string;
  /** Certificate only. */
  readonly note?: number;
  readonly dateReussite: string;
  readonly dateDelivrance: string;
  readonly reference: string;
}

/** A passed module's certificate; today stands in for a missing date. */
export function demandeCertificat(
  apprenant: string,
  moduleNom: string,
  resultat: ResultatModule,
  aujourdhui: string,
): DemandeTitre {
  return {
    typeTitre: "certificat",
    apprenant,
    moduleNom,
    note: resultat.note ?? 0,
    dateReussite: resultat.dateReussite ?? aujourdhui,
    dateDelivrance: resultat.dateDelivrance ?? aujourdhui,
    reference: resultat.reference ?? "",
  };
}

/** The diploma is not stored: dated today, with a reference made anew each time. */
export function demandeDiplome(apprenant: string, aujourdhui: string, maintenantMs: number): DemandeTitre {
  return {
    typeTitre: "diplome",
    apprenant,
    dateReussite: aujourdhui,
    dateDelivrance: aujourdhui,
    reference: referenceDiplome(maintenantMs),
  };
}
