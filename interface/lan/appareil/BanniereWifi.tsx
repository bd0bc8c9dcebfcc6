import { libelleRole } from "../../security/roles";
import type { EtatClient } from "./contratClient";

interface Props {
  etat: EtatClient;
  onSynchroniser: () => void;
  onDeconnecter: () => void;
  synchronisation: boolean;
}

/** Above the header of a collaborator's device: the link to the principal and the writes waiting. */
export function BanniereWifi({ etat, onSynchroniser, onDeconnecter, synchronisation }: Props) {
  const compte = etat.compte ?? {};
  return (
    <div
      id="banniere-wifi-secondaire"
      class={etat.enLigne ? "zivaro-banniere-wifi" : "zivaro-banniere-wifi zivaro-banniere-wifi-hors-ligne"}
    >
      <span id="statut-wifi-secondaire" class="zivaro-banniere-wifi-texte" role="status">
        {etat.enLigne ? "Connecté au Wi-Fi équipe" : "Hors ligne (brouillons locaux actifs)"}
        {` · ${String(compte.nom_complet ?? "")} (${libelleRole(compte.role)})`}
        {etat.enAttente > 0 && (
          <strong id="compteur-brouillons-wifi">{` · ${etat.enAttente} opération(s) en attente`}</strong>
        )}
      </span>
      {etat.message && (
        <span id="refus-wifi-secondaire" class="zivaro-banniere-wifi-texte" role="alert">
          {etat.message}
        </span>
      )}
      <span class="zivaro-banniere-wifi-actions">
        <button
          type="button"
          id="btn-sync-wifi-maintenant"
          class="zivaro-bouton zivaro-bouton-petit"
          disabled={synchronisation}
          aria-busy={synchronisation}
          onClick={onSynchroniser}
        >
          Synchroniser
        </button>
        <button
          type="button"
          id="btn-deconnexion-wifi"
          class="zivaro-bouton zivaro-bouton-petit"
          onClick={onDeconnecter}
        >
          Déconnexion
        </button>
      </span>
    </div>
  );
}
