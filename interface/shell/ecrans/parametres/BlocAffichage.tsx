import type { Structure } from "../../../profil/structure";
import { ActionsSauvegarde } from "../../../security/sauvegarde/ActionsSauvegarde";
import { ActionsExemples } from "./ActionsExemples";
import { ReglagesAffichage } from "./ReglagesAffichage";
import type { Signaler } from "./useMessage";
import type { MajStructure } from "./useProfilEnCours";

export interface PropsBlocAffichage {
  compteId: string;
  utilisateur: string;
  telephone: boolean;
  recompter: () => void;
  signaler: Signaler;
  /** The profile in use: a backup holds it, a restore replaces it. */
  structure: Structure;
  onStructure: MajStructure;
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
      <ActionsSauvegarde
        utilisateur={p.utilisateur}
        structure={p.structure}
        signaler={p.signaler}
        apresRestauration={(restauree) => {
          if (restauree) p.onStructure(() => restauree);
          p.recompter();
        }}
      />
      <ActionsExemples utilisateur={p.utilisateur} recompter={p.recompter} signaler={p.signaler} />
    </section>
  );
}
