import { APPLICATION } from "../../../core/identite";
import { EDITEUR, LIGNE_ASSISTANCE } from "../../../ui/editeur";

/** Identity of the application and its publisher; reads nothing from the database. */
export function EcranAPropos() {
  return (
    <div class="zivaro-ecran" data-testid="ecran-apropos">
      <div class="zivaro-carte zivaro-apropos">
        <div class="zivaro-apropos-tete">
          <img
            src="/favicon.svg"
            class="zivaro-apropos-logo"
            width={58}
            height={58}
            alt={`Logo HDR ${APPLICATION.nom}`}
          />
          <span class="zivaro-puce-blanche zivaro-apropos-editeur">
            <img src={EDITEUR.logo} height={40} alt="Logo officiel ZIVARO" />
          </span>
          <div>
            <h2 class="zivaro-ecran-titre">À propos — {APPLICATION.nom}</h2>
            <p class="zivaro-apropos-version">Version publique {APPLICATION.version}</p>
          </div>
        </div>
        <p>{APPLICATION.finalite}</p>
        <p>
          <strong>Version publique :</strong> {APPLICATION.version}
          <br />
          {LIGNE_ASSISTANCE && (
            <>
              {LIGNE_ASSISTANCE}
              <br />
            </>
          )}
          <strong>Portail officiel :</strong> {EDITEUR.portail}
        </p>
        <hr class="zivaro-separateur" />
        <div class="zivaro-carte-editeur">
          <div class="zivaro-editeur-etiquette">Éditeur officiel</div>
          <p class="zivaro-editeur-slogan">{EDITEUR.slogan}</p>
          <div class="zivaro-editeur-signature">
            <div class="zivaro-editeur-pour">POUR {EDITEUR.nom}</div>
            <div class="zivaro-editeur-titre">{EDITEUR.titreSignataire}</div>
            <div class="zivaro-editeur-images">
              <img
                src={EDITEUR.signature}
                class="zivaro-editeur-img-signature"
                alt="Signature officielle du Manager ZIVARO"
              />
              <img src={EDITEUR.cachet} width={98} height={98} alt="Cachet circulaire officiel ZIVARO" />
            </div>
            <div class="zivaro-editeur-trait" />
            <div class="zivaro-editeur-nom">{EDITEUR.nomSignataire}</div>
          </div>
        </div>
      </div>
    </div>
  );
}
