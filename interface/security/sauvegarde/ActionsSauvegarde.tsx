/**
 * The settings screen's two backup buttons and their dialog. The restore's file
 * chooser takes JSON files only; choosing nothing does nothing.
 */
import { useRef, useState } from "preact/hooks";
import type { Structure } from "../../profil";
import { DialogueSauvegarde } from "./DialogueSauvegarde";
import { MESSAGE_SAUVEGARDE_INVALIDE } from "./messages";
import type { ResultatRestaurationSauvegarde } from "./operations";
import type { ModeSauvegarde } from "./useConfirmationSauvegarde";

export interface ProprietesActionsSauvegarde {
  /** The signed-in account's identifier, for the restore's journal line. */
  utilisateur: string;
  /** The profile in use, saved into the backup. */
  structure: Structure;
  /** Shows one outcome in the screen's message card. */
  signaler(message: string): void;
  /** After a restore: apply the restored profile (when the file had one) and recount the home screen. */
  apresRestauration(structure?: Structure): void;
}

export function ActionsSauvegarde(p: ProprietesActionsSauvegarde) {
  // The chosen file's text stays only while its dialog is open.
  const [ouvert, setOuvert] = useState<{ mode: ModeSauvegarde; texte: string } | null>(null);
  const choix = useRef<HTMLInputElement>(null);
  // The restore dialog opens after the system's file chooser: focus goes back to the button by name.
  const boutons = { export: useRef<HTMLButtonElement>(null), restauration: useRef<HTMLButtonElement>(null) };
  const fermer = () => setOuvert(null);

  const lireChoix = async (e: Event) => {
    const champ = e.currentTarget as HTMLInputElement;
    const fichier = champ.files?.[0];
    // Cleared so that choosing the same file again still counts as a choice.
    champ.value = "";
    if (!fichier) return;
    try {
      setOuvert({ mode: "restauration", texte: await fichier.text() });
    } catch {
      p.signaler(MESSAGE_SAUVEGARDE_INVALIDE);
    }
  };

  const restaure = (r: ResultatRestaurationSauvegarde) => {
    p.apresRestauration(r.structure ?? undefined);
    fermer();
    p.signaler(r.message);
  };

  return (
    <div class="sauvegarde-actions">
      <button
        ref={boutons.export}
        id="btn-exporter-sauvegarde"
        type="button"
        class="zivaro-bouton"
        onClick={() => setOuvert({ mode: "export", texte: "" })}
      >
        Exporter sauvegarde AES-256-GCM
      </button>
      <button ref={boutons.restauration} type="button" class="zivaro-bouton" onClick={() => choix.current?.click()}>
        Restaurer sauvegarde
      </button>
      <input
        ref={choix}
        type="file"
        accept="application/json,.json"
        hidden
        tabIndex={-1}
        aria-hidden="true"
        onChange={lireChoix}
      />
      {ouvert && (
        <DialogueSauvegarde
          mode={ouvert.mode}
          texte={ouvert.texte}
          utilisateur={p.utilisateur}
          structure={p.structure}
          onAnnuler={fermer}
          retourFocus={boutons[ouvert.mode]}
          onExporte={(message) => {
            fermer();
            p.signaler(message);
          }}
          onRestaure={restaure}
        />
      )}
    </div>
  );
}
