/** What the screen says after each document action, and the names of the files it writes. */
import type { Orientation } from "../../documents/description";

interface Issue {
  readonly ok: boolean;
  readonly message?: string;
}

/** The builder's own message with the orientation, else the screen's message for success or failure. */
function rapporter(issue: Issue, libelle: string, reussite: string, echec: string): string {
  if (issue.message) return `${issue.message} (${libelle})`;
  return issue.ok ? `${reussite} (${libelle}).` : echec;
}

export const messageExport = (issue: Issue, libelle: string): string =>
  rapporter(issue, libelle, "Export PDF terminé", "Échec de l'export PDF.");

export const messageImpression = (issue: Issue, libelle: string): string =>
  rapporter(issue, libelle, "Impression prête", "Impression impossible.");

export const messageFicheVierge = (issue: Issue, libelle: string): string =>
  rapporter(issue, libelle, "Fiche vierge PDF générée", "Échec fiche vierge.");

export const nomFichierExport = (moduleId: string, orientation: Orientation, maintenantMs: number): string =>
  `${moduleId}-${orientation}-${maintenantMs}.pdf`;

export const nomFichierApercu = (moduleId: string, orientation: Orientation): string =>
  `${moduleId}-${orientation}.pdf`;

export const MESSAGE_WHATSAPP_FICHE = "WhatsApp ouvert avec le récapitulatif de la fiche.";
