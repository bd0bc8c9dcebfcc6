import type { Structure } from "../../../profil/structure";
import { LigneVisuel, type Visuel } from "./LigneVisuel";
import { MESSAGE_RETOUR_MANUSCRIT } from "./messages";
import type { ProfilEnCours } from "./useProfilEnCours";

const VISUELS: readonly Visuel[] = [
  {
    champ: "logoDataUrl",
    drapeau: "afficherLogo",
    importer: "Importer mon logo",
    coche: "Afficher mon logo sur les PDF",
    apercu: "Aperçu logo",
  },
  {
    champ: "signatureDataUrl",
    drapeau: "apposerSignature",
    importer: "Importer ma signature",
    coche: "Apposer ma signature",
    apercu: "Aperçu signature",
  },
  {
    champ: "cachetDataUrl",
    drapeau: "apposerCachet",
    importer: "Importer mon cachet",
    coche: "Apposer mon cachet",
    apercu: "Aperçu cachet",
    etroit: true,
  },
];

/** Logo, signature and stamp for the A4 documents; signing by hand keeps the images stored. */
export function BlocVisuels({ structure, profil }: { structure: Structure; profil: ProfilEnCours }) {
  return (
    <section class="zivaro-carte parametres-bloc" id="parametres-visuels" aria-labelledby="titre-parametres-visuels">
      <h3 id="titre-parametres-visuels" tabIndex={-1}>
        Logo, signature et cachet client sur vos documents A4
      </h3>
      <div class="parametres-visuels">
        {VISUELS.map((visuel) => (
          <LigneVisuel key={visuel.champ} visuel={visuel} structure={structure} profil={profil} />
        ))}
      </div>
      <div class="zivaro-actions">
        <button
          type="button"
          class="zivaro-bouton"
          onClick={() =>
            void profil.enregistrer({ apposerSignature: false, apposerCachet: false }, MESSAGE_RETOUR_MANUSCRIT)
          }
        >
          Signer à la main (sans images)
        </button>
      </div>
    </section>
  );
}
