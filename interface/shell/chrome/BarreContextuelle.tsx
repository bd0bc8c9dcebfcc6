import { Icone } from "../../ui/Icone";

/** Secondary screens on phones: Back, the screen's title, and the way home. */
export function BarreContextuelle({
  titre,
  boutonAccueil,
  onRetour,
  onAccueil,
}: {
  titre: string;
  boutonAccueil: boolean;
  onRetour: () => void;
  onAccueil: () => void;
}) {
  return (
    <div class="zivaro-contextuelle">
      <button type="button" class="zivaro-contextuelle-bouton" onClick={onRetour}>
        <Icone nom="chevron-gauche" taille={18} />
        Retour
      </button>
      <h2 class="zivaro-contextuelle-titre">{titre}</h2>
      {boutonAccueil ? (
        <button type="button" class="zivaro-contextuelle-bouton" onClick={onAccueil}>
          <Icone nom="accueil" taille={18} />
          Accueil
        </button>
      ) : (
        <span class="zivaro-contextuelle-espace" />
      )}
    </div>
  );
}
