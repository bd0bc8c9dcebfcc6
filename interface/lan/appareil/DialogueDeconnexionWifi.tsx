import { Dialogue } from "../../ui/Dialogue";
import type { Deconnexion } from "./useDeconnexion";

/** Asked before a sign-out would remove writes the principal never received. */
export function DialogueDeconnexionWifi({ deconnexion }: { deconnexion: Deconnexion }) {
  if (deconnexion.restantes === null) return null;
  return (
    <Dialogue
      titre="Opérations non envoyées"
      id="modal-deconnexion-wifi"
      role="alertdialog"
      focusInitial="#btn-rester-connecte-wifi"
      occupe={deconnexion.occupe}
      onFermer={deconnexion.annuler}
    >
      <p>
        {`${deconnexion.restantes} opération(s) n'ont pas pu être envoyées à l'appareil maître (Wi-Fi injoignable). ` +
          "Si vous vous déconnectez maintenant, elles seront supprimées de cet appareil."}
      </p>
      <div class="zivaro-dialogue-actions">
        <button
          type="button"
          class="zivaro-bouton zivaro-bouton-danger"
          id="btn-confirmer-deconnexion-wifi"
          disabled={deconnexion.occupe}
          onClick={deconnexion.confirmer}
        >
          Supprimer et se déconnecter
        </button>
        <button
          type="button"
          class="zivaro-bouton zivaro-bouton-primaire"
          id="btn-rester-connecte-wifi"
          disabled={deconnexion.occupe}
          onClick={deconnexion.annuler}
        >
          Rester connecté
        </button>
      </div>
    </Dialogue>
  );
}
