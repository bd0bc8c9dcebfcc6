import type { Action, Actions } from "./useActions";

/** The status line, announced politely, and the document's action buttons. */
export function BarreActions({ actions, statut }: { actions: Actions; statut: string }) {
  const attributs = (action: Action) => {
    const occupe = actions.occupe(action) ? ("true" as const) : undefined;
    return { "aria-busy": occupe, "aria-disabled": occupe };
  };
  return (
    <div class="zivaro-apercu-actions">
      <p class="zivaro-apercu-statut" role="status" aria-live="polite" data-testid="apercu-statut">
        {statut}
      </p>
      <div class="zivaro-apercu-boutons">
        <button
          type="button"
          class="zivaro-bouton"
          data-testid="apercu-imprimer"
          {...attributs("imprimer")}
          onClick={actions.imprimer}
        >
          Imprimer
        </button>
        <button
          type="button"
          class="zivaro-bouton zivaro-bouton-primaire"
          data-testid="apercu-telecharger-pdf"
          {...attributs("enregistrer")}
          onClick={actions.enregistrer}
        >
          Enregistrer PDF
        </button>
        {actions.partager && (
          <button
            type="button"
            class="zivaro-bouton"
            data-testid="apercu-partager"
            {...attributs("partager")}
            onClick={actions.partager}
          >
            Partager
          </button>
        )}
        {actions.externe && (
          <button
            type="button"
            class="zivaro-bouton"
            data-testid="apercu-ouvrir-externe"
            title="Ouvrir dans une application PDF externe (facultatif)"
            {...attributs("externe")}
            onClick={actions.externe}
          >
            Externe
          </button>
        )}
      </div>
    </div>
  );
}
