/** The wording of a training title: what the PDF prints, read from the title request. */
import { APPLICATION } from "../../core/identite";
import { SEUIL_REUSSITE } from "../../core/formation/notation";
import type { DemandeTitre } from "../../core/formation/titres";
import { EDITEUR } from "../../ui/editeur";

const APPLICATION_VERSIONNEE = `${APPLICATION.nom} (v${APPLICATION.version})`;

export function intituleTitre(type: DemandeTitre["typeTitre"]): string {
  return type === "diplome"
    ? "DIPLÔME OFFICIEL ZIVARO DE FIN DE FORMATION"
    : "CERTIFICAT OFFICIEL DE RÉUSSITE DE MODULE";
}

/** A certificate without a mark prints 0. */
function noteImprimee(titre: DemandeTitre): number {
  return titre.note ?? 0;
}

export function phraseTitre(titre: DemandeTitre): string {
  const debut = `${EDITEUR.nom} certifie que ${titre.apprenant}`;
  if (titre.typeTitre === "diplome") {
    return `${debut} a complété et réussi avec succès l'ensemble des 5 modules de la formation officielle à l'utilisation de l'application métier ${APPLICATION_VERSIONNEE}.`;
  }
  return `${debut} a réussi avec succès le module « ${titre.moduleNom ?? ""} » de la formation officielle à l'utilisation de ${APPLICATION.nom}, avec la note vérifiée de ${noteImprimee(titre)}/20 (seuil requis : ${SEUIL_REUSSITE}/20).`;
}

/** Label and value of each row of the title's table. */
export function lignesTitre(titre: DemandeTitre): [string, string][] {
  const parcours: [string, string] =
    titre.typeTitre === "diplome"
      ? ["Parcours validé", "Intégralité des 5 modules métier"]
      : ["Module validé", `${titre.moduleNom ?? ""} — Note ${noteImprimee(titre)}/20`];
  return [
    ["Application métier", APPLICATION_VERSIONNEE],
    parcours,
    ["Date de réussite / Date de délivrance", `${titre.dateReussite} / ${titre.dateDelivrance}`],
  ];
}

export function nomFichierTitre(titre: DemandeTitre): string {
  const prefixe = titre.typeTitre === "diplome" ? "Diplome" : "Certificat";
  return `${prefixe}-ZIVARO-${titre.reference}.pdf`;
}
