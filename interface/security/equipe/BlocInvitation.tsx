import { imageQr } from "../qr";

export interface PropsBlocInvitation {
  code: string;
  lien: string;
  message: string;
  onCopierLien: () => void;
  onCopierMessage: () => void;
  onWhatsApp: () => void;
}

const TAILLE_QR = 200;

/** The invitation on display: code, link, full message, its three actions and the link's QR code. */
export function BlocInvitation(p: PropsBlocInvitation) {
  return (
    <section id="bloc-invitation" class="zivaro-carte equipe-invitation" aria-labelledby="titre-invitation">
      <h3 id="titre-invitation">Invitation prête</h3>
      <div class="equipe-invitation-corps">
        <div class="equipe-invitation-texte">
          <p>
            Code d'invitation 15 minutes :{" "}
            <strong id="code-invitation-genere" class="equipe-code">
              {p.code}
            </strong>
          </p>
          <p>
            Lien exact : {/* Text, not a link: opened here it would leave the application. */}
            <span id="lien-invitation-genere" class="zivaro-cassable equipe-lien">
              {p.lien}
            </span>
          </p>
          <pre class="equipe-message" tabIndex={0} aria-label="Message d'invitation">
            {p.message}
          </pre>
          <div class="zivaro-actions">
            <button type="button" class="zivaro-bouton" onClick={p.onCopierLien}>
              Copier le lien
            </button>
            <button type="button" class="zivaro-bouton" onClick={p.onCopierMessage}>
              Copier l'invitation
            </button>
            <button type="button" class="zivaro-bouton zivaro-bouton-primaire" onClick={p.onWhatsApp}>
              Envoyer sur WhatsApp
            </button>
          </div>
        </div>
        <figure class="equipe-qr">
          <img
            src={imageQr(p.lien, TAILLE_QR)}
            width={TAILLE_QR}
            height={TAILLE_QR}
            alt={"QR code du lien d'invitation " + p.lien}
          />
          <figcaption>Scanner pour rejoindre</figcaption>
        </figure>
      </div>
    </section>
  );
}
