/**
 * Receipts and expenses of twelve months as bars, the net result as a line: our own small
 * SVG. Each month takes the focus (arrow keys move between them) and, focused or hovered,
 * shows its figures under the chart; a table says the same to screen readers.
 */
import { useId, useRef, useState } from "preact/hooks";
import { formaterMontant } from "../../../core/nombres";
import { echelle, montantCourt } from "../../../core/tableau/echelle";
import { libelleMois, libelleMoisLong } from "../../../core/tableau/mois";
import type { MoisTableau } from "../../../core/tableau/tableauDeBord";
import { useLargeur } from "./useLargeur";

const HAUTEUR = 240;
const MARGE = { gauche: 52, droite: 6, haut: 12, bas: 28 };
/** Below this many pixels per month, every other month is named (the current one always). */
const PAS_NOMME = 44;

function useMoisActif(nombre: number) {
  const [actif, setActif] = useState(nombre - 1);
  const [montre, setMontre] = useState(false);
  const groupes = useRef<(SVGGElement | null)[]>([]);
  const clavier = (e: KeyboardEvent, i: number) => {
    const cible = { ArrowLeft: i - 1, ArrowRight: i + 1, Home: 0, End: nombre - 1 }[e.key];
    if (cible === undefined) return;
    e.preventDefault();
    const borne = Math.max(0, Math.min(nombre - 1, cible));
    setActif(borne);
    groupes.current[borne]?.focus();
  };
  return { actif, montre, setActif, setMontre, groupes, clavier };
}

export function GraphiqueMois({ serie, devise }: { serie: readonly MoisTableau[]; devise: string }) {
  const id = useId();
  const { actif, montre, setActif, setMontre, groupes, clavier } = useMoisActif(serie.length);
  const { ref, largeur: LARGEUR } = useLargeur<HTMLDivElement>(600);
  const { min, max, graduations } = echelle(serie.flatMap((m) => [m.entrees, m.sorties, m.net]));
  const hauteurUtile = HAUTEUR - MARGE.haut - MARGE.bas;
  const y = (v: number) => MARGE.haut + ((max - v) / (max - min)) * hauteurUtile;
  const pasX = (LARGEUR - MARGE.gauche - MARGE.droite) / serie.length;
  const xCentre = (i: number) => MARGE.gauche + pasX * (i + 0.5);
  const barre = Math.min(28, pasX * 0.32);
  const nomme = (i: number) => pasX >= PAS_NOMME || (serie.length - 1 - i) % 2 === 0;
  const montant = (n: number) => formaterMontant(n, devise);
  const lecture = (m: MoisTableau) =>
    `${libelleMoisLong(m.mois)} : recettes ${montant(m.entrees)}, dépenses ${montant(m.sorties)}, résultat net ${montant(m.net)}`;
  const courant = serie[actif]!;
  const ligneNet = serie
    .map((m, i) => `${i === 0 ? "M" : "L"}${xCentre(i).toFixed(1)},${y(m.net).toFixed(1)}`)
    .join(" ");

  return (
    <figure class="graphique" aria-labelledby={`${id}-titre`}>
      <figcaption id={`${id}-titre`} class="graphique-titre">
        Recettes et dépenses des 12 derniers mois
      </figcaption>
      <ul class="graphique-legende" aria-hidden="true">
        <li>
          <span class="graphique-pastille graphique-entrees" /> Recettes
        </li>
        <li>
          <span class="graphique-pastille graphique-sorties" /> Dépenses
        </li>
        <li>
          <span class="graphique-pastille graphique-trait" /> Résultat net
        </li>
      </ul>
      <div ref={ref} class="graphique-cadre">
        <svg
          class="graphique-svg"
          width={LARGEUR}
          height={HAUTEUR}
          viewBox={`0 0 ${LARGEUR} ${HAUTEUR}`}
          role="group"
          aria-labelledby={`${id}-svg`}
          onMouseLeave={() => setMontre(false)}
        >
          <title id={`${id}-svg`}>Graphique des recettes, dépenses et résultat net par mois</title>
          {graduations.map((g) => (
            <g key={g} aria-hidden="true">
              <line
                class={g === 0 ? "graphique-zero" : "graphique-grille"}
                x1={MARGE.gauche}
                x2={LARGEUR - MARGE.droite}
                y1={y(g)}
                y2={y(g)}
              />
              <text class="graphique-axe" x={MARGE.gauche - 8} y={y(g)} text-anchor="end" dominant-baseline="middle">
                {montantCourt(g)}
              </text>
            </g>
          ))}
          {serie.map((m, i) => (
            <g
              key={m.mois}
              ref={(el) => {
                groupes.current[i] = el;
              }}
              class={`graphique-mois${montre && i === actif ? " graphique-mois-actif" : ""}`}
              tabIndex={i === actif ? 0 : -1}
              role="img"
              aria-label={lecture(m)}
              data-mois={m.mois}
              onFocus={() => {
                setActif(i);
                setMontre(true);
              }}
              onBlur={() => setMontre(false)}
              onMouseEnter={() => {
                setActif(i);
                setMontre(true);
              }}
              onKeyDown={(e) => clavier(e, i)}
            >
              <rect
                class="graphique-zone"
                x={xCentre(i) - pasX / 2}
                y={MARGE.haut}
                width={pasX}
                height={hauteurUtile}
              />
              <rect
                class="graphique-entrees"
                x={xCentre(i) - barre - 1}
                y={y(m.entrees)}
                width={barre}
                height={Math.max(0, y(0) - y(m.entrees))}
                rx={2}
              />
              <rect
                class="graphique-sorties"
                x={xCentre(i) + 1}
                y={y(m.sorties)}
                width={barre}
                height={Math.max(0, y(0) - y(m.sorties))}
                rx={2}
              />
              {nomme(i) && (
                <text class="graphique-axe" x={xCentre(i)} y={HAUTEUR - 8} text-anchor="middle">
                  {libelleMois(m.mois, false)}
                </text>
              )}
            </g>
          ))}
          <path class="graphique-net" d={ligneNet} aria-hidden="true" />
          {serie.map((m, i) => (
            <circle key={m.mois} class="graphique-point" cx={xCentre(i)} cy={y(m.net)} r={3.5} aria-hidden="true" />
          ))}
        </svg>
      </div>
      <p class="graphique-lecture" aria-hidden="true" data-testid="graphique-lecture">
        <strong>{libelleMois(courant.mois)}</strong>
        <span>Recettes {montant(courant.entrees)}</span>
        <span>Dépenses {montant(courant.sorties)}</span>
        <span>Résultat net {montant(courant.net)}</span>
      </p>
      <div class="zivaro-visuellement-cache">
        <table>
          <caption>Recettes, dépenses et résultat net par mois</caption>
          <thead>
            <tr>
              <th scope="col">Mois</th>
              <th scope="col">Recettes</th>
              <th scope="col">Dépenses</th>
              <th scope="col">Résultat net</th>
            </tr>
          </thead>
          <tbody>
            {serie.map((m) => (
              <tr key={m.mois}>
                <th scope="row">{libelleMoisLong(m.mois)}</th>
                <td>{montant(m.entrees)}</td>
                <td>{montant(m.sorties)}</td>
                <td>{montant(m.net)}</td>
              </tr>
            ))}
          </tbody>
        </table>
      </div>
    </figure>
  );
}
