/** The wide table: six columns, per-cell alignment, selection; only the rows on screen are rendered. */
import { useRef } from "preact/hooks";
import { champParCle } from "../../core/catalogue";
import { estChampMontant } from "../../core/nombres";
import type { DefinitionModule, SensTri } from "../../core/catalogue/types";
import {
  LIGNE_ENTETE,
  MARGES_DENSITE,
  reglageCellule,
  type PreferencesTableau,
} from "../../documents/preferencesTableau";
import { cibleEntete, type CibleAlignement } from "./alignement";
import { ContenuCellule } from "./cellules";
import { LigneEspaceur } from "./LigneEspaceur";
import { useTranche } from "./tranche";
import type { Ligne } from "./vueFiltree";
import { texteValeur } from "../../core/texteValeur";

const VERTICAL = { top: "top", middle: "middle", bottom: "bottom" } as const;

function style(preferences: PreferencesTableau, ligne: string, cle: string, type: string) {
  const r = reglageCellule(preferences, ligne, cle, type);
  const m = MARGES_DENSITE[r.pad];
  return { textAlign: r.h, verticalAlign: VERTICAL[r.v], padding: `${m.vertical}px ${m.horizontal}px` };
}

export function TableauLarge(p: {
  module: DefinitionModule;
  lignes: readonly Ligne[];
  devise: string;
  preferences: PreferencesTableau;
  selection: ReadonlySet<string>;
  toutCoche: boolean;
  peutEcrire: boolean;
  alignement: boolean;
  /** The alignment target, outlined while the mode is on. */
  cible: CibleAlignement | null;
  triColonne: string | null;
  triSens: SensTri;
  onTri: (cle: string) => void;
  onCible: (cible: CibleAlignement, activer: boolean) => void;
  onCocher: (id: string, coche: boolean) => void;
  onToutSelectionner: () => void;
  onOuvrir: (id: string) => void;
  onModifier: (id: string) => void;
}) {
  const colonnes = p.module.colonnes.slice(0, 6);
  const corps = useRef<HTMLTableSectionElement>(null);
  const t = useTranche(corps, p.lignes.length, 45);
  const libelle = (cle: string) => champParCle(p.module, cle)?.libelle ?? cle;
  const type = (cle: string) => champParCle(p.module, cle)?.type ?? "texte";
  const premiere = colonnes[0];
  /**
   * Amounts, dates, statuses and the reference keep their whole width; free text takes
   * what is left and ends with an ellipsis, so the table fits its frame and the sticky
   * actions cover nothing.
   */
  const largeur = (cle: string, c: number) =>
    c === 0
      ? "zivaro-col-reference"
      : estChampMontant(cle, type(cle)) || ["date", "statut", "entier"].includes(type(cle))
        ? "zivaro-col-fixe"
        : "zivaro-col-souple";
  const estCible = (ligne: string, cle: string) =>
    p.alignement && p.cible?.ligne === ligne && p.cible.cle === cle ? "zivaro-cellule-cible" : undefined;

  return (
    <div class="zivaro-table-cadre">
      <table class="zivaro-table zivaro-table-large" aria-rowcount={p.lignes.length + 1} data-testid="table-large">
        <thead>
          <tr aria-rowindex={1}>
            <th class="zivaro-col-case">
              <input
                type="checkbox"
                aria-label="Tout sélectionner"
                checked={p.toutCoche}
                disabled={p.lignes.length === 0}
                onChange={p.onToutSelectionner}
              />
            </th>
            {colonnes.map((cle) => {
              const marque = p.triColonne === cle ? (p.triSens === "asc" ? " [A-Z]" : " [Z-A]") : "";
              const tri = p.triColonne === cle ? (p.triSens === "asc" ? "ascending" : "descending") : undefined;
              return (
                <th
                  key={cle}
                  scope="col"
                  aria-sort={tri}
                  class={[largeur(cle, colonnes.indexOf(cle)), estCible(LIGNE_ENTETE, cle)].filter(Boolean).join(" ")}
                  style={style(p.preferences, LIGNE_ENTETE, cle, type(cle))}
                  onDblClick={() => p.onCible(cibleEntete(cle, libelle(cle)), true)}
                >
                  <button
                    type="button"
                    class="zivaro-tri"
                    title={
                      p.alignement
                        ? "Cliquer pour aligner cette colonne"
                        : "Cliquer pour trier (double-clic pour aligner)"
                    }
                    onClick={() => (p.alignement ? p.onCible(cibleEntete(cle, libelle(cle)), false) : p.onTri(cle))}
                  >
                    {libelle(cle) + marque}
                  </button>
                </th>
              );
            })}
            <th scope="col" class="zivaro-col-actions">
              Actions
            </th>
          </tr>
        </thead>
        <tbody ref={corps}>
          <LigneEspaceur colonnes={colonnes.length + 2} lignes={t.debut} hauteur={t.hauteur} />
          {p.lignes.slice(t.debut, t.fin).map(({ fiche }, i) => {
            const position = t.debut + i + 1;
            const nom = texteValeur(premiere ? fiche[premiere] : "").trim() || fiche.id;
            return (
              <tr key={fiche.id} data-ligne aria-rowindex={position + 1} aria-selected={p.selection.has(fiche.id)}>
                <td class="zivaro-col-case">
                  <input
                    type="checkbox"
                    aria-label={`Sélectionner ${nom}`}
                    checked={p.selection.has(fiche.id)}
                    onChange={(e) => p.onCocher(fiche.id, e.currentTarget.checked)}
                  />
                </td>
                {colonnes.map((cle, c) => {
                  const champ = champParCle(p.module, cle);
                  const cible = { ligne: fiche.id, cle, entete: false, libelle: libelle(cle), position };
                  const valeur = fiche[cle];
                  return (
                    <td
                      key={cle}
                      style={style(p.preferences, fiche.id, cle, type(cle))}
                      title={texteValeur(valeur)}
                      class={[largeur(cle, c), estCible(fiche.id, cle)].filter(Boolean).join(" ")}
                      tabIndex={p.alignement ? 0 : undefined}
                      onKeyDown={(e) => {
                        // Keyboard users target a cell as a click does.
                        if (p.alignement && (e.key === "Enter" || e.key === " ")) {
                          e.preventDefault();
                          p.onCible(cible, false);
                        }
                      }}
                      onClick={() => p.alignement && p.onCible(cible, false)}
                      onDblClick={() => p.onCible(cible, true)}
                    >
                      {c === 0 && fiche.est_exemple === true && (
                        <span class="zivaro-badge-gris zivaro-badge-exemple">EXEMPLE</span>
                      )}
                      <ContenuCellule champ={champ} valeur={valeur} devise={p.devise} />
                    </td>
                  );
                })}
                <td class="zivaro-col-actions">
                  <button type="button" class="zivaro-bouton zivaro-bouton-petit" onClick={() => p.onOuvrir(fiche.id)}>
                    Ouvrir
                  </button>
                  {p.peutEcrire && (
                    <button
                      type="button"
                      class="zivaro-bouton zivaro-bouton-icone"
                      aria-label="Modifier"
                      title="Modifier"
                      onClick={() => p.onModifier(fiche.id)}
                    >
                      ✎
                    </button>
                  )}
                </td>
              </tr>
            );
          })}
          <LigneEspaceur colonnes={colonnes.length + 2} lignes={p.lignes.length - t.fin} hauteur={t.hauteur} />
        </tbody>
      </table>
    </div>
  );
}
