import { texteErreur } from "../core/erreurs";
import type { Hote } from "./hote";
import type { ZivaroNative } from "./hotes";
import { nomDossierApplication } from "./nomDossier";
import { fichierEnregistre } from "./resultat";

// The Android container: each operation its native object offers, the others by
// `repli`. The methods are called on the object, never detached from it.
export function creerHoteAndroid(natif: ZivaroNative, repli: Hote): Hote {
  const hote: Hote = {
    enregistrer: repli.enregistrer,
    imprimer: repli.imprimer,
    partager: repli.partager,
    rendrePages: repli.rendrePages,
    ouvrirLien: repli.ouvrirLien,
  };
  if (natif.saveFile) {
    hote.enregistrer = async (nomFichier, typeContenu, contenuBase64, ouvrirApres) => {
      try {
        const chemin = await natif.saveFile!(
          nomFichier,
          typeContenu,
          contenuBase64,
          nomDossierApplication,
          ouvrirApres,
        );
        return fichierEnregistre(String(chemin ?? ""));
      } catch (e) {
        return { ok: false, message: `Échec d'enregistrement Android : ${texteErreur(e)}` };
      }
    };
  }
  if (natif.printPdf) {
    hote.imprimer = async (fournirPdf, _html, nomTravail, orientation) => {
      const pdfBase64 = await fournirPdf();
      try {
        await natif.printPdf!(`print-${Date.now()}.pdf`, pdfBase64, nomTravail, orientation);
        const sens = orientation === "landscape" ? "Paysage" : "Portrait";
        return { ok: true, message: `Service d'impression Android ouvert (${sens}).` };
      } catch (e) {
        return { ok: false, message: `Impression Android impossible : ${texteErreur(e)}` };
      }
    };
  }
  if (natif.shareFile) {
    hote.partager = async (nomFichier, typeContenu, contenuBase64, titre) => {
      try {
        await natif.shareFile!(nomFichier, typeContenu, contenuBase64, titre || nomFichier, nomDossierApplication);
        return { ok: true, message: "Fenêtre de partage Android ouverte." };
      } catch (e) {
        return { ok: false, message: `Partage Android impossible : ${texteErreur(e)}` };
      }
    };
  }
  if (natif.renderPdfPages) {
    hote.rendrePages = async (pdfBase64, largeurMax) => {
      const pages = await natif.renderPdfPages!(pdfBase64, largeurMax);
      return Array.isArray(pages) ? pages.filter((p): p is string => typeof p === "string" && p !== "") : [];
    };
  }
  if (natif.openWhatsApp) {
    hote.ouvrirLien = async (url) => {
      try {
        await natif.openWhatsApp!(url);
      } catch {
        await repli.ouvrirLien(url);
      }
    };
  }
  return hote;
}
