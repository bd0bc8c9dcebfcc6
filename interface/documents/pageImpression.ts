/** The print page of a document: the same house style as the PDF, laid out by the view's own print engine. */
import {
  fonctionSignataire,
  identiteSignataire,
  imagesApposees,
  lieuEtDate,
  lignesMentions,
  logoImprime,
  titreImprime,
} from "./contenuDocument";
import type { DescriptionDocument } from "./description";
import { echapperHtml as e } from "./echapperHtml";
import { OBLIQUE, debutPied, piedDePage } from "./formatPage";
import { geometrieA4 } from "./orientations";
import { MARGES_DENSITE, type Densite } from "./preferencesTableau";
import { COULEURS, PART_BLEUE_BANDE, TEXTE_PLACE_SIGNATURE, TEXTE_SIGNATURE_IMPORTEE } from "./styleMaison";
import { tableauDocument, type CelluleDocument } from "./tableauDocument";

export interface OptionsPageImpression {
  /**
   * The engine numbers printed sheets itself (page margin boxes): the footer goes into
   * the page margin with the real page number and count instead of "Page 1 / 1".
   */
  numeroterPages?: boolean;
}

/** Whether this view's print engine fills page margin boxes (Chromium does, WebKitGTK does not). */
export function pagesNumerotablesALImpression(): boolean {
  return "CSSMarginRule" in globalThis;
}

/** The page loads nothing but its data URL images: its styles are inline, it has no script. */
const POLITIQUE_PAGE_IMPRESSION =
  "default-src 'none'; img-src data:; style-src 'unsafe-inline'; base-uri 'none'; form-action 'none'";

const marge = (densite: Densite) => `${MARGES_DENSITE[densite].vertical}px ${MARGES_DENSITE[densite].horizontal}px`;

function cellule(balise: "th" | "td", c: CelluleDocument, densite: Densite): string {
  const style = `text-align:${c.h};vertical-align:${c.v ?? "middle"};padding:${marge(c.pad ?? densite)}`;
  return `<${balise} style="${style}">${e(c.texte)}</${balise}>`;
}

function tableau(description: DescriptionDocument): string {
  const t = tableauDocument(description);
  const colonnes = t.largeurs
    ? `<colgroup>${t.largeurs.map((l) => `<col style="width:${e(l)}">`).join("")}</colgroup>`
    : "";
  const entetes = t.entetes.map((c) => cellule("th", c, t.densite)).join("");
  const lignes = t.lignes.map((l) => `<tr>${l.map((c) => cellule("td", c, t.densite)).join("")}</tr>`).join("");
  // In a body of its own: a table foot would be repeated on every sheet.
  const totaux = t.totaux
    ? `<tbody class="totaux"><tr>${t.totaux.map((c) => cellule("td", { ...c, v: "middle" }, t.densite)).join("")}</tr></tbody>`
    : "";
  return `<table>${colonnes}<thead><tr>${entetes}</tr></thead><tbody>${lignes}</tbody>${totaux}</table>`;
}

function signature(description: DescriptionDocument): string {
  const { signature, cachet } = imagesApposees(description.structure);
  const identite = identiteSignataire(description.structure);
  const images = [
    signature ? `<img class="signature-image" src="${e(signature)}" alt="Signature">` : "",
    cachet ? `<img class="cachet" src="${e(cachet)}" alt="Cachet">` : "",
  ].join("");
  const espace =
    signature || cachet
      ? `<div class="images">${images}</div><div class="importee">${TEXTE_SIGNATURE_IMPORTEE}</div>`
      : `<div class="place">${TEXTE_PLACE_SIGNATURE}</div>`;
  return (
    `<section class="signature"><div>${e(lieuEtDate(description))}</div>` +
    `<div class="fonction">${e(fonctionSignataire(description.structure))}</div>${espace}` +
    (identite ? `<div class="identite">${e(identite)}</div>` : "") +
    "</section>"
  );
}

