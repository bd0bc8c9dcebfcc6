import "../../../assets/styles/parametres.css";
import type { Structure } from "../../../profil/structure";
import { CarteStatut } from "../../../ui/CarteStatut";
import { useErreurVisible } from "../../../ui/useErreurVisible";
import type { CompteCoquille } from "../../types";
import { BlocAffichage } from "./BlocAffichage";
import { BlocIdentite } from "./BlocIdentite";
import { BlocIdentiteLegale } from "./BlocIdentiteLegale";
import { BlocOrientation } from "./BlocOrientation";
import { BlocVisuels } from "./BlocVisuels";
import { RubriquesParametres } from "./RubriquesParametres";
import { useMessage } from "./useMessage";
import { useProfilEnCours, type MajStructure } from "./useProfilEnCours";

export interface PropsEcranParametres {
  structure: Structure;
  /** Adopts a change of the profile in the shell: the home title and the amounts follow it. */
  onStructure: MajStructure;
  compte: CompteCoquille;
  telephone: boolean;
  /** Counts the records again for the home screen. */
  recompter: () => void;
}

/** The owner's settings: company identity and images, document orientations, display and samples. */
export function EcranParametres(p: PropsEcranParametres) {
  const [message, signaler, effacer] = useMessage();
  const zoneMessage = useErreurVisible<HTMLDivElement>(message?.erreur ? message.texte : null);
  const profil = useProfilEnCours(p.structure, p.onStructure, p.compte.identifiant, signaler);
  return (
    <div class="zivaro-ecran parametres" data-testid="ecran-parametres">
      <h2 class="zivaro-ecran-titre">Paramètres</h2>
      {p.telephone && <RubriquesParametres />}
      {message && (
        <div ref={zoneMessage} class="parametres-message">
          <CarteStatut message={message.texte} erreur={message.erreur} onFermer={effacer} />
        </div>
      )}
      <BlocIdentite structure={p.structure} profil={profil} />
      <BlocIdentiteLegale structure={p.structure} profil={profil} />
      <BlocVisuels structure={p.structure} profil={profil} />
      <BlocOrientation signaler={signaler} compact={p.telephone} />
      <BlocAffichage
        compteId={p.compte.id}
        utilisateur={p.compte.identifiant}
        telephone={p.telephone}
        recompter={p.recompter}
        signaler={signaler}
        structure={p.structure}
        onStructure={p.onStructure}
      />
    </div>
  );
}
