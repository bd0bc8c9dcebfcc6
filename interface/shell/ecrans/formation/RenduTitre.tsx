import type { DemandeTitre } from "../../../core/formation/titres";
import { EDITEUR, LIGNE_ASSISTANCE } from "../../../ui/editeur";
import { APPLICATION } from "../../../core/identite";
import { intituleTitre } from "../../../documents/titres/contenuTitre";

function phrase(t: DemandeTitre): string {
  return t.typeTitre === "diplome"
    ? `${EDITEUR.nom} certifie que ${t.apprenant} a réussi l'intégralité des 5 modules de formation à l'utilisation de ${APPLICATION.nom}.`
    : `${EDITEUR.nom} certifie que ${t.apprenant} a réussi le module « ${t.moduleNom ?? ""} » de ${APPLICATION.nom} avec la note vérifiée de ${t.note ?? 0}/20.`;
}

/** The title as the dialog shows it, before its PDF is made. */
export function RenduTitre({ titre }: { titre: DemandeTitre }) {
  return (
    <article class="formation-titre" aria-label={intituleTitre(titre.typeTitre)}>
      <div class="formation-titre-bande" aria-hidden="true" />
      <header class="formation-titre-entete">
        <div class="formation-titre-emetteur">
          <strong>{EDITEUR.nom}</strong>
          <em>{EDITEUR.slogan}</em>
          {LIGNE_ASSISTANCE && <span>{LIGNE_ASSISTANCE}</span>}
        </div>
        <img class="formation-titre-logo" src={EDITEUR.titres.logo} alt="Logo officiel ZIVARO" />
        <div class="formation-titre-references">
          <span>
            <strong>Réf. :</strong> {titre.reference}
          </span>
          <span>Réussite : {titre.dateReussite}</span>
          <span>Délivré le : {titre.dateDelivrance}</span>
        </div>
      </header>
      <p class="formation-titre-intitule">{intituleTitre(titre.typeTitre)}</p>
      <p class="formation-titre-apprenant">{titre.apprenant}</p>
      <p class="formation-titre-phrase">{phrase(titre)}</p>
      <div class="formation-titre-signature">
        <span>
          Fait à {EDITEUR.ville}, le {titre.dateDelivrance}
        </span>
        <span class="formation-titre-pour">POUR ZIVARO</span>
        <span class="formation-titre-qualite">{EDITEUR.titreSignataire}</span>
        <div class="formation-titre-marques">
          <img class="formation-titre-paraphe" src={EDITEUR.titres.signature} alt="Signature Manager ZIVARO" />
          <img class="formation-titre-cachet" src={EDITEUR.titres.cachet} alt="Cachet officiel ZIVARO" />
        </div>
        <hr />
        <span class="formation-titre-signataire">{EDITEUR.nomSignataire}</span>
      </div>
    </article>
  );
}
