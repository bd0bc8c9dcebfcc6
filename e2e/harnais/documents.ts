// The A4 documents in real Chromium: the orientation selector mounted as a screen uses
// it (the choice kept by the caller), and the document actions on `window`.
// Preact is the interface's own copy: this folder has no node_modules of its own.
import { h, render } from "../../interface/node_modules/preact";
import { useState } from "../../interface/node_modules/preact/hooks";
import "../../interface/assets/styles/principal.css";
import type { Orientation, TypeDocument } from "../../interface/documents/description";
import { pageImpression, pagesNumerotablesALImpression } from "../../interface/documents/pageImpression";
import { imprimerA4, produirePdf } from "../../interface/documents/pdf";
import { SelecteurOrientation } from "../../interface/documents/SelecteurOrientation";

const choix: Orientation[] = [];

function Selecteur(p: { type: TypeDocument; orientation: Orientation; compact?: boolean; prefixe?: string }) {
  const [orientation, choisir] = useState(p.orientation);
  return h(SelecteurOrientation, {
    ...p,
    orientation,
    onChange: (o: Orientation) => {
      choix.push(o);
      choisir(o);
    },
  });
}

const api = {
  monterSelecteur: (p: { type: TypeDocument; orientation: Orientation; compact?: boolean; prefixe?: string }) =>
    render(h(Selecteur, p), document.getElementById("root")!),
  theme: (theme: "clair" | "sombre") => void (document.documentElement.dataset.theme = theme),
  choix: () => [...choix],
  pageImpression,
  pagesNumerotablesALImpression,
  produirePdf: async (...args: Parameters<typeof produirePdf>) => (await produirePdf(...args)).base64,
  imprimerA4: async (...args: Parameters<typeof imprimerA4>) => {
    const { ok, message } = await imprimerA4(...args);
    return { ok, message };
  },
};
export type ApiDocuments = typeof api;

(window as unknown as { zivaroDocuments: ApiDocuments }).zivaroDocuments = api;
document.body.dataset.pret = "oui";
