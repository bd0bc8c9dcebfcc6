/** One French sentence reporting an outcome, with its "Fermer" button. */
export function CarteStatut({
  message,
  erreur = false,
  onFermer,
}: {
  message: string;
  erreur?: boolean;
  onFermer?: () => void;
}) {
  return (
    <div class={erreur ? "zivaro-statut zivaro-statut-erreur" : "zivaro-statut"} role={erreur ? "alert" : "status"}>
      <span>{message}</span>
      {onFermer && (
        <button type="button" class="zivaro-bouton" onClick={onFermer}>
          Fermer
        </button>
      )}
    </div>
  );
}
