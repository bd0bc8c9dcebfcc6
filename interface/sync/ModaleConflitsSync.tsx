import { useEffect, useRef } from "preact/hooks";
import "../assets/styles/synchronisation.css";
import { Dialogue } from "../ui/Dialogue";
import { fileConflits } from "./conflits";
import type { FileConflits } from "./fileConflits";
import {
  BADGES_CONFLIT,
  LIBELLE_COMPARAISON,
  LIBELLE_DIALOGUE_CONFLITS,
  TEXTE_CONFLIT,
  entetesConflit,
  libellesChoix,
  lignesConflit,
  situationConflit,
  texteIdentiques,
  titreConflits,
  type LigneConflit,
} from "./presentationConflit";
import type { ChoixConflit } from "./types";
import { useFileConflits } from "./useFileConflits";

export interface PropsModaleConflitsSync {
  /** Who settles: journalled with each resolution. */
  utilisateur: string;
  /** After a settlement: recount the home figures, reload the open list. */
  onDonneesChangees?: () => void;
  /** The profile's currency, for the amounts. */
  devise: string;
  file?: FileConflits;
}

function Ligne({ ligne }: { ligne: LigneConflit }) {
  return (
    <tr class={ligne.differente ? "zivaro-conflit-differente" : undefined}>
      <th scope="row">
        {ligne.differente && <span class="zivaro-visuellement-cache">Différent : </span>}
        {ligne.libelle}
      </th>
      <td>{ligne.local}</td>
      <td>{ligne.distant}</td>
    </tr>
  );
}

function Entetes({ colonnes }: { colonnes: readonly string[] }) {
  return (
    <thead>
      <tr>
        {colonnes.map((c) => (
          <th scope="col" key={c}>
            {c}
          </th>
        ))}
      </tr>
    </thead>
  );
}

const ID_GARDER_LOCAL = "conflit-garder-local";

/**
 * Shown above every screen while conflicts wait: always the first one, its differing
 * fields side by side, the identical ones folded under them. Escape and "Reporter" set
 * the whole queue aside; the header's reminder reopens it.
 */
export function ModaleConflitsSync({
  utilisateur,
  onDonneesChangees,
  devise,
  file = fileConflits,
}: PropsModaleConflitsSync) {
  const etat = useFileConflits(file);
  const conflit = etat.conflits[0];
  const contenu = useRef<HTMLDivElement>(null);

  // A button disabled while it had focus lets focus fall to the page: bring it back.
  useEffect(() => {
    const dialogue = contenu.current?.closest<HTMLElement>("[role=dialog]");
    if (!etat.occupe && dialogue && !dialogue.contains(document.activeElement))
      document.getElementById(ID_GARDER_LOCAL)?.focus();
  }, [etat.occupe]);

  if (!conflit) return null;
  const resoudre = async (choix: ChoixConflit) => {
    await file.resoudrePremier(choix, utilisateur);
    onDonneesChangees?.();
  };
  const colonnes = entetesConflit(conflit);
  const choix = libellesChoix(conflit);
  const lignes = lignesConflit(conflit, devise);
  const differentes = lignes.filter((l) => l.differente);
  const identiques = lignes.filter((l) => !l.differente);

  return (
    <Dialogue
      titre={titreConflits(etat.conflits.length)}
      libelle={LIBELLE_DIALOGUE_CONFLITS}
      id="modal-conflits-sync"
      classe="zivaro-dialogue-conflits"
      focusInitial={`#${ID_GARDER_LOCAL}`}
      occupe={etat.occupe}
      onFermer={() => file.reporter()}
    >
      <div ref={contenu} class="zivaro-conflit">
        <p class="zivaro-conflit-situation">
          {situationConflit(conflit)}
          <span class={`zivaro-conflit-badge zivaro-conflit-badge-${conflit.source}`}>
            {BADGES_CONFLIT[conflit.source]}
          </span>
        </p>
        <p>{TEXTE_CONFLIT}</p>
        {etat.message && (
          <p class="zivaro-conflit-message" role="status">
            {etat.message}
          </p>
        )}
        <div class="zivaro-conflit-cadre" tabIndex={0} role="region" aria-label={LIBELLE_COMPARAISON}>
          <table class="zivaro-conflit-table">
            <Entetes colonnes={colonnes} />
            <tbody>
              {differentes.map((ligne) => (
                <Ligne key={ligne.cle} ligne={ligne} />
              ))}
              {differentes.length === 0 && (
                <tr>
                  <td colSpan={3}>Aucun des champs affichés ne diffère.</td>
                </tr>
              )}
            </tbody>
          </table>
          {identiques.length > 0 && (
            <details class="zivaro-conflit-identiques">
              <summary>{texteIdentiques(identiques.length)}</summary>
              <table class="zivaro-conflit-table">
                <Entetes colonnes={colonnes} />
                <tbody>
                  {identiques.map((ligne) => (
                    <Ligne key={ligne.cle} ligne={ligne} />
                  ))}
                </tbody>
              </table>
            </details>
          )}
        </div>
        <div class="zivaro-dialogue-actions">
          <button
            type="button"
            class="zivaro-bouton"
            id="conflit-prendre-distant"
            disabled={etat.occupe}
            onClick={() => void resoudre("distant")}
          >
            {choix.distant}
          </button>
          <button
            type="button"
            class="zivaro-bouton zivaro-bouton-primaire"
            id={ID_GARDER_LOCAL}
            disabled={etat.occupe}
            onClick={() => void resoudre("local")}
          >
            {choix.local}
          </button>
          <button type="button" class="zivaro-bouton" disabled={etat.occupe} onClick={() => file.reporter()}>
            Reporter
          </button>
        </div>
      </div>
    </Dialogue>
  );
}
