/** What the list view and the record form exchange: the form is a sub-view of the list. */
import type { DefinitionModule } from "../core/catalogue/types";
import type { Fiche } from "../core/stockage";

/** Outcome of the list view's single save path (local store or LAN mutation). */
/** `enAttente`: kept on a collaborator's device until the principal can be reached. */
export type ResultatEnregistrement =
  { ok: true; fiche: Fiche; message?: string; enAttente?: boolean } | { ok: false; message: string; conflit?: boolean };

export interface PropsFormulaireFiche {
  module: DefinitionModule;
  /** The record being edited, or null for a new one. */
  fiche: Fiche | null;
  formation: boolean;
  devise: string;
  telephone: boolean;
  /** The protection dialog's flag lives in the list view: back and close open it too. */
  protectionOuverte: boolean;
  onProtection: (ouverte: boolean) => void;
  onSale: (sale: boolean) => void;
  /** Closes the view; without force a dirty form opens its protection dialog instead. */
  onFermer: (force: boolean) => void;
  /** The save path, with the base version when editing. */
  enregistrer: (fiche: Fiche, versionBase: number | null) => Promise<ResultatEnregistrement>;
  /** After a successful save: the stored record, the message to show in the list, and whether it waits to be sent. */
  onEnregistre: (fiche: Fiche, message: string, enAttente: boolean) => void;
  /** After a failed save: the message for the list's status card; `conflit` abandons the form. */
  onEchec: (message: string, conflit: boolean) => void;
  /** New record outside training: asks the shell to turn training on for this module. */
  onEntrainer?: () => void;
  /** The account's write right; without it a save is refused with the reader's message (default true). */
  peutEcrire?: boolean;
}
