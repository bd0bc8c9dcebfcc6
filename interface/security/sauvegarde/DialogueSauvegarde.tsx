/** The backup dialog: one pass phrase, then encrypt and save, or decrypt and restore. */
import type { RefObject } from "preact";
import { useId } from "preact/hooks";
import { Dialogue } from "../../ui/Dialogue";
import { ApercuRestauration } from "./ApercuRestauration";
import { useConfirmationSauvegarde, type DemandeSauvegarde } from "./useConfirmationSauvegarde";
import { useRetourDialogue } from "./useRetourDialogue";
import "../../assets/styles/sauvegarde.css";

const TEXTES = {
  export: {
    titre: "Exporter une sauvegarde chiffrée",
    confirmer: "Chiffrer et enregistrer",
    enCours: "Chiffrement en cours...",
  },
  restauration: {
    titre: "Restaurer une sauvegarde chiffrée",
    confirmer: "Déchiffrer et restaurer",
    enCours: "Déchiffrement en cours...",
  },
} as const;

export function DialogueSauvegarde(
  p: DemandeSauvegarde & { onAnnuler(): void; retourFocus?: RefObject<HTMLElement | null> },
) {
  const { phrase, confirmation, apercu, message, occupe, champ, confirmer, saisir, saisirConfirmation } =
    useConfirmationSauvegarde(p);
  const fermer = occupe ? undefined : p.onAnnuler;
  useRetourDialogue(fermer);
  const idTexte = useId();
  const idMessage = useId();
  const textes = TEXTES[p.mode];

  return (
    <Dialogue
      titre={textes.titre}
      libelle="Sauvegarde chiffrée AES-256-GCM"
      id="modal-sauvegarde"
      testId="modal-sauvegarde"
      onFermer={fermer}
      retourFocus={p.retourFocus}
    >
      <form class="sauvegarde-formulaire" onSubmit={confirmer} noValidate aria-busy={occupe}>
        <p id={idTexte} class="sauvegarde-texte">
          Chiffrement local AES-256-GCM (PBKDF2 600 000 itérations). Conservez soigneusement cette phrase secrète.
        </p>
        <div class="sauvegarde-champ">
          <label for="input-phrase-sauvegarde">Phrase secrète *</label>
          <input
            ref={champ}
            id="input-phrase-sauvegarde"
            type="password"
            placeholder="6 caractères minimum"
            autocomplete="off"
            autocapitalize="none"
            spellcheck={false}
            required
            aria-describedby={message ? `${idTexte} ${idMessage}` : idTexte}
            aria-invalid={message ? true : undefined}
            disabled={occupe}
            value={phrase}
            onInput={(e) => saisir(e.currentTarget.value)}
          />
        </div>
        {p.mode === "export" && (
          <div class="sauvegarde-champ">
            <label for="input-phrase-sauvegarde-confirmation">Confirmer la phrase secrète *</label>
            <input
              id="input-phrase-sauvegarde-confirmation"
              type="password"
              autocomplete="off"
              autocapitalize="none"
              spellcheck={false}
              required
              disabled={occupe}
              value={confirmation}
              onInput={(e) => saisirConfirmation(e.currentTarget.value)}
            />
          </div>
        )}
        {apercu && <ApercuRestauration apercu={apercu} />}
        {message && (
          <p id={idMessage} class="sauvegarde-message" role="alert">
            {message}
          </p>
        )}
        {occupe && (
          <p class="sauvegarde-attente" role="status">
            <span class="sauvegarde-roue" aria-hidden="true" />
            {textes.enCours}
          </p>
        )}
        <div class="zivaro-dialogue-actions">
          <button type="button" class="zivaro-bouton" disabled={occupe} onClick={p.onAnnuler}>
            Annuler
          </button>
          <button
            id={apercu ? "confirmer-restauration" : "confirmer-sauvegarde"}
            type="submit"
            class={apercu ? "zivaro-bouton zivaro-bouton-danger" : "zivaro-bouton zivaro-bouton-primaire"}
            disabled={occupe}
            aria-busy={occupe}
          >
            {apercu ? "Remplacer mes données par la sauvegarde" : textes.confirmer}
          </button>
        </div>
      </form>
    </Dialogue>
  );
}
