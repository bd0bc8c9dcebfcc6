import { useEffect, useRef } from "preact/hooks";
import "../assets/styles/synchronisation.css";
import { Dialogue } from "../ui/Dialogue";
import { fileConflits } from "./conflits";
import type { FileConflits } from "./fileConflits";
import {
  BADGES_CONFLIT,
  LIBELLE_DIALOGUE_CONFLITS,
  TEXTE_CONFLIT,
  entetesConflit,
  libellesChoix,
  lignesConflit,
  situationConflit,
  titreConflits,
} from "./presentationConflit";
import type { ChoixConflit } from "./types";
import { useFileConflits } from "./useFileConflits";

export interface PropsModaleConflitsSync {
  /** Who settles: journalled with each resolution. */
  utilisateur: string;
  /** After a settlement: recount the home figures, reload the open list. */
  onDonneesChangees?: () => void;
  file?: FileConflits;
}

const ID_GARDER_LOCAL = "conflit-garder-local";

/**
 * Shown above every screen while conflicts wait: always the first one, its fields side
 * by side with the differing rows highlighted. Escape and "Reporter" drop the whole queue.
 */
export function ModaleConflitsSync({ utilisateur, onDonneesChangees, file = fileConflits }: PropsModaleConflitsSync) {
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
  const [champ, local, distant] = entetesConflit(conflit);
  const choix = libellesChoix(conflit);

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
        <div class="zivaro-conflit-cadre">
          <table class="zivaro-conflit-table">
            <thead>
              <tr>
                <th scope="col">{champ}</th>
                <th scope="col">{local}</th>
                <th scope="col">{distant}</th>
              </tr>
            </thead>
            <tbody>
              {lignesConflit(conflit).map((ligne) => (
                <tr key={ligne.cle} class={ligne.differente ? "zivaro-conflit-differente" : undefined}>
                  <th scope="row">
                    {ligne.differente && <span class="zivaro-visuellement-cache">Différent : </span>}
                    {ligne.libelle}
                  </th>
                  <td>{ligne.local}</td>
                  <td>{ligne.distant}</td>
                </tr>
              ))}
            </tbody>
          </table>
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
