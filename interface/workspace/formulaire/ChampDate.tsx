import { useEffect, useLayoutEffect, useRef, useState } from "preact/hooks";
import type { DefinitionChamp } from "../../core/catalogue/types";
import {
  analyserDate,
  dateDuJour,
  isoVersDate,
  masquerSaisieDate,
  segmentDate,
  verifierSaisieDate,
} from "../../core/dates";
import { EVENEMENT_RETOUR_CALENDRIER } from "../../ui/retour";
import { Icone } from "../../ui/Icone";
import type { PresentationChamp } from "../presentation";
import { Calendrier } from "./Calendrier";

const DOUBLE_TOUCHER_MS = 320;

/** Masked JJ/MM/AAAA entry with checks while typing and on leaving, caret segments and the calendar. */
export function ChampDate({
  champ,
  presentation: pr,
  id,
  valeur,
  erreurEnregistrement,
  tentative,
  onValeur,
}: {
  champ: DefinitionChamp;
  presentation: PresentationChamp;
  id: string;
  valeur: string;
  erreurEnregistrement: string | undefined;
  /** Counts save attempts: each one's findings replace the messages from typing. */
  tentative: number;
  onValeur: (cle: string, valeur: unknown) => void;
}) {
  const [erreurPropre, setErreurPropre] = useState<string | undefined>(undefined);
  const [ouvert, setOuvert] = useState(false);
  const cadre = useRef<HTMLDivElement>(null);
  const saisie = useRef<HTMLInputElement>(null);
  const bouton = useRef<HTMLButtonElement>(null);
  const systeme = useRef<HTMLInputElement>(null);
  // No earlier touch: a first touch right after the page loads is not the second of a pair.
  const dernierToucher = useRef(Number.NEGATIVE_INFINITY);
  const obligatoire = champ.obligatoire === true;
  const erreur = erreurPropre ?? erreurEnregistrement;
  const idErreur = id + "-erreur";

  const ecrire = (texte: string, message: string | undefined) => {
    onValeur(champ.cle, texte);
    setErreurPropre(message);
  };
  const fermer = (rendreFocus: boolean) => {
    setOuvert(false);
    if (rendreFocus) bouton.current?.focus();
  };
  const choisir = (texte: string) => {
    ecrire(texte, analyserDate(texte).erreur);
    const iso = analyserDate(texte).iso;
    if (systeme.current && iso) systeme.current.value = iso;
    fermer(true);
  };

  useEffect(() => setErreurPropre(undefined), [tentative]);

  // Attached as the calendar appears, not a frame later: a Back that finds it open must reach it.
  useLayoutEffect(() => {
    if (!ouvert) return;
    // Escape goes no further than the calendar; a press outside the field and the shell's Back close it.
    const clavier = (e: KeyboardEvent) => {
      if (e.key !== "Escape") return;
      e.preventDefault();
      e.stopImmediatePropagation();
      fermer(true);
    };
    const pression = (e: PointerEvent) => {
      if (!cadre.current?.contains(e.target as Node)) fermer(false);
    };
    const retour = () => fermer(true);
    window.addEventListener("keydown", clavier, true);
    window.addEventListener("pointerdown", pression, true);
    window.addEventListener(EVENEMENT_RETOUR_CALENDRIER, retour);
    return () => {
      window.removeEventListener("keydown", clavier, true);
      window.removeEventListener("pointerdown", pression, true);
      window.removeEventListener(EVENEMENT_RETOUR_CALENDRIER, retour);
    };
  }, [ouvert]);

  const basculer = () => {
    if (ouvert) return fermer(true);
    const iso = analyserDate(valeur).iso;
    if (systeme.current) systeme.current.value = iso ?? "";
    setOuvert(true);
  };

  const selectionnerSegment = () => {
    const entree = saisie.current;
    if (!entree) return;
    const { debut, fin } = segmentDate(entree.selectionStart ?? 0);
    entree.setSelectionRange(debut, Math.min(fin, entree.value.length));
  };

  return (
    <div ref={cadre} class="zivaro-champ formulaire-champ formulaire-date" data-cle={champ.cle}>
      <label for={id} title={pr.infobulle}>
        {pr.libelleAffiche}
      </label>
      <div class="formulaire-date-ligne">
        <input
          ref={saisie}
          id={id}
          class="formulaire-controle"
          type="text"
          inputMode="numeric"
          maxLength={10}
          autoComplete="off"
          placeholder="JJ/MM/AAAA"
          title={pr.infobulle}
          value={valeur}
          aria-invalid={erreur !== undefined}
          aria-required={obligatoire}
          aria-describedby={erreur ? idErreur : undefined}
          onInput={(e) => {
            const texte = masquerSaisieDate(e.currentTarget.value);
            // The mask may leave the stored value unchanged (a ninth digit): the box must still show it.
            e.currentTarget.value = texte;
            ecrire(texte, verifierSaisieDate(texte, obligatoire).erreur);
          }}
          onBlur={(e) => {
            const texte = e.currentTarget.value;
            if (texte.trim() === "") setErreurPropre(obligatoire ? verifierSaisieDate("", true).erreur : undefined);
            else setErreurPropre(analyserDate(texte).erreur);
          }}
          onDblClick={selectionnerSegment}
          onPointerUp={(e) => {
            if (e.pointerType !== "touch") return;
            const maintenant = e.timeStamp;
            const second = maintenant - dernierToucher.current < DOUBLE_TOUCHER_MS;
            dernierToucher.current = second ? Number.NEGATIVE_INFINITY : maintenant;
            if (second) requestAnimationFrame(selectionnerSegment);
          }}
        />
        <button
          ref={bouton}
          type="button"
          class="zivaro-bouton formulaire-bouton-calendrier"
          title="Choisir dans le calendrier (sélection directe année / décennie)"
          aria-label={"Ouvrir le calendrier pour " + pr.libelleCourt}
          aria-expanded={ouvert}
          onClick={basculer}
        >
          <Icone nom="calendrier" />
        </button>
        <input
          ref={systeme}
          type="date"
          class="formulaire-selecteur-systeme"
          tabIndex={-1}
          aria-hidden="true"
          onChange={(e) => {
            const iso = e.currentTarget.value;
            if (iso) choisir(isoVersDate(iso));
          }}
        />
      </div>
      {ouvert && (
        <Calendrier
          libelle={pr.libelleCourt}
          valeur={valeur}
          onChoisir={choisir}
          onAujourdhui={() => {
            ecrire(dateDuJour(), undefined);
            fermer(true);
          }}
          onSysteme={() => {
            try {
              systeme.current?.showPicker();
            } catch {
              systeme.current?.click();
            }
          }}
          onFermer={() => fermer(true)}
        />
      )}
      {erreur && (
        <span id={idErreur} class="formulaire-erreur">
          {erreur}
        </span>
      )}
    </div>
  );
}
