/** The list's one-line outcome, until closed or replaced. */
export function MessageInfo({ message, erreur, onFermer }: { message: string; erreur: boolean; onFermer: () => void }) {
  return (
    <div class={erreur ? "zivaro-statut zivaro-statut-erreur" : "zivaro-statut"} role={erreur ? "alert" : "status"}>
      <span>{message}</span>
      <button type="button" class="zivaro-bouton" aria-label="Fermer le message" onClick={onFermer}>
        Fermer
      </button>
    </div>
  );
}
