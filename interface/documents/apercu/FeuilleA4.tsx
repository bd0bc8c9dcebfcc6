/** One A4 sheet of the preview, drawn in the house style of the printed documents. */
import type { Ref } from "preact";
import { dateDuJour } from "../../core/dates";
import type { DescriptionDocument } from "../description";
import { alignementTotaux, margeDensite, reglageCorps, reglageEntete, type ReglageEffectif } from "./cellules";
import type { PageApercu } from "./pagination";
import { fonctionSignataire, imagesApposees, logoImprime } from "../contenuDocument";
import { formatA4, piedDePage, sousTitreFormat } from "../formatPage";
import { VILLE_A_REMPLIR } from "../styleMaison";
import { TAILLES_FEUILLE } from "./zoom";

function styleCellule(reglage: ReglageEffectif) {
  return { textAlign: reglage.h, verticalAlign: reglage.v, padding: margeDensite(reglage.pad) };
}

/** Widths as the PDF lays them: the given ones when there is one per column, else equal shares. */
function largeurs(description: DescriptionDocument): string[] {
  const n = description.entetes.length;
  const donnees = description.largeursColonnes;
  return donnees && donnees.length === n ? donnees : Array<string>(n).fill(`${100 / n}%`);
}

export function FeuilleA4({
  description,
  page,
  refFeuille,
}: {
  description: DescriptionDocument;
  page: PageApercu;
  refFeuille?: Ref<HTMLElement>;
}) {
  const orientation = description.orientation ?? "portrait";
  const taille = TAILLES_FEUILLE[orientation];
  const s = description.structure;
  const date = description.dateDocument || dateDuJour();
  const colonnes = description.entetes.length;
  const fiche = description.typeDocument === "fiche";
  // The same images and defaults as on paper.
  const { signature, cachet } = imagesApposees(s);
  const logo = logoImprime(s);
  const signataire = [s.signataireTitre, s.signataireNom].filter((t) => t && t.trim() !== "").join(" ");

  return (
    <article
      ref={refFeuille}
      class={`zivaro-a4 zivaro-a4-${orientation}`}
      style={{ width: `${taille.largeur}px`, minHeight: `${taille.hauteur}px` }}
      data-testid="feuille-a4"
      data-page={page.numero}
    >
      <div class="zivaro-a4-bande" aria-hidden="true" />
      <header class="zivaro-a4-entete">
        <div class="zivaro-a4-organisme">
          <div class="zivaro-a4-nom">{s.nomOrganisme}</div>
          {s.niveaux.map((niveau, i) => (
            <div key={i} class="zivaro-a4-niveau">
              {niveau}
            </div>
          ))}
        </div>
        <div class="zivaro-a4-logo">{logo && <img src={logo} alt="Logo" />}</div>
        <div class="zivaro-a4-mentions">
          {s.mentionsDroite.trim() !== "" && <div class="zivaro-a4-mentions-texte">{s.mentionsDroite}</div>}
          {description.reference && <div>Réf. : {description.reference}</div>}
          <div>Date : {date}</div>
          <div>Format : {formatA4(orientation)}</div>
        </div>
      </header>

      <div class="zivaro-a4-corps">
        <h3 class="zivaro-a4-titre">{description.titre.toLocaleUpperCase("fr-FR")}</h3>
        <p class="zivaro-a4-sous-titre">{sousTitreFormat(orientation, colonnes)}</p>

        {colonnes > 0 && (
          <table class="zivaro-a4-table">
            <colgroup>
              {largeurs(description).map((largeur, j) => (
                <col key={j} style={{ width: largeur }} />
              ))}
            </colgroup>
            <thead>
              <tr>
                {description.entetes.map((entete, j) => (
                  <th key={j} scope="col" style={styleCellule(reglageEntete(description, j))}>
                    {entete}
                  </th>
                ))}
              </tr>
            </thead>
            <tbody>
              {page.lignes.map((ligne) => (
                <tr
                  key={ligne.indexDocument}
                  class={ligne.indexDocument % 2 === 1 ? "zivaro-a4-alterne" : undefined}
                  data-ligne={ligne.indexDocument}
                >
                  {description.entetes.map((_, j) => (
                    <td
                      key={j}
                      class={fiche && (j === 0 || j === 2) ? "zivaro-a4-libelle" : undefined}
                      style={styleCellule(reglageCorps(description, ligne.indexDocument, j))}
                    >
                      {ligne.cellules[j] ?? ""}
                    </td>
                  ))}
                </tr>
              ))}
            </tbody>
            {page.avecTotaux && (
              <tfoot>
                <tr class="zivaro-a4-totaux" data-testid="apercu-totaux">
                  {description.entetes.map((_, j) => (
                    <td
                      key={j}
                      style={{
                        textAlign: alignementTotaux(description, j),
                        padding: margeDensite(description.densiteTableau ?? "normal"),
                      }}
                    >
                      {description.ligneTotaux?.[j] ?? ""}
                    </td>
                  ))}
                </tr>
              </tfoot>
            )}
          </table>
        )}

        {page.avecSignature && (
          <div class="zivaro-a4-signature" data-testid="apercu-signature">
            <div class="zivaro-a4-fait">
              Fait à {s.villeSignature.trim() || VILLE_A_REMPLIR}, le {date}
            </div>
            <div class="zivaro-a4-fonction">{fonctionSignataire(s)}</div>
            {signature || cachet ? (
              <>
                <div class="zivaro-a4-images">
                  {signature && <img class="zivaro-a4-img-signature" src={signature} alt="Signature" />}
                  {cachet && <img class="zivaro-a4-img-cachet" src={cachet} alt="Cachet" />}
                </div>
                <div class="zivaro-a4-importee">Signature importée</div>
              </>
            ) : (
              <div class="zivaro-a4-place">Signature et cachet</div>
            )}
            {s.signataireNom.trim() !== "" && <div class="zivaro-a4-signataire">{signataire}</div>}
          </div>
        )}
      </div>

      <footer class="zivaro-a4-pied">
        <span>{s.nomOrganisme}</span>
        <strong data-testid="apercu-pied-page">{piedDePage(orientation, page.numero, page.total)}</strong>
      </footer>
    </article>
  );
}
