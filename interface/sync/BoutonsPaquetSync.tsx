import { useEffect, useRef, useState } from "preact/hooks";
import "../assets/styles/synchronisation.css";
import { texteErreur } from "../core/erreurs";
import { fileConflits } from "./conflits";
import { exporterPaquet } from "./exportPaquet";
import type { FileConflits } from "./fileConflits";
import { importerPaquet } from "./importPaquet";
import { MESSAGE_PAQUET_INVALIDE, messageExportImpossible } from "./messages";
import { TYPE_PAQUET } from "./paquet";
import { DialogueConfirmationImport } from "./DialogueConfirmationImport";
import { useConfirmationImport } from "./useConfirmationImport";

export interface PropsBoutonsPaquetSync {
  /** The signed-in account's identifier, journalled with applied tombstones and settlements. */
  utilisateur: string;
  /** Shows one outcome in the screen's message box. */
  signaler(message: string): void;
  /** After an import or a settlement: recount the home figures, reload the open list. */
  onDonneesChangees(): void;
  file?: FileConflits;
}

/** Export and import of a synchronisation packet; conflicts found go to the queue. */
export function BoutonsPaquetSync({
  utilisateur,
  signaler,
  onDonneesChangees,
  file = fileConflits,
}: PropsBoutonsPaquetSync) {
  const [occupe, setOccupe] = useState(false);
  const confirmation = useConfirmationImport();
  // Settlements made in the dialog are reported here too, while this screen is open.
  const dernierSignaler = useRef(signaler);
  dernierSignaler.current = signaler;
  useEffect(() => file.surMessage((message) => dernierSignaler.current(message)), [file]);

  // One operation at a time; busy buttons stay focusable (aria-disabled, not disabled)
  // so that focus does not fall to the page while they work.
  const enCours = useRef(false);
  const occuper = async (travail: () => Promise<void>) => {
    if (enCours.current) return;
    enCours.current = true;
    setOccupe(true);
    try {
      await travail();
    } finally {
      enCours.current = false;
      setOccupe(false);
    }
  };

  const exporter = () =>
    occuper(async () => {
      try {
        signaler(await exporterPaquet());
      } catch (erreur) {
        signaler(messageExportImpossible(texteErreur(erreur)));
      }
    });

  const importer = (evenement: Event) => {
    const champ = evenement.currentTarget as HTMLInputElement;
    const fichier = champ.files?.[0];
    // Cleared at once, so that choosing the same file again is a change.
    champ.value = "";
    if (!fichier) return;
    void occuper(async () => {
      try {
        const issue = await importerPaquet(await fichier.text(), utilisateur, file, confirmation.demander);
        signaler(issue.message);
        if (issue.bilan) onDonneesChangees();
      } catch {
        signaler(MESSAGE_PAQUET_INVALIDE);
      }
    });
  };

  return (
    <div class="zivaro-paquet-sync" aria-busy={occupe}>
      <button
        type="button"
        class="zivaro-bouton"
        id="btn-exporter-paquet-sync"
        aria-disabled={occupe}
        onClick={() => void exporter()}
      >
        Exporter paquet sync (.json)
      </button>
      <label class="zivaro-bouton zivaro-paquet-fichier" id="label-importer-paquet-sync" aria-disabled={occupe}>
        Importer paquet sync (.json)
        <input
          type="file"
          accept={TYPE_PAQUET}
          class="zivaro-visuellement-cache"
          id="input-importer-paquet-sync"
          aria-disabled={occupe}
          onChange={importer}
        />
      </label>
      <DialogueConfirmationImport confirmation={confirmation} />
    </div>
  );
}
