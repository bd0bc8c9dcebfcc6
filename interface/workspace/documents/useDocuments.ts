/** The screen's documents, reset with the visit of a module: orientations, PDF export, printing, the preview, the blank form, WhatsApp. */
import { useState } from "preact/hooks";
import type { DefinitionModule } from "../../core/catalogue/types";
import { dateDuJour } from "../../core/dates";
import { texteErreur } from "../../core/erreurs";
import type { Fiche } from "../../core/stockage";
import type { DescriptionDocument, Orientation, StructureDocument } from "../../documents/description";
import { ficheVierge } from "../../documents/ficheVierge";
import { libelleOrientation, memoriserOrientation, orientationDe } from "../../documents/orientations";
import { exporterPdf, imprimerA4, produirePdf } from "../../documents/pdf";
import type { PreferencesTableau } from "../../documents/preferencesTableau";
import { ouvrirWhatsApp } from "../../hote";
import { descriptionFiche, descriptionListe, resumeWhatsApp, type ContexteDocument } from "./descriptions";
import {
  MESSAGE_WHATSAPP_FICHE,
  messageExport,
  messageFicheVierge,
  messageImpression,
  nomFichierExport,
} from "./messages";

export type TypeCible = "liste" | "fiche";

/** What a document is made of: its title, its records, its kind and its orientation. */
export interface Cible {
  readonly titre: string;
  readonly fiches: readonly Fiche[];
  readonly type: TypeCible;
  readonly orientation: Orientation;
}

interface Entree {
  module: DefinitionModule;
  structure: StructureDocument;
  devise: string;
  preferences: PreferencesTableau;
  informer: (texte: string, erreur?: boolean) => void;
}

export function useDocuments(e: Entree) {
  const [orientationListe, setOrientationListe] = useState<Orientation>(() => orientationDe("liste"));
  const [orientationFiche, setOrientationFiche] = useState<Orientation>(() => orientationDe("fiche"));
  const [listeChangee, setListeChangee] = useState(false);
  const [apercu, setApercu] = useState<Cible | null>(null);

  const contexte = (): ContexteDocument => ({
    module: e.module,
    structure: e.structure,
    devise: e.devise,
    dateDocument: dateDuJour(),
  });

  const decrire = (cible: Cible): DescriptionDocument =>
    cible.type === "fiche" && cible.fiches.length === 1
      ? descriptionFiche(contexte(), cible.fiches[0]!, cible.orientation)
      : descriptionListe(contexte(), cible.fiches, cible.orientation, cible.titre, e.preferences);

  const exporter = async (cible: Cible, ouvrirApres = false) => {
    const libelle = libelleOrientation(cible.orientation);
    try {
      const nom = nomFichierExport(e.module.id, cible.orientation, Date.now());
      const r = await exporterPdf(decrire(cible), nom, ouvrirApres);
      e.informer(messageExport(r, libelle), !r.ok);
    } catch (erreur) {
      e.informer(`Erreur export PDF : ${texteErreur(erreur)}`, true);
    }
  };

  const imprimer = async (cible: Cible) => {
    const libelle = libelleOrientation(cible.orientation);
    try {
      const r = await imprimerA4(decrire(cible));
      e.informer(messageImpression(r, libelle), !r.ok);
    } catch (erreur) {
      e.informer(`Erreur impression : ${texteErreur(erreur)}`, true);
    }
  };

  const ficheViergeModule = async () => {
    const orientation = listeChangee ? orientationListe : orientationDe("vierge");
    const libelle = libelleOrientation(orientation);
    try {
      const r = await ficheVierge(e.module, e.structure, orientation);
      e.informer(messageFicheVierge(r, libelle), !r.ok);
    } catch (erreur) {
      e.informer(`Erreur export PDF : ${texteErreur(erreur)}`, true);
    }
  };

  const changerOrientation = (type: TypeCible, orientation: Orientation) => {
    memoriserOrientation(type, orientation);
    if (type === "liste") {
      setOrientationListe(orientation);
      setListeChangee(true);
    } else {
      setOrientationFiche(orientation);
    }
    setApercu((ouvert) => (ouvert && ouvert.type === type ? { ...ouvert, orientation } : ouvert));
  };

  const partagerWhatsApp = async (fiche: Fiche) => {
    await ouvrirWhatsApp(resumeWhatsApp(contexte(), fiche));
    e.informer(MESSAGE_WHATSAPP_FICHE);
  };

  const genererPdf = async (description: DescriptionDocument): Promise<string> =>
    (await produirePdf(description)).base64;

  return {
    orientationListe,
    orientationFiche,
    apercu,
    ouvrirApercu: setApercu,
    fermerApercu: () => setApercu(null),
    decrire,
    exporter,
    imprimer,
    ficheVierge: ficheViergeModule,
    changerOrientation,
    partagerWhatsApp,
    genererPdf,
  };
}
