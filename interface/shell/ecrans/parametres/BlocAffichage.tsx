import { ActionsExemples } from "./ActionsExemples";
import { ReglagesAffichage } from "./ReglagesAffichage";
import type { Signaler } from "./useMessage";

export interface PropsBlocAffichage {
  compteId: string;
  utilisateur: string;
  telephone: boolean;
  recompter: () => void;
  signaler: Signaler;
}

/** Form display, encrypted backups and sample records. */
export function BlocAffichage(p: PropsBlocAffichage) {
  return (
    <section
      class="zivaro-carte parametres-bloc"
      id="parametres-affichage"
      aria-labelledby="titre-parametres-affichage"
    >
      <h3 id="titre-parametres-affichage" tabIndex={-1}>
        Affichage des formulaires, sauvegardes chiffrées et exemples
      </h3>
      <ReglagesAffichage compteId={p.compteId} telephone={p.telephone} />
      {/* The encrypted backup's export and restore buttons go here, between the display and the samples. */}
      <ActionsExemples utilisateur={p.utilisateur} recompter={p.recompter} signaler={p.signaler} />
    </section>
  );
}
