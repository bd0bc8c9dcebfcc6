import type { ComponentChildren } from "preact";
import { useState } from "preact/hooks";
import { libelleRole } from "../../security/roles";
import { Icone } from "../../ui/Icone";
import type { EtatLan } from "../etatLan";
import { heureActivite, libelleAppareil } from "./presentation";

interface Props {
  etat: EtatLan;
  /** The team screen's message line, shown in this card. */
  message: ComponentChildren;
  onBasculer: () => Promise<void>;
  onRevoquer: (token: string, libelle: string) => Promise<void>;
}

/** First card of the team screen: the LAN server switch and the devices signed in. */
export function CartePartageWifi({ etat, message, onBasculer, onRevoquer }: Props) {
  const [occupe, setOccupe] = useState<string | null>(null);
  const executer = async (cle: string, action: () => Promise<void>) => {
    setOccupe(cle);
    try {
      await action();
    } finally {
      setOccupe(null);
    }
  };

  return (
    <section class="zivaro-carte zivaro-carte-wifi" aria-labelledby="titre-partage-wifi">
      <h3 id="titre-partage-wifi">Partage Wi-Fi local multi-appareils</h3>
      <p>
        Transformez cet appareil maître en serveur Wi-Fi local (zéro cloud). Vos collaborateurs se connectent via leur
        navigateur ou QR Code sur le même réseau Wi-Fi.
      </p>
      <div class="zivaro-actions zivaro-actions-wifi">
        <span
          id="badge-serveur-wifi"
          class={etat.actif ? "equipe-badge equipe-badge-vert" : "equipe-badge equipe-badge-gris"}
        >
          {etat.actif ? `Actif · ${etat.url_base}` : "Serveur Wi-Fi arrêté"}
        </span>
        <button
          type="button"
          id="btn-toggle-wifi"
          class={etat.actif ? "zivaro-bouton zivaro-bouton-danger" : "zivaro-bouton zivaro-bouton-primaire"}
          disabled={occupe !== null}
          aria-busy={occupe === "bascule"}
          onClick={() => void executer("bascule", onBasculer)}
        >
          <Icone nom="equipe" />
          {etat.actif ? "Arrêter le partage Wi-Fi" : "Activer le partage Wi-Fi local"}
        </button>
      </div>
      {message}
      {etat.actif && (
        <div class="zivaro-appareils-wifi equipe-comptes">
          <h4 id="titre-appareils-wifi">Appareils secondaires connectés ({etat.sessions.length})</h4>
          {etat.sessions.length === 0 ? (
            <p>
              Aucun collaborateur connecté pour le moment. Créez un collaborateur ci-dessous et partagez-lui son QR Code
              ou son lien d'invitation (15 min).
            </p>
          ) : (
            <div class="zivaro-table-defilante" tabIndex={0} aria-labelledby="titre-appareils-wifi">
              <table class="zivaro-table equipe-table">
                <thead>
                  <tr>
                    <th scope="col">Collaborateur</th>
                    <th scope="col">Rôle</th>
                    <th scope="col">Appareil</th>
                    <th scope="col" class="zivaro-centre">
                      Dernière activité
                    </th>
                    <th scope="col" class="zivaro-centre">
                      Action
                    </th>
                  </tr>
                </thead>
                <tbody>
                  {etat.sessions.map((s) => {
                    const libelle = libelleAppareil(s);
                    return (
                      <tr key={s.token}>
                        <td data-libelle="Collaborateur">
                          <span>{`${s.nom_complet ?? ""} (${s.identifiant ?? ""})`}</span>
                        </td>
                        <td data-libelle="Rôle">
                          <span>{libelleRole(s.role ?? "")}</span>
                        </td>
                        <td data-libelle="Appareil">
                          <span>{s.device_label ?? ""}</span>
                        </td>
                        <td data-libelle="Dernière activité" class="zivaro-centre">
                          {heureActivite(s.derniere_activite_ms)}
                        </td>
                        <td data-libelle="Action" class="zivaro-centre">
                          <button
                            type="button"
                            class="zivaro-bouton zivaro-bouton-danger zivaro-bouton-petit"
                            disabled={occupe !== null}
                            aria-busy={occupe === s.token}
                            onClick={() => void executer(s.token, () => onRevoquer(s.token, libelle))}
                          >
                            Révoquer cet appareil
                          </button>
                        </td>
                      </tr>
                    );
                  })}
                </tbody>
              </table>
            </div>
          )}
        </div>
      )}
    </section>
  );
}
