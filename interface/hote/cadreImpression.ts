import type { ResultatOperation } from "./resultat";

// The print page goes into a hidden frame so that only it is printed, not the
// screen around it. The frame needs a moment to lay the page out before printing.
const DELAI_IMPRESSION_MS = 180;
const DELAI_RETRAIT_MS = 3000;

const FENETRE_OUVERTE: ResultatOperation = { ok: true, message: "Fenêtre d'impression ouverte." };

function imprimerFenetre(): void {
  try {
    window.print();
  } catch {
    // Nothing else to offer: the message already tells the user what to expect.
  }
}

export function imprimerParCadre(html: string): ResultatOperation {
  let cadre: HTMLIFrameElement | undefined;
  try {
    cadre = document.createElement("iframe");
    cadre.setAttribute("aria-hidden", "true");
    cadre.tabIndex = -1;
    Object.assign(cadre.style, { position: "fixed", width: "0", height: "0", border: "0", visibility: "hidden" });
    document.body.appendChild(cadre);
    const doc = cadre.contentDocument;
    if (!doc) {
      cadre.remove();
      imprimerFenetre();
      return FENETRE_OUVERTE;
    }
    doc.open();
    doc.write(html);
    doc.close();
    const pret = cadre;
    setTimeout(() => {
      try {
        pret.contentWindow!.focus();
        pret.contentWindow!.print();
      } catch {
        imprimerFenetre();
      }
      setTimeout(() => pret.remove(), DELAI_RETRAIT_MS);
    }, DELAI_IMPRESSION_MS);
    return { ok: true, message: "Aperçu d'impression A4 envoyé vers l'imprimante." };
  } catch {
    try {
      cadre?.remove();
    } catch {
      // The frame may never have been placed.
    }
    imprimerFenetre();
    return FENETRE_OUVERTE;
  }
}
