/**
 * The dialog's pass phrase, message and busy state. They live only as long as the
 * dialog: the pass phrase is never stored, logged or kept once it closes.
 */
import { useLayoutEffect, useRef, useState } from "preact/hooks";
import type { Structure } from "../../profil";
import { chiffrementDisponible, phraseAssezLongue } from "./chiffrement";
import {
  MESSAGE_CHIFFREMENT_INDISPONIBLE,
  MESSAGE_ECHEC_SAUVEGARDE,
  MESSAGE_PHRASES_DIFFERENTES,
  MESSAGE_PHRASE_COURTE,
} from "./messages";
import {
  appliquerSauvegarde,
  exporterSauvegarde,
  ouvrirSauvegarde,
  type ApercuSauvegarde,
  type ResultatRestaurationSauvegarde,
} from "./operations";

export type ModeSauvegarde = "export" | "restauration";

export interface DemandeSauvegarde {
  mode: ModeSauvegarde;
  /** The chosen file's text, in restore mode. */
  texte: string;
  utilisateur: string;
  structure: Structure;
  onExporte(message: string): void;
  onRestaure(resultat: ResultatRestaurationSauvegarde): void;
}

function messageEchec(erreur: unknown): string {
  return erreur instanceof Error && erreur.message ? erreur.message : MESSAGE_ECHEC_SAUVEGARDE;
}

/**
 * Export asks the pass phrase twice. A restore first decrypts and shows what the backup
 * holds beside the current data; only the second confirmation replaces anything.
 */
export function useConfirmationSauvegarde(d: DemandeSauvegarde) {
  const [phrase, setPhrase] = useState("");
  const [confirmation, setConfirmation] = useState("");
  const [apercu, setApercu] = useState<ApercuSauvegarde | null>(null);
  const [message, setMessage] = useState("");
  const [occupe, setOccupe] = useState(false);
  // A second press before the busy state renders must not start a second run.
  const enCours = useRef(false);
  const champ = useRef<HTMLInputElement>(null);

  // Back to the pass phrase after a failed run, once the field is enabled again: at the
  // render itself, never a frame later, when the person may already be typing in the
  // confirmation field (their keys would land at the end of the pass phrase). A refusal
  // before any run focuses it at once, below.
  const etaitOccupe = useRef(false);
  useLayoutEffect(() => {
    if (etaitOccupe.current && !occupe && message) champ.current?.focus();
    etaitOccupe.current = occupe;
  }, [message, occupe]);

  const confirmer = async (e: Event) => {
    e.preventDefault();
    if (enCours.current) return;
    const refus = !phraseAssezLongue(phrase)
      ? MESSAGE_PHRASE_COURTE
      : d.mode === "export" && confirmation !== phrase
        ? MESSAGE_PHRASES_DIFFERENTES
        : !chiffrementDisponible()
          ? MESSAGE_CHIFFREMENT_INDISPONIBLE
          : null;
    if (refus) {
      setMessage(refus);
      champ.current?.focus();
      return;
    }
    enCours.current = true;
    setOccupe(true);
    setMessage("");
    try {
      if (d.mode === "export") d.onExporte((await exporterSauvegarde(phrase, d.structure)).message);
      else if (!apercu) {
        setApercu(await ouvrirSauvegarde(d.texte, phrase));
        enCours.current = false;
        setOccupe(false);
      } else d.onRestaure(await appliquerSauvegarde(apercu, phrase, d.utilisateur, d.structure));
    } catch (erreur) {
      enCours.current = false;
      setOccupe(false);
      setMessage(messageEchec(erreur));
    }
  };

  // Another pass phrase is another decryption: the summary shown goes.
  const saisir = (valeur: string) => {
    setPhrase(valeur);
    setApercu(null);
    setMessage("");
  };
  const saisirConfirmation = (valeur: string) => {
    setConfirmation(valeur);
    setMessage("");
  };

  return { phrase, confirmation, apercu, message, occupe, champ, confirmer, saisir, saisirConfirmation };
}
