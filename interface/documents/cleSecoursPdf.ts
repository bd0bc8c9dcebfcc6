/** The owner's recovery key as a one-page PDF saved into Documents, unopened; never throws. */
import { texteErreur } from "../core/erreurs";
import { APPLICATION } from "../core/identite";
import { enregistrerFichier, type ResultatOperation } from "../hote";
import { POLICE_DOCUMENTS } from "./definitionPdf";
import { pdfEnBase64 } from "./ecrivainPdf";
import type { DefinitionPdf } from "./typesPdf";

export const NOM_FICHIER_CLE_SECOURS = "Cle_de_secours_ZIVARO.pdf";

export function definitionCleSecours(
  cle: string,
  identifiant: string,
  nomOrganisme: string,
  date: Date,
): DefinitionPdf {
  return {
    pageSize: "A4",
    pageOrientation: "portrait",
    pageMargins: [56, 64, 56, 64],
    info: { title: "Clé de secours" },
    defaultStyle: { font: POLICE_DOCUMENTS, fontSize: 11, color: "#1f2937" },
    content: [
      { text: APPLICATION.nom, fontSize: 10, color: "#6b7280" },
      { text: "Clé de secours du Propriétaire", fontSize: 20, bold: true, margin: [0, 6, 0, 4] },
      { text: `${nomOrganisme} — compte « ${identifiant} »`, margin: [0, 0, 0, 24] },
      { text: cle, fontSize: 26, bold: true, alignment: "center", margin: [0, 12, 0, 24] },
      {
        text:
          "Cette clé remplace votre code PIN s'il est oublié : sur l'écran de verrouillage, choisissez « PIN oublié ? », " +
          "saisissez la clé puis votre nouveau PIN.",
        margin: [0, 0, 0, 8],
      },
      {
        text:
          "Imprimez cette page ou recopiez la clé, rangez-la hors de l'ordinateur, puis supprimez ce fichier : " +
          "quiconque la détient peut changer votre PIN. L'application ne la conserve pas et ne peut pas la réafficher.",
        margin: [0, 0, 0, 8],
      },
      { text: `Remise le ${date.toLocaleDateString("fr-FR")}.`, color: "#6b7280" },
    ],
    footer: () => ({ text: "" }),
  };
}

export async function enregistrerCleSecoursPdf(
  cle: string,
  identifiant: string,
  nomOrganisme: string,
): Promise<ResultatOperation> {
  try {
    const base64 = await pdfEnBase64(definitionCleSecours(cle, identifiant, nomOrganisme, new Date()));
    return await enregistrerFichier(NOM_FICHIER_CLE_SECOURS, "application/pdf", base64, false);
  } catch (erreur) {
    return { ok: false, message: "Erreur export PDF : " + texteErreur(erreur) };
  }
}
