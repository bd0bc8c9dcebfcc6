import { describe, expect, it, vi, afterEach } from "vitest";
import { PNG, listeExemple, structureExemple } from "./essais/exemplesDocuments";
import { pageImpression, pagesNumerotablesALImpression } from "./pageImpression";

afterEach(() => void vi.unstubAllGlobals());

const piege = `<b>"Dupont" & fils</b>`;
const echappe = "&lt;b&gt;&quot;Dupont&quot; &amp; fils&lt;/b&gt;";

describe("page d'impression", () => {
  it("échappe chaque texte de la description, attributs d'image compris", () => {
    const page = pageImpression(
      listeExemple(1, 2, "portrait", {
        titre: piege,
        reference: piege,
        entetes: [piege, "B"],
        lignes: [[piege, "x"]],
        ligneTotaux: [piege],
        structure: structureExemple({
          nomOrganisme: piege,
          mentionsDroite: piege,
          villeSignature: piege,
          signataireFonction: piege,
          signataireNom: piege,
          afficherLogo: true,
          logoDataUrl: `data:image/png;base64,AA"><script>alert(1)</script>`,
        }),
      }),
    );
    expect(page).not.toContain("<b>");
    expect(page).not.toContain("<script>");
    expect(page).toContain(`<title>${echappe}</title>`);
    expect(page).toContain("<h1>&lt;B&gt;&quot;DUPONT&quot; &amp; FILS&lt;/B&gt;</h1>");
    for (const texte of [
      `<div class="organisme">${echappe}</div>`,
      `Réf. : ${echappe}`,
      `>${echappe}</th>`,
      `>${echappe}</td>`,
      `Fait à ${echappe}, le 14/12/2026`,
      `<div class="fonction">${echappe}</div>`,
      `Mme ${echappe}`,
      `src="data:image/png;base64,AA&quot;&gt;&lt;script&gt;alert(1)&lt;/script&gt;"`,
    ]) {
      expect(page).toContain(texte);
    }
  });

  it.each([
    ["portrait", "12mm", "12px", "A4 Portrait"],
    ["landscape", "10mm", "11px", "A4 Paysage"],
  ] as const)("%s : format, marge, taille du tableau et pied « Page 1 / 1 »", (orientation, marge, taille, format) => {
    const page = pageImpression(listeExemple(2, 3, orientation));
    expect(page).toContain(`@page{size:A4 ${orientation};margin:${marge};}`);
    expect(page).toMatch(new RegExp(`table\\{[^}]*font-size:${taille}`));
    expect(page).toContain(`<footer><span></span><span>${format} · Page 1 / 1</span></footer>`);
    expect(page).toMatch(/^<!doctype html>\n<html lang="fr">/);
  });

  it("pages numérotées par le moteur : le pied passe dans la marge de page, une seule fois", () => {
    const page = pageImpression(listeExemple(2, 3, "landscape"), { numeroterPages: true });
    expect(page).toContain(`@bottom-right{content:"A4 Paysage · Page " counter(page) " / " counter(pages);`);
    expect(page).not.toContain("<footer>");
    expect(page).not.toContain("Page 1 / 1");
  });

  it("en-tête : l'organisme sans ses niveaux, le logo seulement demandé et stocké, mentions puis référence et date", () => {
    const sansLogo = pageImpression(
      listeExemple(1, 1, "portrait", { structure: structureExemple({ afficherLogo: true }) }),
    );
    expect(sansLogo).toContain(`<div class="logo"></div>`);
    expect(sansLogo).not.toContain("RCCM");
    expect(sansLogo).toContain(
      `<div class="mentions">République du Congo\nUnité · Travail · Progrès\nRéf. : LST-004\nDate : 14/12/2026</div>`,
    );
    const avecLogo = pageImpression(
      listeExemple(1, 1, "portrait", { structure: structureExemple({ afficherLogo: true, logoDataUrl: PNG }) }),
    );
    expect(avecLogo).toContain(`<div class="logo"><img src="${PNG}" alt="Logo"></div>`);
  });

  it("cellules : alignement, placement et marges de chacune, sinon ceux de la colonne et de la densité", () => {
    const page = pageImpression(
      listeExemple(1, 3, "portrait", {
        densiteTableau: "compact",
        alignements: ["right", "center"],
        alignementsEntetes: [{ h: "left", v: "bottom", pad: "confort" }],
        alignementsCellules: [[{ v: "top" }, { pad: "normal" }]],
        ligneTotaux: ["Total", "9"],
      }),
    );
    expect(page).toContain(`<th style="text-align:left;vertical-align:bottom;padding:14px 16px">Col 1</th>`);
    expect(page).toContain(`<th style="text-align:center;vertical-align:middle;padding:6px 9px">Col 2</th>`);
    expect(page).toContain(`<td style="text-align:right;vertical-align:top;padding:6px 9px">L1C1</td>`);
    expect(page).toContain(`<td style="text-align:center;vertical-align:middle;padding:10px 12px">L1C2</td>`);
    expect(page).toContain(`<td style="text-align:left;vertical-align:middle;padding:6px 9px">L1C3</td>`);
    // The totals row in a body of its own: a table foot would repeat on every sheet.
    expect(page).toContain(
      `<tbody class="totaux"><tr><td style="text-align:right;vertical-align:middle;padding:6px 9px">Total</td>`,
    );
    expect(page).not.toContain("<tfoot");
  });

  it("largeurs de colonnes seulement quand il y en a une par en-tête", () => {
    expect(pageImpression(listeExemple(1, 2, "portrait", { largeursColonnes: ["34%", "66%"] }))).toContain(
      `<colgroup><col style="width:34%"><col style="width:66%"></colgroup>`,
    );
    expect(pageImpression(listeExemple(1, 2, "portrait", { largeursColonnes: ["34%"] }))).not.toContain("<colgroup>");
  });

  it("signature : place pour signer, ou images apposées et « Signature importée » ; rien si non signable", () => {
    const place = pageImpression(listeExemple(1, 1));
    expect(place).toContain(`<div class="place">Signature et cachet</div>`);
    expect(place).toContain(`<div class="identite">Mme Awa Mbemba</div>`);
    const cachet = pageImpression(
      listeExemple(1, 1, "portrait", { structure: structureExemple({ apposerCachet: true, cachetDataUrl: PNG }) }),
    );
    expect(cachet).toContain(
      `<div class="images"><img class="cachet" src="${PNG}" alt="Cachet"></div><div class="importee">Signature importée</div>`,
    );
    expect(cachet).not.toContain("Signature et cachet");
    expect(pageImpression(listeExemple(1, 1, "portrait", { signable: false }))).not.toContain(`class="signature"`);
  });
});

describe("numérotation des feuilles imprimées", () => {
  it("seulement quand le moteur connaît les boîtes de marge de page", () => {
    expect(pagesNumerotablesALImpression()).toBe(false);
    vi.stubGlobal("CSSMarginRule", class {});
    expect(pagesNumerotablesALImpression()).toBe(true);
  });
});
