/** The phone table: three short-titled columns, a totals row and the "⋮" action sheet per row. */
import { useMemo, useRef } from "preact/hooks";
import { champParCle } from "../../core/catalogue";
import type { DefinitionModule, SensTri } from "../../core/catalogue/types";
import type { Fiche } from "../../core/stockage";
import { ContenuCellule } from "./cellules";
import {
  alignementTelephone,
  colonneLibelle,
  colonnesTelephone,
  estColonneArgent,
  texteTotal,
  titreCourt,
} from "./telephone";
import { LigneEspaceur } from "./LigneEspaceur";
import { useTranche } from "./tranche";
import type { Ligne } from "./vueFiltree";
import { texteValeur } from "../../core/texteValeur";

export function TableauTelephone(p: {
  module: DefinitionModule;
  lignes: readonly Ligne[];
  devise: string;
  triColonne: string | null;
  triSens: SensTri;
  onTri: (cle: string) => void;
  onOuvrir: (id: string) => void;
  onActions: (id: string) => void;
}) {
  const colonnes = useMemo(() => colonnesTelephone(p.module), [p.module]);
  const champs = colonnes.map((cle) => champParCle(p.module, cle));
  const libelle = useMemo(() => colonneLibelle(p.module), [p.module]);
  const argent = champs.map(estColonneArgent);
  const corps = useRef<HTMLTableSectionElement>(null);
  const t = useTranche(corps, p.lignes.length, 41);
  const fiches = useMemo<Fiche[]>(() => p.lignes.map((l) => l.fiche), [p.lignes]);
  const total = p.lignes.length > 0 && argent.some(Boolean);

  return (
    <div class="zivaro-table-cadre">
      <table
        class="zivaro-table zivaro-table-telephone"
        aria-rowcount={p.lignes.length + 1 + (total ? 1 : 0)}
        data-testid="table-telephone"
      >
        <thead>
          <tr aria-rowindex={1}>
            {colonnes.map((cle, c) => {
              const marque = p.triColonne === cle ? (p.triSens === "asc" ? " ▲" : " ▼") : "";
              const tri = p.triColonne === cle ? (p.triSens === "asc" ? "ascending" : "descending") : undefined;
              return (
                <th
                  key={cle}
                  scope="col"
                  aria-sort={tri}
                  class={argent[c] ? "zivaro-col-fixe" : undefined}
                  style={{ textAlign: alignementTelephone(champs[c]) }}
                >
                  <button
                    type="button"
                    class="zivaro-tri"
                    title={champs[c]?.libelle ?? cle}
                    onClick={() => p.onTri(cle)}
                  >
                    {titreCourt(champs[c]?.libelle ?? cle) + marque}
                  </button>
                </th>
              );
            })}
            <th scope="col" class="zivaro-col-menu">
              <span class="zivaro-visuellement-cache">Actions</span>
            </th>
          </tr>
        </thead>
        <tbody ref={corps}>
          <LigneEspaceur colonnes={colonnes.length + 1} lignes={t.debut} hauteur={t.hauteur} />
          {p.lignes.slice(t.debut, t.fin).map(({ fiche }, i) => (
            <tr key={fiche.id} data-ligne aria-rowindex={t.debut + i + 2}>
              {colonnes.map((cle, c) => (
                <td
                  key={cle}
                  class={
                    "zivaro-cellule-ouvrable" +
                    (argent[c] ? " zivaro-col-fixe" : c > 0 && champs[c]?.type !== "statut" ? " zivaro-col-souple" : "")
                  }
                  style={{ textAlign: alignementTelephone(champs[c]) }}
                  title={texteValeur(fiche[cle])}
                  onClick={() => p.onOuvrir(fiche.id)}
                >
                  {c === 0 && fiche.est_exemple === true && (
                    <span class="zivaro-badge-gris zivaro-badge-exemple">EX</span>
                  )}
                  <ContenuCellule champ={champs[c]} valeur={fiche[cle]} devise={p.devise} argent={argent[c]} />
                  {c === 0 && libelle && <span class="zivaro-sous-libelle">{texteValeur(fiche[libelle])}</span>}
                </td>
              ))}
              <td class="zivaro-col-menu">
                <button
                  type="button"
                  class="zivaro-bouton-menu"
                  aria-label={`Actions ${texteValeur(fiche[colonnes[0] ?? "id"]) || fiche.id}`}
                  onClick={() => p.onActions(fiche.id)}
                >
                  ⋮
                </button>
              </td>
            </tr>
          ))}
          <LigneEspaceur colonnes={colonnes.length + 1} lignes={p.lignes.length - t.fin} hauteur={t.hauteur} />
        </tbody>
        {total && (
          <tfoot>
            <tr class="zivaro-ligne-total" aria-rowindex={p.lignes.length + 2} data-testid="ligne-total">
              {colonnes.map((cle, c) => (
                <td key={cle} style={{ textAlign: alignementTelephone(champs[c]) }}>
                  {c === 0 ? (
                    `Total (${p.lignes.length})`
                  ) : argent[c] ? (
                    <span class="zivaro-nowrap">{texteTotal(fiches, cle, p.devise)}</span>
                  ) : (
                    ""
                  )}
                </td>
              ))}
              <td />
            </tr>
          </tfoot>
        )}
      </table>
    </div>
  );
}
