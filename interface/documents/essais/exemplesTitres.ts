/** Title requests the titles' tests share. */
import type { DemandeTitre } from "../../core/formation/titres";

export const CERTIFICAT: DemandeTitre = {
  typeTitre: "certificat",
  apprenant: "Awa Mbemba",
  moduleNom: "Projets clients",
  note: 16,
  dateReussite: "02/12/2026",
  dateDelivrance: "03/12/2026",
  reference: "CERT-ORB-MODULE3-0421",
};

const { moduleNom: _m, note: _n, ...commun } = CERTIFICAT;
export const DIPLOME: DemandeTitre = { ...commun, typeTitre: "diplome", reference: "DIPL-ORB-7788" };