function styles(description: DescriptionDocument, numeroterPages: boolean): string {
  const orientation = description.orientation ?? "portrait";
  const bleu = `${PART_BLEUE_BANDE * 100}%`;
  // Printed sheets numbered by the engine, in the page margin; the in-page footer is then left out.
  const marges = numeroterPages
    ? `@bottom-right{content:"${debutPied(orientation)}" counter(page) "${OBLIQUE}" counter(pages);font:10.5px Inter,Arial,sans-serif;color:${COULEURS.attenue};vertical-align:top;padding-top:8px;border-top:1px solid #CBD5E1}`
    : "";
  return `@page{size:A4 ${orientation};margin:${geometrieA4(orientation).margeImpressionMm}mm;${marges}}
*{box-sizing:border-box}
html,body{margin:0;background:#fff;color:${COULEURS.texte};font-family:Inter,Arial,sans-serif;-webkit-print-color-adjust:exact;print-color-adjust:exact}
.bande{height:5px;margin-bottom:10px;background:linear-gradient(to right,${COULEURS.bleu} ${bleu},${COULEURS.or} ${bleu})}
.entete{display:grid;grid-template-columns:1fr auto 1fr;gap:14px;align-items:start;padding-bottom:12px;margin-bottom:16px;border-bottom:2px solid ${COULEURS.bleu}}
.organisme{font-weight:800;color:${COULEURS.bleu};font-size:15px}
.logo img{display:block;max-height:54px;max-width:110px}
.mentions{text-align:right;font-size:11.5px;color:${COULEURS.mentions};white-space:pre-line}
h1{margin:0 0 14px;text-align:center;font-size:16px}
table{width:100%;border-collapse:collapse;border:1pt solid ${COULEURS.cadreTableau};font-size:${orientation === "landscape" ? 11 : 12}px}
thead{display:table-header-group}
tr{break-inside:avoid}
th,td{overflow-wrap:anywhere}
th{color:${COULEURS.blanc};background:${COULEURS.bleu};border:0.75pt solid #93A8D8}
td{border:0.75pt solid ${COULEURS.grilleTableau}}
tbody:not(.totaux) tr:nth-child(even) td{background:${COULEURS.fondAlterne}}
.totaux td{background:${COULEURS.fondTotaux};font-weight:700}
.signature{width:270px;margin:24px 0 0 auto;text-align:center;font-size:12px;break-inside:avoid}
.fonction{margin-top:4px;font-weight:700}
.images{display:flex;justify-content:center;align-items:center;gap:12px;margin:8px 0}
.signature-image{max-height:66px;max-width:130px}
.cachet{max-height:76px;max-width:76px}
.importee{font-size:10px;font-style:italic;color:${COULEURS.discret}}
.place{margin:26px 0 34px;font-size:11px;color:${COULEURS.discret}}
.identite{margin-top:6px;font-weight:800;color:${COULEURS.bleu}}
footer{display:flex;justify-content:space-between;margin-top:20px;padding-top:8px;border-top:1px solid #CBD5E1;font-size:10.5px;color:${COULEURS.attenue}}`;
}

export function pageImpression(description: DescriptionDocument, options: OptionsPageImpression = {}): string {
  const numeroterPages = options.numeroterPages ?? false;
  const logo = logoImprime(description.structure);
  const pied = numeroterPages
    ? ""
    : `<footer><span></span><span>${piedDePage(description.orientation ?? "portrait", 1, 1)}</span></footer>`;
  return (
    `<!doctype html>
<html lang="fr"><head><meta charset="utf-8"><meta http-equiv="Content-Security-Policy" content="${POLITIQUE_PAGE_IMPRESSION}"><title>${e(description.titre)}</title><style>${styles(description, numeroterPages)}</style></head>
<body><div class="bande"></div>
<header class="entete"><div class="organisme">${e(description.structure.nomOrganisme)}</div>` +
    `<div class="logo">${logo ? `<img src="${e(logo)}" alt="Logo">` : ""}</div>` +
    `<div class="mentions">${lignesMentions(description).map(e).join("\n")}</div></header>
<h1>${e(titreImprime(description))}</h1>
${tableau(description)}
${description.signable ? signature(description) : ""}
${pied}
</body></html>`
  );
}
